/*
 * Runs a car's pit stop as a chain of game steps. beginPitStop refits the tires from the race
 * class's wear table for the race length and queues "ROLL PITS WAIT". handlePitRoll deals with
 * that waiting step and then with the rolled step: it compares the roll with the FastPitRoll rule
 * and starts a quick or a slow result pause. When that pause ends, pitStopTimerElapsed either
 * passes the turn after a slow stop or, after a quick one, reads the roll back from the current
 * step and sets up an exit move of half that many spaces.
 */
#include "engine/pit_stop.h"

#include "engine/die_panel.h"
#include "engine/game_state.h"
#include "engine/step_handlers.h"
#include "engine/turn_controller.h"
#include "movement/driver_card.h"

namespace tarmaq {

namespace {

// Waiting lines are indented ten blanks and result lines fifteen, so a roll's result stands
// further in than the line that waited for it.
const std::string Wait(10, ' ');
const std::string Result(15, ' ');

// The number rolled for the pit stop, from the current step ("ROLL PITS 7").
int pitRoll(const Game& game) {
  const std::string* step = game.currentStep();
  // Gives 0 unless the step starts with the ten-character "ROLL PITS " and has at least one
  // character after it; a 0 here turns into an exit move of (0 + 1) / 2 = 0 spaces.
  if (!step || step->size() <= 10 || step->compare(0, 10, "ROLL PITS ") != 0) return 0;
  // The second argument is the length of the tail after the prefix: "ROLL PITS 7" has size 11, so
  // one character is read.
  return trailingNumber(*step, step->size() - 10);
}

}  // namespace

void beginPitStop(Game& game) {
  Car* car = game.car(game.currCar);
  if (!car) return;
  writeToGameLog(game, 26, 8, Wait + car->driverName + " is in the pits", false, LogBlack);
  game.view.requestRedraw();
  // A race length outside 1 to 3 falls back to 1, so the classWear index stays within 0 to 2; for
  // example, three laps read classWear[2].
  const int laps = game.laps >= 1 && game.laps <= 3 ? game.laps : 1;
  car->tires = game.raceClass.classWear[static_cast<std::size_t>(laps - 1)].tires;
  // Comes after the tires are set.
  showDriverCard(game, game.currCar);
  writeToGameLog(game, 26, 18, Wait + car->driverName + " has a fresh set of tires", false,
                 LogBlack);
  // Queues the waiting step that handlePitRoll takes next.
  advanceGame(game, "ROLL PITS WAIT");
}

StoreStep handlePitRoll(Game& game, const std::string& step) {
  const std::string name = carName(game, game.currCar);
  if (step == "ROLL PITS WAIT") {
    advanceGame(game, "SHFT 4");  // the car leaves the pits in fourth gear
    setDie(game, 0);
    writeToGameLog(game, 100, 11, Wait + "Waiting for " + name + " to roll for pit stop speed",
                   false, LogBlack);
    return StoreStep::Yes;
  }
  // "ROLL PITS 12" gives the value "12", and its length of 2 tells trailingNumber how much of the
  // step to read, so v is 12.
  const std::string value = step.substr(10);
  const int v = trailingNumber(step, value.size());
  writeToGameLog(game, 10, 1, Result + name + " rolled " + value + " for pit stop speed", false,
                 LogBlack);
  // A roll at or under the rule's threshold is a quick stop; a slow stop is logged in red.
  if (v <= game.rules[Rule::FastPitRoll]) {
    writeToGameLog(game, 29, 10, commentLine(game, 15, 45, game.currCar), false, LogBlack);
    // Both pauses end in pitStopTimerElapsed, which tells them apart by their timer id.
    startResultPause(game, TimerId::PitStopQuick);
  } else {
    writeToGameLog(game, 29, 9, commentLine(game, 15, 46, game.currCar), false, LogRed);
    startResultPause(game, TimerId::PitStopSlow);
  }
  return StoreStep::Yes;
}

void pitStopTimerElapsed(Game& game, TimerId id) {
  // After a slow stop the car gets no exit move, and the turn goes to the next car.
  if (id == TimerId::PitStopSlow) {
    passTheTurn(game);
    return;
  }
  Car* car = game.car(game.currCar);
  if (!car) return;
  // The roll lives only in the current step, so it is read back from there; a roll of 7 gives 4
  // spaces, and a roll of 8 also gives 4.
  const int n = (pitRoll(game) + 1) / 2;  // half the roll, rounded up
  setDie(game, 4);
  auto& die = game.controls.diePanel;
  die.valueText = std::to_string(n);
  die.valueVisible = true;
  // The exit move is planned from the car as it stands now: fresh tires, no lanes used.
  takeSnapshot(game);
  game.snapshot.move = n;
  game.moves.assign(1, 0);
  writeToGameLog(
      game, 29, 10,
      Result + car->driverName + " leaves the pits with " + std::to_string(n) + " spaces", false,
      LogBlack);
  // The status change alters what the standings show, so they are marked for redrawing.
  car->status = ExitingPits;
  game.controls.standingsStale = true;
  // Hands over to move planning, which starts from the snapshot taken above with its move set to
  // n.
  advanceGame(game, "MOVE WAIT");
}

}  // namespace tarmaq
