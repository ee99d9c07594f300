// What a player is told on opening a game: where the game does not match its own record,
// its dice or the files here (a plain warning, and a red line in the log that every
// later player sees too), and how the copy stands to the copies of the race opened here
// before (an older copy, or one that departs from them).
#pragma once

#include <string>

#include "gamefile/seen_games.h"

namespace tarmaq {

struct Game;

struct OpeningCheck {
  std::string warning;  // the findings, one a line; empty when the game holds together
  CopyStanding standing;
  bool memoryStartedAfresh = false;  // the memory of games seen here could not be read
};

// Checks the game just opened and remembers its record in the installation's memory of
// games seen (its settings store). Each finding goes into the log in red, once.
OpeningCheck checkOpenedGame(Game& game);

// Tells the player through the frontend. True when the player chose to open the newest
// copy instead of an older one.
bool tellOpeningCheck(Game& game, const OpeningCheck& check);

inline constexpr const char* GameCheckTitle = "Game Check";
inline constexpr const char* OlderCopyTitle = "Older Copy";

}  // namespace tarmaq
