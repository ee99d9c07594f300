// What every automatic driver does alike at the step the game waits at: at "MOVE WAIT" it
// drives its own plan; at a roll that waits for its die it rolls, and at a gear roll it
// first chooses the gear, once for each wait, so that the roll follows the choice.
#pragma once

#include "driver/auto_driver.h"
#include "model/game_state.h"

namespace tarmaq {

// `planMove()` gives the action at "MOVE WAIT"; `chooseGear()` the gear to select before a
// gear roll (1-6), or 0 to keep the car's. `gearChosen` is the wait the gear was last
// chosen for.
template <typename PlanMove, typename ChooseGear>
DriverAction actionAtWait(const Game& game, DriverWait& gearChosen, PlanMove&& planMove,
                          ChooseGear&& chooseGear) {
  const Step* step = game.currentStep();
  if (!step) return {};
  if (step->is(StepKind::MoveWait)) return planMove();
  if (!step->isRoll() || step->phase != RollPhase::Wait) return {};
  if (step->is(StepKind::GearRoll) && !(gearChosen == DriverWait::of(game))) {
    gearChosen = DriverWait::of(game);
    if (const int gear = chooseGear()) return {DriverAction::SelectGear, gear};
  }
  return {DriverAction::Roll};
}

}  // namespace tarmaq
