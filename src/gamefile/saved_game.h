// A game file read into memory and checked, before anything of the running game is
// touched: loading never destroys the current game for a file that cannot be used.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/game_state.h"

namespace tarmaq {

struct RaceClass;
struct Track;

// The race as read, and what the file holds around it.
struct SavedGame : RaceState {
  std::string versionLine;
  std::vector<LogRow> logRows;
  // The file ends inside its game log (its last line is unfinished, or the log stops
  // before the header of the last round): logRows holds the rows that could be read.
  // Nothing counts that section, so the race before it is whole.
  bool logIncomplete = false;
};

struct SavedGameParse {
  std::optional<SavedGame> game;
  std::string damage;  // why the file cannot be used, when game is empty
};

// The part of a file before the cars, enough to find the class and track it needs: the
// version line, the start date, the game type, the class, the laps, the circuit and
// the rules. The rest of the record is left empty.
std::optional<SavedGame> parseSavedGameHead(std::string_view text);

// Whether a file begins as a game file does: with the writer's first comment line, or,
// after its comment lines, a line "Version " and the program's version. A file that does
// not is another kind of file altogether, not a damaged game.
inline constexpr std::string_view GameFileFirstLine = ";Tarmaq Game file";
bool looksLikeGameFile(std::string_view text);

// Reads the whole file. Each car starts as `carTemplate` (the class's wear points for
// the race length); a field that cannot be converted keeps the value it had. A file
// that ends before a marker, holds more than 20 cars or more than 3 laps, or has no
// step to resume at is damaged.
SavedGameParse parseSavedGame(std::string_view text, const Car& carTemplate);

// Checks the indices and locations against the cars and the track the game needs;
// an empty text when the game can be resumed.
std::string checkSavedGame(const SavedGame& saved, const Track& track);
// The part of checkSavedGame that depends on the circuit alone: every car stands on one
// of its spaces (or off it), and the planned move runs over its spaces.
std::string checkOnTrack(const SavedGame& saved, const Track& track);

// The most spaces one move of this game can take: the largest roll (the class's largest
// face, a flying start, a quick pit stop's exit), a slipstream behind every other car,
// and for every time the driver cheated in this turn the most the die's figure holds.
long long longestMove(const SavedGame& saved, const RaceClass& raceClass);
// Checks the game against its class: a planned move longer than longestMove, or a roll
// to resume at that no die shows, can only come from a damaged file (and every planned
// space would be drawn); so can a turn of a car that has left the race, or a grid roll
// to resume at after round 0. An empty text when the game fits.
std::string checkRollAndMove(const SavedGame& saved, const RaceClass& raceClass);
// The part of checkRollAndMove that the class decides: the planned move no longer than
// its dice allow (LongerThanAnyMove), a movement roll to resume at on one of its gear dice
// (RollOnNoDie).
std::string checkOnClass(const SavedGame& saved, const RaceClass& raceClass);
inline constexpr const char* LongerThanAnyMove = "its planned move is longer than any move can be";
inline constexpr const char* RollOnNoDie = "the roll it waits at is on no die";
// A grid roll to resume at after round 0: the engine sets the grid before round 1 begins.
inline constexpr const char* GridRollInTheRace = "it waits at a grid roll after the race has begun";

// A file name without a folder part ("../x" or "a/b" is refused).
bool isPlainFileName(const std::string& name);

// The numbers of a version line ("Version 0.9.96" → 0, 9, 96); missing numbers are 0.
std::array<int, 3> versionNumbers(std::string_view versionLine);

}  // namespace tarmaq
