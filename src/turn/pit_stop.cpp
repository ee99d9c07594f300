/*
 * Runs a pit stop as a chain of steps and timers. beginPitStop fits the car with the race class's
 * tire wear for the race length, logs it and waits for a pit roll. handlePitRoll shifts to fourth
 * gear while waiting; once the roll is made, it picks the quick or slow pause by the FastPitRoll
 * rule. When the pause elapses, a slow stop passes the turn, and a quick one sets up an exit move
 * of half the roll from a fresh snapshot.
 */
#include "turn/pit_stop.h"

#include "log/race_comment.h"
#include "model/game_state.h"
#include "movement/driver_card.h"
#include "turn/die_panel.h"
#include "turn/step_handlers.h"
#include "turn/turn_controller.h"

namespace tarmaq {

namespace {

// Indents log lines: waiting lines by 10 spaces, results by 15.
const std::string Wait(10, ' ');
const std::string Result(15, ' ');

// The number rolled for the pit stop, from the current step ("ROLL PITS 7").
int pitRoll(const Game& game) {
  const Step* step = game.currentStep();
  return step && step->is(StepKind::PitRoll, RollPhase::Rolled) ? step->value : 0;
}

}  // namespace

void beginPitStop(Game& game) {
  Car* car = game.car(game.currCar);
  if (!car) return;
  writeToGameLog(game, LogType::Pitting, Icon::Info, Wait + car->driverName + " is in the pits",
                 false, LogBlack);
  game.view.requestRedraw();
  // A race length outside 1 to 3 laps takes the one-lap wear: laps = 5 reads classWear[0].
  const int laps = game.laps >= 1 && game.laps <= 3 ? game.laps : 1;
  car->tires = game.raceClass.classWear[static_cast<std::size_t>(laps - 1)].tires;
  showDriverCard(game, game.currCar);
  writeToGameLog(game, LogType::Pitting, Icon::Tire,
                 Wait + car->driverName + " has a fresh set of tires", false, LogBlack);
  advanceGame(game, Step::rollWait(StepKind::PitRoll));
}

StoreStep handlePitRoll(Game& game, Step& step) {
  const std::string name = carName(game, game.currCar);
  if (step.phase == RollPhase::Wait) {
    advanceGame(game, Step::shift(4));  // the car leaves the pits in fourth gear
    setDie(game, 0);
    writeToGameLog(game, LogType::Waiting, Icon::Clock,
                   Wait + "Waiting for " + name + " to roll for pit stop speed", false, LogBlack);
    return StoreStep::Yes;
  }
  const int v = step.value;
  writeToGameLog(game, LogType::PitStop, Icon::EventDie,
                 Result + name + " rolled " + std::to_string(v) + " for pit stop speed", false,
                 LogBlack);
  // Rolls at or below the rule's value make a quick stop.
  if (v <= game.rules[Rule::FastPitRoll]) {
    writeToGameLog(game, LogType::Comment, Icon::Favourable,
                   commentLine(game, 15, 45, game.currCar), false, LogBlack);
    startResultPause(game, TimerId::PitStopQuick);
  } else {
    writeToGameLog(game, LogType::Comment, Icon::Warning, commentLine(game, 15, 46, game.currCar),
                   false, LogRed);
    startResultPause(game, TimerId::PitStopSlow);
  }
  return StoreStep::Yes;
}

void pitStopTimerElapsed(Game& game, TimerId id) {
  if (id == TimerId::PitStopSlow) {
    passTheTurn(game);
    return;
  }
  Car* car = game.car(game.currCar);
  if (!car) return;
  // A roll of 7 gives 4 spaces and a roll of 6 gives 3. Outside a rolled pit step, pitRoll is 0
  // and so is n.
  const int n = (pitRoll(game) + 1) / 2;  // half the roll, rounded up
  setDie(game, 4);
  auto& die = game.controls.diePanel;
  die.valueText = std::to_string(n);
  die.valueVisible = true;
  // The exit move is planned from the car as it stands now: fresh tires, no lanes used.
  takeSnapshot(game);
  game.snapshot.move = n;
  // The planned move restarts with a single start entry.
  game.moves.assign(1, 0);
  writeToGameLog(
      game, LogType::Comment, Icon::Favourable,
      Result + car->driverName + " leaves the pits with " + std::to_string(n) + " spaces", false,
      LogBlack);
  car->status = ExitingPits;
  game.controls.standingsStale = true;
  advanceGame(game, Step::moveWait());
}

}  // namespace tarmaq
