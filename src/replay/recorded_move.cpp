#include "replay/recorded_move.h"

#include <set>

#include "model/game_state.h"
#include "movement/driver_card.h"
#include "movement/move_options.h"
#include "movement/remaining_count.h"
#include "turn/move_execution.h"
#include "turn/move_stepping.h"

namespace tarmaq {

namespace {

bool planning(const Game& game, int car) {
  return game.controls.movePanel.visible && game.currentStepIs(StepKind::MoveWait) &&
         game.currCar == car;
}

std::size_t planned(const Game& game) { return game.moves.empty() ? 0 : game.moves.size() - 1; }

// The space a lane button steps to from the last planned space.
int targetOf(const Game& game, int button) {
  const int p = lastPlannedSpace(game);
  const Space* here = game.track.space(p);
  if (!here) return NoSpace;
  return button == 1 ? spaceAhead(game, p) : button == 0 ? here->nextLink1 : here->nextLink2;
}

// The enabled lane button that steps to `target`, or -1.
int buttonToward(const Game& game, int target) {
  const auto& lanes = game.controls.movePanel.laneEnabled;
  for (int b : {1, 0, 2})
    if (lanes[static_cast<std::size_t>(b)] && targetOf(game, b) == target) return b;
  return -1;
}

std::string spaceText(int location) { return std::to_string(location); }

// Steps toward spaces [from, to). Stops quietly when the move ends by itself.
std::optional<std::string> stepSpaces(Game& game, int car, const std::vector<int>& spaces,
                                      std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < spaces.size(); ++i) {
    if (!planning(game, car)) return std::nullopt;
    const int b = buttonToward(game, spaces[i]);
    if (b < 0)
      return "the recorded move cannot go from space " + spaceText(lastPlannedSpace(game)) +
             " to space " + spaceText(spaces[i]);
    const std::size_t before = game.moves.size();
    moveButtonClick(game, b);
    if (planning(game, car) && game.moves.size() != before + 1)
      return "the rules take the recorded move back at space " + spaceText(spaces[i]);
  }
  return std::nullopt;
}

std::optional<std::string> brake(Game& game, int car, int times) {
  for (int k = 0; k < times && planning(game, car); ++k) {
    const int count = remainingCount(game);
    const int picture = brakingPossible(game) ? lastAvailableBrakePicture(game) : -1;
    if (picture < 0)
      return std::string("the recorded move stops short of its roll with no brake point to use");
    brakePicClick(game, picture);
    if (remainingCount(game) != count - 1)
      return std::string("a brake point does not shorten the recorded move");
  }
  return std::nullopt;
}

// Uses a brake point for every space the roll has left, then accepts.
std::optional<std::string> finish(Game& game, int car) {
  if (!planning(game, car)) return std::nullopt;
  if (const int left = remainingCount(game); left > 0)
    if (auto error = brake(game, car, left)) return error;
  if (!planning(game, car)) return std::nullopt;
  if (!game.controls.movePanel.acceptEnabled)
    return std::string("the recorded move cannot be accepted");
  acceptMoveCommand(game);
  return std::nullopt;
}

bool isWarning(const std::string& title) {
  return title == "Elimination Alert" || title == "Spin-Out Warning" || title == "Blocking Alert";
}

}  // namespace

Answer answerForPlan(const Game& game, const Message& message, PlanContext& plan) {
  if (message.buttons == MessageButtons::Ok) return Answer::Ok;
  // The roll was made, so whoever rolled went past the warning.
  if (message.title == "Overtshoot Warning") return Answer::Yes;
  const std::size_t k = planned(game);
  using Mode = PlanContext::Mode;
  if (message.title == "Slipstream Possible") {
    if (plan.mode == Mode::Recorded) return k < plan.length ? Answer::Yes : Answer::No;
    if (plan.mode == Mode::Held)
      return k < plan.length ||
                     (k == plan.length && plan.slipstreamHeld && game.snapshot.slipstream != 1)
                 ? Answer::Yes
                 : Answer::No;
    return Answer::No;
  }
  if (isWarning(message.title)) {
    if (plan.mode == Mode::Probe) {
      // Only a block the car does not survive retires it: one its wear points cannot pay
      // for, or one that leaves seven spaces or more of the roll unused. A block it pays
      // for ends in a move of the record like any other.
      if (message.title == "Blocking Alert" &&
          (message.text.find("eliminated") != std::string::npos || remainingCount(game) >= 7))
        plan.blockingCrashAsked = true;
      return Answer::No;
    }
    // A warning a player agreed to ends the move there: only where the record ends it.
    if (plan.mode == Mode::Recorded) return k == plan.length ? Answer::Yes : Answer::No;
  }
  return Answer::No;
}

