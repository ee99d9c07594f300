/*
 * Drives the active car through the player's own controls as a balance policy chooses: `decide`
 * hands the wait-based dispatch a gear chooser and the move planner, `planMove` (re)makes the
 * policy's move once per wait and turns it into brake clicks, lane buttons and an accept, and
 * `laneButton` picks the button that follows the planned route. `answer` replies to message boxes
 * and counts the warnings the plan did not flag. `act` performs one action and reports whether the
 * game moved on, treating a gear choice and the roll after it as one.
 */
#include "driver/policy_driver.h"

#include <cstdlib>

#include "driver/driver_wait.h"
#include "model/game_state.h"
#include "movement/driver_card.h"
#include "movement/move_options.h"
#include "movement/remaining_count.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"

namespace tarmaq {

balance::CarState balanceState(const Car& car) {
  balance::CarState s;
  s.lap = car.lap;
  s.location = car.location;
  s.stops = car.stops;
  s.gear = car.gear;
  s.status = car.status;
  s.wear = {car.tires, car.brakes, car.fuel, car.engine};
  return s;
}

DriverAction PolicyDriver::decide(const Game& game) {
  auto chooseGear = [&] {
    const Car* car = game.car(game.currCar);
    // No gear change (0) without a car or in the first round; otherwise the policy's gear is kept
    // only if it lies in 1..6, differs from the snapshot's gear and is enabled on the driver card
    // (index g - 1), e.g. policy 4, snapshot 3, gears[3] enabled gives 4.
    if (!car || game.currRound <= 1) return 0;
    const int g = policy_.bestGear(balanceState(*car));
    const auto& gears = game.controls.driverCard.gears;
    return g >= 1 && g <= 6 && g != game.snapshot.gear &&
                   gears[static_cast<std::size_t>(g - 1)].enabled
               ? g
               : 0;
  };
  // gearChosen_ is a member, so it lasts from one call to the next; the planner and the gear
  // chooser go in as callbacks.
  return actionAtWait(
      game, gearChosen_, [&] { return planMove(game); }, chooseGear);
}

DriverAction PolicyDriver::planMove(const Game& game) {
  const auto& panel = game.controls.movePanel;
  const Car* car = game.car(game.currCar);
  if (!panel.visible || !car) return {};
  const int remaining = remainingCount(game);
  // The move has not begun when at most one move is recorded and no space of the roll has been
  // used yet.
  const bool atStart = game.moves.size() <= 1 && remaining == game.snapshot.move;
  const DriverWait wait = DriverWait::of(game);
  // A plan is remade at the start of a move and whenever the wait differs from the one it was made
  // for, so a stale plan from an earlier move is never followed.
  if (atStart || plan_.madeFor != wait) {
    // The plan is made once the roll is known, from the car as the move begins.
    plan_.madeFor = wait;
    plan_.move = policy_.bestMove(balanceState(*car), game.snapshot.move);
  }
  // With no spaces left only accepting is possible; if that is disabled too, nothing is done.
  if (remaining <= 0)
    return panel.acceptEnabled ? DriverAction{DriverAction::Accept} : DriverAction{};
  // The brake points first: each one makes the move a space shorter.
  const int braked = car->brakes - game.snapshot.brakes;
  // Brakes are clicked only before the first lane step; a negative picture falls through to the
  // lanes.
  if (plan_.move.possible && game.moves.size() <= 1 && braked < plan_.move.brakes &&
      brakingPossible(game)) {
    const int picture = lastAvailableBrakePicture(game);
    if (picture >= 0) return {DriverAction::Brake, picture};
  }
  const int button = laneButton(game);
  if (button >= 0) return {DriverAction::Lane, button};
  if (panel.acceptEnabled) return {DriverAction::Accept};
  return {};
}

int PolicyDriver::laneButton(const Game& game) const {
  const auto& lanes = game.controls.movePanel.laneEnabled;
  const Track& track = game.track;
  const balance::Course& course = policy_.course();
  const int p = lastPlannedSpace(game);
  const Space* here = track.space(p);
  if (!here) return -1;
  const int lane = laneOf(p);
  // Button index 0 leads to nextLink1, 1 to the space straight ahead, 2 to nextLink2.
  const int targets[3] = {here->nextLink1, spaceAhead(game, p), here->nextLink2};
  auto enabled = [&](int i) { return lanes[static_cast<std::size_t>(i)]; };
  // Falls back to straight, then left, then right; -1 when no button is enabled.
  auto firstEnabled = [&]() {
    for (int i : {1, 0, 2})
      if (enabled(i)) return i;
    return -1;
  };
  // An exit index outside course.exits, or no side button reaching that exit section, falls back
  // to the first enabled button.
  if (lane == course.pitLane && spaceIndexOf(p) == course.pitSpaces - 1) {
    // The end of the pit lane: onto the track where the plan leaves it.
    const auto x = static_cast<std::size_t>(plan_.move.route.exit);
    if (x < course.exits.size())
      for (int i : {0, 2})
        if (enabled(i) && course.sectionOf(track, targets[i]) == course.exits[x]) return i;
    return firstEnabled();
  }
  if (lane == course.pitLane || lane == course.garageLane) return firstEnabled();
  // On the track: into the pit lane where the plan turns in; else towards the lane
  // beside the pit lane, the lane the policy drives; else straight on.
  const int section = course.sectionOf(track, p);
  // A negative entry means the plan does not pit; otherwise the car turns onto the first pit-lane
  // space in the entry section.
  if (plan_.move.route.entry >= 0 && section == plan_.move.route.entry)
    for (int i : {0, 2})
      if (enabled(i) && targets[i] == makeLocation(course.pitLane, 0)) return i;
  // A side step is taken only if it lands strictly nearer the policy's lane and not in the pit
  // lane: from lane 0 towards lane 2, a target in lane 1 (distance 1 < 2) is chosen.
  if (lane != course.lane)
    for (int i : {0, 2})
      if (enabled(i) && targets[i] >= 0 && laneOf(targets[i]) != course.pitLane &&
          std::abs(laneOf(targets[i]) - course.lane) < std::abs(lane - course.lane))
        return i;
  if (enabled(1)) return 1;
  for (int i : {0, 2})
    if (enabled(i) && laneOf(targets[i]) != course.pitLane) return i;
  return -1;
}

// Buttons that allow only Ok are acknowledged; slipstreams are declined; spin-out and elimination
// warnings are always accepted, counting a surprise when the plan did not expect them.
Answer PolicyDriver::answer(const Game&, const Message& message) {
  if (message.buttons == MessageButtons::Ok) return Answer::Ok;
  if (message.title == "Overtshoot Warning") return Answer::Yes;  // the gear was chosen for it
  if (message.title == "Slipstream Possible") return Answer::No;  // not in the plan
  if (message.title == "Spin-Out Warning") {
    if (!plan_.move.spins) ++surprises_;
    return Answer::Yes;
  }
  // An elimination: the policy chose it only where every move ends so.
  if (!plan_.move.retires) ++surprises_;
  return Answer::Yes;
}

bool PolicyDriver::act(Game& game) {
  DriverAction action = decide(game);
  // After a gear choice the next decision is made at once, so the roll that follows happens in the
  // same call.
  if (action.kind == DriverAction::SelectGear) {
    AutoDriver::perform(game, action);
    action = decide(game);
  }
  if (action.kind != DriverAction::Roll) {
    AutoDriver::perform(game, action);
    return action.kind != DriverAction::None;
  }
  // A roll is judged by change: the step is copied, since the pointer may not stay valid, and
  // progress means the step, its index or the round differs afterwards.
  const Step* current = game.currentStep();
  const Step before = current ? *current : Step{};
  const int stepIndex = game.currStep;
  const int round = game.currRound;
  AutoDriver::perform(game, action);
  const Step* now = game.currentStep();
  return !(now && *now == before && game.currStep == stepIndex && game.currRound == round);
}

}  // namespace tarmaq
