// A race of one car played by a balance policy through the player's commands, to hold
// the policy's expectations against the rules as the game plays them.
#pragma once

#include <string>

#include "driver/balance_policy.h"

namespace tarmaq {

struct Game;
struct NewGameSetup;

struct PolicyRaceResult {
  bool finished = false;  // the car crossed the line on its last lap
  int rounds = 0;         // the round it finished in
  int surprises = 0;      // warnings the policy did not expect
  std::string stuckAt;    // the step where nothing could be done, when the race did not end
  std::string broken;     // the first invariant that failed
};

// Builds the game from `setup` (its services must be in place: dice, settings, folders)
// and plays it to the end with the policy driving every car, checking the race's
// invariants after every action.
PolicyRaceResult playPolicyRace(Game& game, const NewGameSetup& setup,
                                const balance::Policy& policy);

}  // namespace tarmaq
