// The dice of a seeded race: every roll is the next draw of the game seed's stream,
// counted by the rolls the race has recorded so far, and mapped onto the faces of the die
// rolled (the gear chosen, or the 20-sided event die).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/step.h"

namespace tarmaq {

struct Game;

// The rolls recorded in a step list: its rolled roll steps, waits left out.
std::uint64_t rollsRecorded(const std::vector<std::vector<Step>>& gameLogArray);

// The value the seed gives the race's next roll on a die of kind `dieKind`; nothing for a
// game without a seed.
std::optional<int> seededRoll(const Game& game, int dieKind);

}  // namespace tarmaq