std::optional<std::string> playRecordedMove(Game& game, const std::vector<int>& spaces,
                                            BrakeTiming timing) {
  const int car = game.currCar;
  if (spaces.empty()) return std::string("the recorded move has no space");
  if (timing == BrakeTiming::BeforeLastSpace) {
    if (auto error = stepSpaces(game, car, spaces, 0, spaces.size() - 1)) return error;
    if (planning(game, car))
      if (const int left = remainingCount(game); left > 1)
        if (auto error = brake(game, car, left - 1)) return error;
    if (auto error = stepSpaces(game, car, spaces, spaces.size() - 1, spaces.size())) return error;
  } else {
    if (auto error = stepSpaces(game, car, spaces, 0, spaces.size())) return error;
  }
  if (planning(game, car) && planned(game) != spaces.size())
    return std::string("the recorded move is not the one the rules plan");
  return finish(game, car);
}

void planHeldMove(Game& game, const std::vector<int>& spaces, int brakesLeft) {
  const int car = game.currCar;
  stepSpaces(game, car, spaces, 0, spaces.size());
  while (planning(game, car) && game.snapshot.brakes > brakesLeft && remainingCount(game) > 0) {
    const int count = remainingCount(game);
    const int picture = brakingPossible(game) ? lastAvailableBrakePicture(game) : -1;
    if (picture < 0) break;
    brakePicClick(game, picture);
    if (remainingCount(game) != count - 1) break;
  }
}

namespace {

struct Search {
  PlanContext& plan;
  int car;
  std::size_t limit;
  int budget = 20000;
  std::vector<std::vector<int>> found;
  std::vector<int> path;
  // Plans that stand where another plan stood before, with as much of the roll and the
  // same working wear: what follows from there was seen already. Without this the
  // search grows with every lane of every space and runs out before it looks at the
  // turns a car takes early in its move.
  std::set<std::vector<int>> seen;

  static std::vector<int> stateKey(const Game& game) {
    const Snapshot& s = game.snapshot;
    const auto& lanes = game.controls.movePanel.laneEnabled;
    std::vector<int> key{lastPlannedSpace(game),
                         static_cast<int>(planned(game)),
                         remainingCount(game),
                         s.segment,
                         s.stops,
                         s.lap,
                         s.clsn,
                         s.tires,
                         s.brakes,
                         s.fuel,
                         s.engine,
                         s.slipstream,
                         lanes[0],
                         lanes[1],
                         lanes[2]};
    key.insert(key.end(), s.laneUsed.begin(), s.laneUsed.end());
    if (const Car* c = game.car(game.currCar)) key.push_back(c->status);
    return key;
  }

  // Every lane button from the plan `at`, each tried on a copy of its own: a step the
  // rules end the move with (a spin, a corner taken too fast) ends only that branch.
  void explore(const Game& at) {
    if (!seen.insert(stateKey(at)).second) return;
    for (int b : {1, 0, 2}) {
      if (found.size() >= limit || --budget <= 0) return;
      if (!at.controls.movePanel.laneEnabled[static_cast<std::size_t>(b)]) continue;
      Game next = at;
      const int target = targetOf(next, b);
      const std::size_t before = next.moves.size();
      plan.blockingCrashAsked = false;
      moveButtonClick(next, b);
      path.push_back(target);
      if (plan.blockingCrashAsked)
        found.push_back(path);
      else if (planning(next, car) && next.moves.size() == before + 1 && remainingCount(next) > 0)
        explore(next);
      path.pop_back();
    }
  }
};

}  // namespace

std::vector<std::vector<int>> blockedMoves(const Game& game, PlanContext& plan, std::size_t limit) {
  Search search{plan, game.currCar, limit, 20000, {}, {}, {}};
  if (planning(game, game.currCar)) search.explore(game);
  return std::move(search.found);
}

}  // namespace tarmaq
