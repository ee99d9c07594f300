// The "ROLL GEAR", "ROLL CLSN", "ROLL ENGN" and "ROLL ROAD" steps.
#include "model/game_state.h"
#include "turn/die_panel.h"
#include "turn/step_handlers.h"
#include "turn/turn_controller.h"

namespace tarmaq {

namespace {

const std::string Wait(10, ' ');
const std::string Result(15, ' ');

std::string rolledLine(const Game& game, const std::string& value, const char* what) {
  const Car* car = game.car(game.currCar);
  return logLine(Result, car ? std::string_view(car->driverName) : std::string_view(), " rolled ",
                 value, " for ", what);
}

}  // namespace

StoreStep handleGearRoll(Game& game, Step& step) {
  Car* car = game.car(game.currCar);
  if (!car) return StoreStep::Yes;
  if (step.phase == RollPhase::Wait) {
    if (car->gear == 0) {
      car->status = Running;  // stalled at the start: now in first gear
      showGear(game, 1);
      setDie(game, 1);
    } else {
      setDie(game, car->gear);
    }
    writeToGameLog(
        game, LogType::Waiting, Icon::Clock,
        logLine(Wait, "Waiting for ", car->driverName,
                game.currRound == 1 ? " to roll for movement" : " to shift or roll for movement"),
        false, LogBlack);
    return StoreStep::Yes;
  }
  game.snapshot.move = step.value;
  writeToGameLog(game, LogType::MovementRoll, gearIcon(car->gear),
                 rolledLine(game, std::to_string(step.value), "movement"), false, LogBlack);
  return StoreStep::Yes;
}

StoreStep handleDamageRoll(Game& game, Step& step) {
  const StepKind kind = step.kind;
  const char* what = kind == StepKind::CollisionRoll ? "possible collision"
                     : kind == StepKind::EngineRoll  ? "possible engine damage"
                                                     : "possible road holding damage";
  const std::string name = carName(game, game.currCar);
  if (step.phase == RollPhase::Wait) {
    setDie(game, 0);
    // The value of the roll before is hidden, or the next roll could never be made.
    game.controls.diePanel.valueVisible = false;
    writeToGameLog(game, LogType::Waiting, Icon::Clock,
                   Wait + "Waiting for " + name + " to roll for " + what, false, LogBlack);
  } else if (step.phase == RollPhase::Auto && kind != StepKind::RoadHoldingRoll) {
    setDie(game, 0);
    game.controls.diePanel.visible = true;
    game.controls.diePanel.valueVisible = false;
    writeToGameLog(
        game, kind == StepKind::CollisionRoll ? LogType::Collision : LogType::EngineDamage,
        Icon::AutoRoll, Wait + "Computer auto-roll for " + name + " for " + what, false, LogBlack);
  } else {
    if (kind == StepKind::EngineRoll) {
      if (Car* car = game.car(game.currCar)) car->engnFlag = False;
      startResultPause(game, TimerId::EngineRoll);
    }
    // The road-holding roll is never made by the computer; such a step from a file
    // reads as a roll of "AUTO".
    const std::string value = step.phase == RollPhase::Auto ? "AUTO" : std::to_string(step.value);
    writeToGameLog(game,
                   kind == StepKind::CollisionRoll ? LogType::Collision : LogType::EngineDamage,
                   Icon::EventDie, rolledLine(game, value, what), false, LogBlack);
  }
  return StoreStep::Yes;
}

}  // namespace tarmaq
