#include "turn/race_start.h"

#include "log/race_comment.h"
#include "model/game_state.h"
#include "turn/die_panel.h"
#include "turn/rolls.h"
#include "turn/step_handlers.h"
#include "turn/turn_controller.h"
#include "view/navigation.h"

namespace tarmaq {

namespace {

const std::string Wait(10, ' ');
const std::string Result(15, ' ');

}  // namespace

void beginGridRolls(Game& game) {
  game.positions.clear();
  for (int c = 0; c < game.carCount(); ++c) game.positions.push_back(c);
  game.currPos = 0;
  advanceGame(game, Step::driver(0));
  advanceGame(game, Step::rollWait(StepKind::GridRoll));
}

StoreStep handleGridRoll(Game& game, Step& step) {
  Car* car = game.car(game.currCar);
  if (!car) return StoreStep::Yes;
  if (step.phase == RollPhase::Wait) {
    setDie(game, 0);
    writeToGameLog(game, LogType::Waiting, Icon::Clock,
                   Wait + "Waiting for " + car->driverName + " to roll for grid position", false,
                   LogBlack);
    return StoreStep::Yes;
  }
  writeToGameLog(
      game, LogType::Waiting, Icon::EventDie,
      Result + car->driverName + " rolled " + std::to_string(step.value) + " for grid position",
      false, LogBlack);
  // The roll is kept where the car will stand until the grid is set. A car that has left
  // the race (a grid rolled again in a doctored game) stays off the board, and so goes
  // to the front of the order without a place on the grid.
  if (car->inRace()) car->location = step.value;
  startResultPause(game, TimerId::GridRoll);
  return StoreStep::Yes;
}

void resolveGridRoll(Game& game, int v) {
  for (int c = 0; c < game.carCount(); ++c) {
    if (c != game.currCar && game.cars[static_cast<std::size_t>(c)].location == v) {
      game.controls.diePanel.valueVisible = false;
      ++game.drawAttempt;
      rollCommand(game, RollBy::Program);
      return;
    }
  }
  game.drawAttempt = 0;
  advanceGame(game, Step::rolled(StepKind::GridRoll, v));
}

void gridRollTimerElapsed(Game& game) {
  // The cars roll in the running order (car 0 first in a new game), and the grid is set
  // after the last of them. A car that has left the race (only a game doctored elsewhere
  // has one before the start) takes no roll: when no car still in the race follows, the
  // grid is complete without the cars that follow. Handing the roll on from there would go
  // past the end of the order into round 1, a round of the race waiting for a grid roll.
  const int next = nextRunningPosition(game, game.currPos + 1);
  if (next < static_cast<int>(game.positions.size())) {
    advanceGame(game, Step::nextDriver());
    advanceGame(game, Step::rollWait(StepKind::GridRoll));
    return;
  }
  // The lowest roll takes pole position.
  auto& order = game.positions;
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      const Car* a = game.car(order[j]);
      const Car* b = game.car(order[best]);
      if (a && b && a->location < b->location) best = j;
    }
    std::swap(order[i], order[best]);
  }
  startRace(game);
}

void startRace(Game& game) {
  // The first car on the grid that is still in the race starts. Every car is, unless a
  // game from elsewhere rolled its grid again after cars had finished or retired; with no
  // car left to drive, that race is over.
  const int first = nextRunningPosition(game, 0);
  game.currPos = first < game.carCount() ? first : 0;
  game.currCar = game.carAtPosition(game.currPos);
  advanceGame(game, Step::gridPositions());
  for (Car& car : game.cars) car.lastRoundPos = car.startGrid - 1;
  if (!anyCarRunning(game)) {
    advanceGame(game, Step::showResults());
    return;
  }
  centerCar(game, game.currCar);
  advanceGame(game, Step::round());
  advanceGame(game, Step::driver(game.currCar));
  advanceGame(game, Step::rollWait(StepKind::StartRoll));
  game.controls.standingsStale = true;
}

StoreStep handleStartRoll(Game& game, Step& step) {
  Car* car = game.car(game.currCar);
  if (!car) return StoreStep::Yes;
  const std::string name = car->driverName;
  if (step.phase == RollPhase::Wait) {
    setDie(game, 0);
    writeToGameLog(game, LogType::Waiting, Icon::Clock,
                   Wait + "Waiting for " + name + " to roll start", false, LogBlack);
    return StoreStep::Yes;
  }
  const int v = step.value;
  writeToGameLog(game, LogType::StartRoll, Icon::EventDie,
                 Result + name + " rolled " + std::to_string(v) + " for start", false, LogBlack);
  const Rules& r = game.rules;
  const int c = game.currCar;
  if (r[Rule::BadStarts] == 1 && v <= r[Rule::BadStartRoll]) {
    writeToGameLog(game, LogType::Start, Icon::CommentWarning, commentLine(game, 15, 0, c), false,
                   LogRed);
    car->status = Stalled;
    startResultPause(game, TimerId::BadStart);
  } else if (r[Rule::FlyingStarts] == 1 && v >= r[Rule::FlyingStartRoll]) {
    writeToGameLog(game, LogType::Start, Icon::CommentFavourable, commentLine(game, 15, 1, c),
                   false, LogGreen);
    car->status = FlyingStart;
    advanceGame(game, Step::shift(1));
    startResultPause(game, TimerId::FlyingStart);
  } else {
    writeToGameLog(game, LogType::Start, Icon::Info, Result + name + " gets a normal start", false,
                   LogBlack);
    advanceGame(game, Step::shift(1));
    startResultPause(game, TimerId::NormalStart);
  }
  return StoreStep::Yes;
}

void startTimerElapsed(Game& game, TimerId id) {
  if (id == TimerId::BadStart) {
    passTheTurn(game);
  } else if (id == TimerId::FlyingStart) {
    setDie(game, 1);
    auto& die = game.controls.diePanel;
    die.valueText = std::to_string(game.rules[Rule::FlyingStartMove]);
    die.valueVisible = true;
    game.snapshot.move = game.rules[Rule::FlyingStartMove];
    advanceGame(game, Step::moveWait());
  } else {
    advanceGame(game, Step::rollWait(StepKind::GearRoll));
  }
}

}  // namespace tarmaq
