#include "driver/computer_driver.h"

#include "driver/driver_wait.h"
#include "model/game_state.h"
#include "movement/driver_card.h"
#include "movement/remaining_count.h"

namespace tarmaq {

DriverAction ComputerDriver::decide(const Game& game) {
  chose_ = false;
  auto gearToSelect = [&] {
    // The gear can be changed from the second round on; before, the start decides it.
    if (game.currRound <= 1) return 0;
    chose_ = true;
    const int gear = chooseGear(game);
    return gear >= 1 && gear <= 6 && gear != game.snapshot.gear ? gear : 0;
  };
  return actionAtWait(
      game, gearChosen_, [&] { return planMove(game); }, gearToSelect);
}

DriverAction ComputerDriver::planMove(const Game& game) {
  const MovePanel& panel = game.controls.movePanel;
  if (!panel.visible) return {};
  const bool sameMove = planned_ == DriverWait::of(game) && plan_.has_value();
  const std::size_t stepped = game.moves.empty() ? 0 : game.moves.size() - 1;
  if (sameMove && stepped == next_ && brakesLeft_ >= 0) return followPlan(game);
  if (sameMove) {
    // The move is not where the plan left it: a question reset it, or the rules acted
    // otherwise than the plan foresaw.
    ++surprises_;
    plan_.reset();
  }
  if (planned_ != DriverWait::of(game)) resets_ = 0;
  planned_ = DriverWait::of(game);
  if (stepped > 0 ||
      game.snapshot.brakes != (game.car(game.currCar) ? game.car(game.currCar)->brakes : 0)) {
    // Plans are made from the start of the move.
    if (panel.resetEnabled && resets_ < 3) {
      ++resets_;
      return {DriverAction::Reset};
    }
  }
  const int roll = remainingCount(game);
  if (roll <= 0) return panel.acceptEnabled ? DriverAction{DriverAction::Accept} : DriverAction{};
  drive::MovePlanner planner(game);
  const drive::MoveStart start = drive::currentMoveStart(game);
  // After a refused warning the same plan would only meet it again.
  std::vector<drive::Plan> plans = planner.plans(start, roll, resets_ == 0);
  if (plans.empty()) plans = planner.plans(start, roll, true);
  if (plans.empty()) {
    // Nothing the model can drive: straight on where the game allows it.
    ++surprises_;
    for (int lane : {1, 0, 2})
      if (panel.laneEnabled[static_cast<std::size_t>(lane)]) return {DriverAction::Lane, lane};
    return panel.acceptEnabled ? DriverAction{DriverAction::Accept} : DriverAction{};
  }
  chose_ = true;
  const std::size_t chosen = choosePlan(game, plans, roll);
  plan_ = std::move(plans[chosen < plans.size() ? chosen : 0]);
  brakesLeft_ = plan_->brakes;
  next_ = 0;
  slipstreamAsked_ = 0;
  return followPlan(game);
}

DriverAction ComputerDriver::followPlan(const Game& game) {
  const MovePanel& panel = game.controls.movePanel;
  if (brakesLeft_ > 0) {
    const int picture = lastAvailableBrakePicture(game);
    if (brakingPossible(game) && picture >= 0) {
      --brakesLeft_;
      return {DriverAction::Brake, picture};
    }
    ++surprises_;
    brakesLeft_ = 0;
  }
  if (remainingCount(game) <= 0 && panel.acceptEnabled) return {DriverAction::Accept};
  if (next_ < plan_->lanes.size()) {
    const int lane = plan_->lanes[next_];
    if (panel.laneEnabled[static_cast<std::size_t>(lane)]) {
      ++next_;
      return {DriverAction::Lane, lane};
    }
  }
  // The plan and the game part: plan again from the start of the move.
  ++surprises_;
  plan_.reset();
  if (panel.resetEnabled && resets_ < 3) {
    ++resets_;
    return {DriverAction::Reset};
  }
  for (int lane : {1, 0, 2})
    if (panel.laneEnabled[static_cast<std::size_t>(lane)]) return {DriverAction::Lane, lane};
  return panel.acceptEnabled ? DriverAction{DriverAction::Accept} : DriverAction{};
}

Answer ComputerDriver::answer(const Game& game, const Message& message) {
  (void)game;
  if (message.buttons == MessageButtons::Ok) return Answer::Ok;
  const bool atPlanEnd = plan_ && next_ >= plan_->lanes.size();
  if (message.title == "Slipstream Possible") {
    const int k = slipstreamAsked_++;
    return plan_ && k < 32 && ((plan_->slipstreamYes >> k) & 1u) ? Answer::Yes : Answer::No;
  }
  // The gear was chosen knowing the corner ahead.
  if (message.title == "Overtshoot Warning") return Answer::Yes;
  if (message.title == "Elimination Alert" || message.title == "Spin-Out Warning") {
    if (atPlanEnd && plan_->confirms && !plan_->blocked) return Answer::Yes;
    ++surprises_;
    return Answer::No;
  }
  if (message.title == "Blocking Alert") {
    if (atPlanEnd && plan_->blocked) return Answer::Yes;
    ++surprises_;
    return Answer::No;
  }
  return Answer::Yes;
}

}  // namespace tarmaq
