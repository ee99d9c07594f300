/*
 * Runs a race by repeatedly firing an armed result timer or else asking a driver for one action,
 * stopping at the results step, when nothing can be done, when an invariant check fails or when
 * the action budget runs out. checkInvariants adds a no-negative-wear test for every car in front
 * of the game's own consistency check.
 */
#include "driver/race_runner.h"

#include "driver/auto_driver.h"
#include "model/consistency.h"
#include "model/game_state.h"
#include "turn/turn_controller.h"

namespace tarmaq {

std::string checkInvariants(const Game& game) {
  // A car out of the race keeps the points it had: none is charged below zero either.
  for (int c = 0; c < game.carCount(); ++c) {
    const Car& car = game.cars[static_cast<std::size_t>(c)];
    for (int wear : {car.tires, car.brakes, car.fuel, car.body, car.engine, car.roadHold})
      if (wear < 0) return "car " + std::to_string(c) + " has negative wear points";
  }
  return inconsistency(game);
}

RaceOutcome runRace(Game& game, AutoDriver& driver, int maxActions,
                    const std::function<std::string(const Game&)>& check) {
  // Adapts an AutoDriver to the callback form so both overloads share one loop.
  return runRace(
      game, [&driver](Game& g) { return driver.act(g); }, maxActions, check);
}

RaceOutcome runRace(Game& game, const std::function<bool(Game&)>& act, int maxActions,
                    const std::function<std::string(const Game&)>& check) {
  RaceOutcome out;
  while (out.actions < maxActions) {
    const Step* step = game.currentStep();
    // Reaching the results ends the run before the action count grows.
    if (step && step->is(StepKind::ShowResults)) {
      out.finished = true;
      break;
    }
    ++out.actions;
    // A due result timer counts as the action; the driver is asked only when none fired, and the
    // run is stuck when neither did anything.
    if (!fireArmedResultTimer(game) && !act(game)) {
      out.stuckAt = step ? formatStep(*step) : std::string("(no step)");
      break;
    }
    if (check) {
      out.broken = check(game);
      if (!out.broken.empty()) break;
    }
  }
  // Leaving the loop with no other reason recorded means the budget was spent.
  if (!out.finished && out.stuckAt.empty() && out.broken.empty()) out.stuckAt = "too many actions";
  return out;
}

}  // namespace tarmaq
