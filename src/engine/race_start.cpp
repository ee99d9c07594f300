/*
 * Decides the starting grid and how each car starts the race. beginGridRolls lists the cars in car
 * order and queues the first grid roll. handleGridRoll logs the wait, or keeps the rolled number
 * in the car's location field. resolveGridRoll rolls again when another car already holds that
 * number. gridRollTimerElapsed either moves on to the next car or, after the last car, sorts the
 * positions by roll and calls startRace, which puts the pole car on turn and queues its start
 * roll. handleStartRoll then judges a bad, flying or normal start, and startTimerElapsed continues
 * according to which pause ended.
 */
#include "engine/race_start.h"

#include "engine/die_panel.h"
#include "engine/game_state.h"
#include "engine/rolls.h"
#include "engine/step_handlers.h"
#include "engine/turn_controller.h"
#include "view/navigation.h"

namespace tarmaq {

namespace {

const std::string Wait(10, ' ');
const std::string Result(15, ' ');

}  // namespace

void beginGridRolls(Game& game) {
  // The positions are rebuilt as 0 to n-1 in car order; gridRollTimerElapsed sorts them once every
  // car has rolled.
  game.positions.clear();
  for (int c = 0; c < game.carCount(); ++c) game.positions.push_back(c);
  // The "DRVR 0" step is queued with car 0, so car 0 rolls first.
  advanceGame(game, "DRVR 0");
  advanceGame(game, "ROLL POSN WAIT");
}

StoreStep handleGridRoll(Game& game, const std::string& step) {
  Car* car = game.car(game.currCar);
  if (!car) return StoreStep::Yes;
  if (step == "ROLL POSN WAIT") {
    setDie(game, 0);
    writeToGameLog(game, 100, 11,
                   Wait + "Waiting for " + car->driverName + " to roll for grid position", false,
                   LogBlack);
    return StoreStep::Yes;
  }
  // "ROLL POSN 9" gives the value "9".
  const std::string value = step.substr(10);
  writeToGameLog(game, 100, 1, Result + car->driverName + " rolled " + value + " for grid position",
                 false, LogBlack);
  // The location field holds the grid roll until the sort in gridRollTimerElapsed reads it.
  car->location = trailingNumber(step, value.size());
  startResultPause(game, TimerId::GridRoll);
  return StoreStep::Yes;
}

void resolveGridRoll(Game& game, int v) {
  for (int c = 0; c < game.carCount(); ++c) {
    // A roll equal to the location of any other car triggers a new roll made by the program
    // instead of a step; for example, car 2 rolling 5 while car 0 holds 5 rolls again.
    if (c != game.currCar && game.cars[static_cast<std::size_t>(c)].location == v) {
      game.controls.diePanel.valueVisible = false;
      rollCommand(game, RollBy::Program);
      return;
    }
  }
  // Only a roll that no other car holds is stored as a step.
  advanceGame(game, "ROLL POSN " + std::to_string(v));
}

void gridRollTimerElapsed(Game& game) {
  // Until the last car has rolled, each pause ends by moving to the next driver and waiting for
  // that driver's roll.
  if (game.currCar != game.carCount() - 1) {
    advanceGame(game, "DRVR ADVN");
    advanceGame(game, "ROLL POSN WAIT");
    return;
  }
  // The lowest roll takes pole position.
  auto& order = game.positions;
  // Selection sort, lowest roll first: with locations 8, 3 and 5 for cars 0, 1 and 2, the order
  // becomes 1, 2, 0.
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      const Car* a = game.car(order[j]);
      const Car* b = game.car(order[best]);
      // The comparison is strict, so among equal rolls the car met first stays ahead; a car that
      // cannot be found never replaces the current best.
      if (a && b && a->location < b->location) best = j;
    }
    std::swap(order[i], order[best]);
  }
  startRace(game);
}

void startRace(Game& game) {
  game.currPos = 0;
  // The car at position 0 takes the first turn.
  game.currCar = game.carAtPosition(0);
  advanceGame(game, "POSN GRID");
  for (Car& car : game.cars) car.lastRoundPos = car.startGrid - 1;
  centerCar(game, game.currCar);
  advanceGame(game, "ROUN");
  // The driver step is written after the round step, for the pole car.
  advanceGame(game, "DRVR " + std::to_string(game.currCar));
  advanceGame(game, "ROLL STRT WAIT");
  // The standings are marked stale once the grid and the first turn are in place.
  game.controls.standingsStale = true;
}

StoreStep handleStartRoll(Game& game, const std::string& step) {
  Car* car = game.car(game.currCar);
  if (!car) return StoreStep::Yes;
  const std::string name = car->driverName;
  if (step == "ROLL STRT WAIT") {
    setDie(game, 0);
    writeToGameLog(game, 100, 11, Wait + "Waiting for " + name + " to roll start", false, LogBlack);
    return StoreStep::Yes;
  }
  // "ROLL STRT 2" gives the value "2".
  const std::string value = step.substr(10);
  const int v = trailingNumber(step, value.size());
  writeToGameLog(game, 5, 1, Result + name + " rolled " + value + " for start", false, LogBlack);
  const Rules& r = game.rules;
  const int c = game.currCar;
  // The bad start is tested first, so if the two rules' ranges ever overlap, a bad start wins over
  // a flying start.
  if (r[Rule::BadStarts] == 1 && v <= r[Rule::BadStartRoll]) {
    writeToGameLog(game, 32, 38, commentLine(game, 15, 0, c), false, LogRed);
    // Unlike the other two outcomes, no "SHFT 1" is queued for a stalled car.
    car->status = Stalled;
    startResultPause(game, TimerId::BadStart);
  } else if (r[Rule::FlyingStarts] == 1 && v >= r[Rule::FlyingStartRoll]) {
    writeToGameLog(game, 32, 39, commentLine(game, 15, 1, c), false, LogGreen);
    car->status = FlyingStart;
    // The flying and normal starts both put the car in first gear before their pause.
    advanceGame(game, "SHFT 1");
    startResultPause(game, TimerId::FlyingStart);
  } else {
    writeToGameLog(game, 32, 8, Result + name + " gets a normal start", false, LogBlack);
    advanceGame(game, "SHFT 1");
    startResultPause(game, TimerId::NormalStart);
  }
  return StoreStep::Yes;
}

void startTimerElapsed(Game& game, TimerId id) {
  if (id == TimerId::BadStart) {
    // A bad start ends the car's turn at once.
    passTheTurn(game);
  } else if (id == TimerId::FlyingStart) {
    setDie(game, 1);
    auto& die = game.controls.diePanel;
    // A flying start skips the gear roll: the die shows the rule's fixed move, and planning starts
    // with that length.
    die.valueText = std::to_string(game.rules[Rule::FlyingStartMove]);
    die.valueVisible = true;
    game.snapshot.move = game.rules[Rule::FlyingStartMove];
    advanceGame(game, "MOVE WAIT");
  } else {
    // A normal start goes on to the movement roll in first gear.
    advanceGame(game, "ROLL GEAR WAIT");
  }
}

}  // namespace tarmaq
