// A race of computer cars played to its end with immediate timers: what `simulate`, the
// measurements of the levels and the whole-race tests run.
#pragma once

#include <functional>
#include <string>

#include "driver/race_runner.h"

namespace tarmaq {

struct Game;

// Fires the computer's timer and its cars' result pauses until the results show, a
// person's car waits or `maxActions` actions; `check` runs after every action and the
// first text it returns stops the race (RaceOutcome::broken). The game's computer seats
// must be seated and in the game's services.
RaceOutcome runComputerRace(Game& game, int maxActions = 400000,
                            const std::function<std::string(const Game&)>& check = {});

}  // namespace tarmaq
