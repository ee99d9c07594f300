/*
 * Checks a game for broken rules; each check returns the first problem as a sentence, or an empty
 * string when there is none. recordInconsistency first checks the round count against the step
 * list, then runs the car, order, results and step checks in that order, stopping at the first
 * problem. inconsistency adds the panel check only when the record is sound. CommandScope uses
 * game.commandDepth to find the outermost command, and asserts at its end if the game was sound at
 * its start.
 */
#include "model/consistency.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "model/game_state.h"

namespace tarmaq {

namespace {

std::string carText(int c) { return "car " + std::to_string(c); }

// A car out of the race must be OffTrack. A running car must have no negative wear, and from round
// 1 on no two running cars may share a space. For example, two cars on space 17 in round 2 give
// "two running cars on space 17".
std::string carsInconsistency(const Game& game) {
  std::set<int> occupied;
  for (int c = 0; c < game.carCount(); ++c) {
    const Car& car = game.cars[static_cast<std::size_t>(c)];
    if (!car.inRace()) {
      if (car.location != OffTrack) return carText(c) + " left the race but stands on the track";
      continue;
    }
    for (int wear : {car.tires, car.brakes, car.fuel, car.body, car.engine, car.roadHold})
      if (wear < 0) return carText(c) + " is in the race with negative wear points";
    // Before the first round the cars are not on the grid yet.
    if (game.currRound >= 1 && !occupied.insert(car.location).second)
      return "two running cars on space " + std::to_string(car.location);
  }
  return {};
}

// The positions must be a permutation of the car indices. The post-increment of `seen` flags a
// car's second appearance. currPos and currCar are checked only when there are cars.
std::string orderInconsistency(const Game& game) {
  const std::size_t n = game.cars.size();
  if (game.positions.size() != n) return "the running order does not hold every car";
  std::vector<int> seen(n, 0);
  for (int p : game.positions)
    if (p < 0 || p >= game.carCount() || seen[static_cast<std::size_t>(p)]++)
      return "the running order does not hold each car once";
  if (n > 0 && (game.currPos < 0 || game.currPos >= static_cast<int>(n)))
    return "CurrPos is outside the running order";
  if (n > 0 && !game.car(game.currCar)) return "CurrCar is no car";
  return {};
}

// A -1 entry is an empty results slot and is skipped. Each listed car may appear once and must be
// out of the race, and every car out of the race must be listed.
std::string resultsInconsistency(const Game& game) {
  std::vector<int> listed(game.cars.size(), 0);
  for (int r : game.results) {
    if (r == -1) continue;
    if (r < 0 || r >= game.carCount() || listed[static_cast<std::size_t>(r)]++)
      return "a car is in the results twice";
    if (game.cars[static_cast<std::size_t>(r)].inRace()) return "a running car is in the results";
  }
  for (int c = 0; c < game.carCount(); ++c)
    if (!game.cars[static_cast<std::size_t>(c)].inRace() && !listed[static_cast<std::size_t>(c)])
      return carText(c) + " left the race but is not in the results";
  return {};
}

// The move panel must be visible exactly while the current step is MoveWait. While it is, the
// mover must be in the race, the planned path must begin at its location, and every space on the
// path must exist on the track.
std::string panelsInconsistency(const Game& game) {
  const bool planning = game.currentStepIs(StepKind::MoveWait);
  if (game.controls.movePanel.visible != planning)
    return planning ? "a move is planned but the move panel is hidden"
                    : "the move panel is shown while no move is planned";
  if (!planning) return {};
  const Car* mover = game.car(game.currCar);
  if (!mover || !mover->inRace()) return "a move is planned for a car out of the race";
  if (game.moves.empty() || game.moves.front() != mover->location)
    return "the planned move does not start where the car stands";
  for (int location : game.moves)
    if (!game.track.space(location)) return "the planned move leaves the track";
  return {};
}

// The grid is rolled for in the round before the race and set when round 1 begins: a
// grid roll later would put a car on the space its roll names.
std::string stepInconsistency(const Game& game) {
  // With no current step there is nothing to check.
  const Step* step = game.currentStep();
  if (game.currRound >= 1 && step && step->is(StepKind::GridRoll))
    return "a grid roll in round " + std::to_string(game.currRound);
  return {};
}

}  // namespace

// The round number must index the last round of the step list: three rounds logged means currRound
// 2. The record checks run in a fixed order, so the first failing one is the reason given.
std::string recordInconsistency(const Game& game) {
  if (game.currRound != static_cast<int>(game.gameLogArray.size()) - 1)
    return "CurrRound is not the last round of the step list";
  for (auto check :
       {carsInconsistency, orderInconsistency, resultsInconsistency, stepInconsistency}) {
    std::string why = check(game);
    if (!why.empty()) return why;
  }
  return {};
}

std::string inconsistency(const Game& game) {
  std::string why = recordInconsistency(game);
  // The panels are judged only on a sound record, so a record problem is reported rather than a
  // panel problem it causes.
  return why.empty() ? panelsInconsistency(game) : why;
}

void assertConsistent(const Game& game, const char* what) {
  const std::string why = inconsistency(game);
  if (why.empty()) return;
  const Step* step = game.currentStep();
  // With no current step the message shows empty quotes.
  const std::string stepText = step ? formatStep(*step) : std::string();
  std::fprintf(stderr, "Tarmaq: the game is inconsistent after %s in round %d at '%s': %s\n", what,
               game.currRound, stepText.c_str(), why.c_str());
  // Never returns: the program stops where the rule broke.
  std::abort();
}

#if TARMAQ_CHECK_CONSISTENCY

// The post-increment makes only the scope that found commandDepth at 0 the outermost. A game
// already broken at that point is not checked at the end.
CommandScope::CommandScope(Game& game) : game_(game), outermost_(game.commandDepth++ == 0) {
  check_ = outermost_ && consistent(game_);
}

// Every scope undoes its own increment. Only the outermost one can have check_ set.
CommandScope::~CommandScope() {
  --game_.commandDepth;
  if (check_) assertConsistent(game_, "a command");
}

void CommandScope::judgeFromHere() {
  // This uses only the record, not the panels, since a load may leave the controls to be set
  // later. The end of the command still runs the full check.
  if (outermost_) check_ = recordInconsistency(game_).empty();
}

#endif

}  // namespace tarmaq
