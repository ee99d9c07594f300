/*
 * Plays one race with a PolicyDriver, first routing message boxes to it by swapping in a
 * PolicyFrontend and restoring the game's own frontend on every return path. The race is built,
 * run for at most 200000 actions with the invariants checked after each, and summed up in a
 * PolicyRaceResult.
 */
#include "driver/policy_race.h"

#include "driver/policy_driver.h"
#include "driver/race_runner.h"
#include "model/game_state.h"
#include "setup/new_game.h"

namespace tarmaq {

PolicyRaceResult playPolicyRace(Game& game, const NewGameSetup& setup,
                                const balance::Policy& policy) {
  PolicyRaceResult result;
  PolicyDriver driver(policy);
  PolicyFrontend frontend(driver, game);
  Frontend* before = game.services.frontend;
  game.services.frontend = &frontend;
  if (!buildNewGame(game, setup)) {
    game.services.frontend = before;
    result.stuckAt = "the game could not be built";
    return result;
  }
  const RaceOutcome outcome = runRace(
      game, [&driver](Game& g) { return driver.act(g); }, 200000, checkInvariants);
  game.services.frontend = before;
  result.stuckAt = outcome.stuckAt;
  result.broken = outcome.broken;
  result.surprises = driver.surprises();
  const Car* car = game.car(0);
  // A finished race counts only if car 0 exists and its status is Finished.
  result.finished = outcome.finished && car && car->status == Finished;
  result.rounds = game.currRound;
  return result;
}

}  // namespace tarmaq
