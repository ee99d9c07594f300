/*
 * Keeps the die panel and the driver card's gear buttons in step with the current step and the
 * chosen gear. setDie picks the die kind and the icon kind. showGear marks the selected gear and,
 * for the active car, writes it to snapshot.gear, which handleShift measures skipped gears
 * against.
 */
#include "turn/die_panel.h"

#include "model/game_state.h"
#include "turn/turn_controller.h"

namespace tarmaq {

void setDie(Game& game, int kind) {
  auto& die = game.controls.diePanel;
  const Step* step = game.currentStep();
  const bool keepValue = step && (step->is(StepKind::Wear) || step->waits());
  if (!keepValue) die.valueVisible = false;
  die.valueOffsetPx = kind == 1 ? 50 : 41;
  die.dieKind = kind;
  const Car* car = game.car(game.currCar);
  // Icons show only for a non-zero kind, an active car still in the race and the drawDieIcons
  // option; otherwise the icon kind is 0.
  game.view.dieIconsKind =
      kind != 0 && car && car->inRace() && game.options.drawDieIcons ? kind : 0;
  game.view.requestRedraw();
}

void showGear(Game& game, int gear, bool activeCar) {
  auto& card = game.controls.driverCard;
  for (int g = 1; g <= 6; ++g) card.gears[static_cast<std::size_t>(g - 1)].selected = g == gear;
  auto& die = game.controls.diePanel;
  if (die.visible) {
    const Step* step = game.currentStep();
    const bool eventDie = step && step->phase == RollPhase::Wait &&
                          (step->is(StepKind::StartRoll) || step->is(StepKind::GridRoll) ||
                           step->is(StepKind::CollisionRoll) || step->is(StepKind::EngineRoll));
    die.dieKind = eventDie ? 0 : gear;
  }
  if (activeCar) game.snapshot.gear = gear;
}

}  // namespace tarmaq
