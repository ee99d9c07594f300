// Two states of one race compared field by field: the state a game holds (the file, or
// the race as it was played) against the state its race record gives when replayed.
// Every stored field of the race is compared, the cars' fields by car; the step list
// as its record.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarmaq {

struct Game;

struct StateDifference {
  int car = -1;          // the car whose field differs; -1 for a field of the race
  std::string field;     // the field's name as the game file's notes and game-info call it
  std::string held;      // the value in the game held (the file)
  std::string replayed;  // the value the race record gives
};

// Every difference between the race state `held` and the state `replayed`, in the game
// file's order. The displayed speed is drawn at random and is not in the record: it
// counts as different only when `held` shows a speed no roll of the draw could give.
std::vector<StateDifference> compareRaceStates(const Game& held, const Game& replayed);

// The first of those differences, or nothing when the two states agree.
std::optional<StateDifference> firstStateDifference(const Game& held, const Game& replayed);

// "Ana Vale: tires 4 in the file, 3 by the race record"; a field of the race is named
// alone ("leadChange 2 in the file, 3 by the race record").
std::string describeDifference(const Game& game, const StateDifference& difference);

}  // namespace tarmaq
