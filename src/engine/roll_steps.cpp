// The "ROLL GEAR", "ROLL CLSN", "ROLL ENGN" and "ROLL ROAD" steps.
#include "engine/die_panel.h"
#include "engine/game_state.h"
#include "engine/step_handlers.h"
#include "engine/turn_controller.h"

namespace tarmaq {

namespace {

// Waiting lines are indented ten blanks and result lines fifteen.
const std::string Wait(10, ' ');
const std::string Result(15, ' ');

std::string rolledLine(const Game& game, const std::string& value, const char* what) {
  // Builds the result line for the current car, such as "... rolled 11 for possible collision",
  // after the result indent.
  return Result + carName(game, game.currCar) + " rolled " + value + " for " + what;
}

}  // namespace

StoreStep handleGearRoll(Game& game, const std::string& step) {
  Car* car = game.car(game.currCar);
  if (!car) return StoreStep::Yes;
  if (step == "ROLL GEAR WAIT") {
    if (car->gear == 0) {
      car->status = Running;  // stalled at the start: now in first gear
      showGear(game, 1);
      // The die is set for first gear, to match the gear shown above.
      setDie(game, 1);
    } else {
      setDie(game, car->gear);
    }
    writeToGameLog(
        game, 100, 11,
        Wait + "Waiting for " + car->driverName +
            (game.currRound == 1 ? " to roll for movement" : " to shift or roll for movement"),
        false, LogBlack);
    return StoreStep::Yes;
  }
  const std::string value = step.substr(10);
  // The rolled number becomes the length of the move being planned: "ROLL GEAR 14" sets
  // snapshot.move to 14.
  game.snapshot.move = trailingNumber(step, step.size() - 10);
  writeToGameLog(game, 6, car->gear + 1, rolledLine(game, value, "movement"), false, LogBlack);
  return StoreStep::Yes;
}

StoreStep handleDamageRoll(Game& game, const std::string& step) {
  // Characters 5 to 8 name the roll: "ROLL CLSN 11" gives "CLSN"; any kind other than CLSN or ENGN
  // gets the road-holding text.
  const std::string kind = step.substr(5, 4);
  const char* what = kind == "CLSN"   ? "possible collision"
                     : kind == "ENGN" ? "possible engine damage"
                                      : "possible road holding damage";
  const std::string name = carName(game, game.currCar);
  // The argument is empty when the step has nothing after its kind.
  const std::string arg = step.size() > 10 ? step.substr(10) : std::string();
  if (arg == "WAIT") {
    setDie(game, 0);
    // The value of the roll before is hidden, or the next roll could never be made.
    game.controls.diePanel.valueVisible = false;
    writeToGameLog(game, 100, 11, Wait + "Waiting for " + name + " to roll for " + what, false,
                   LogBlack);
  } else if (arg == "AUTO" && kind != "ROAD") {
    // For a computer roll the die panel is made visible with its value hidden until the roll is
    // made.
    setDie(game, 0);
    game.controls.diePanel.visible = true;
    game.controls.diePanel.valueVisible = false;
    writeToGameLog(game, kind == "CLSN" ? 7 : 8, 35,
                   Wait + "Computer auto-roll for " + name + " for " + what, false, LogBlack);
  } else {
    // Only an engine roll clears the car's engnFlag and starts a result pause here; collision and
    // road-holding rolls are only logged.
    if (kind == "ENGN") {
      if (Car* car = game.car(game.currCar)) car->engnFlag = False;
      startResultPause(game, TimerId::EngineRoll);
    }
    writeToGameLog(game, kind == "CLSN" ? 7 : 8, 1, rolledLine(game, arg, what), false, LogBlack);
  }
  return StoreStep::Yes;
}

}  // namespace tarmaq
