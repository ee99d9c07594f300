// The game log: the human-readable story of the race, one row per line, grouped by
// round. Every line goes through writeToGameLog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/log_categories.h"

namespace tarmaq {

struct Game;

inline constexpr int LogRowHeight = 16;  // pixels; 0 hides a row

struct LogRow {
  std::string text;
  int entryType = 0;  // a LogType's number, as the file stores it
  int icon = 0;       // an Icon's number: 0 no picture, 1-43 the log icons
  bool bold = false;
  std::uint32_t color = 0;
  int height = LogRowHeight;
  bool pictureShown = false;
};

// Where the last collapse of the earlier rounds stopped: the rows before `row` are
// collapsed, and `row` is the header of round `round`. A round's collapse goes on from
// there instead of walking the whole log again. Anything that shows or hides rows other
// than by writing new ones forgets it.
struct CollapsedRounds {
  std::size_t row = 0;
  int round = -1;  // none
};

struct GameLog {
  std::vector<LogRow> rows{LogRow{}};  // a new log holds one empty row
  int firstVisibleRow = 0;
  bool changed = false;  // a line was written since the game was last saved or loaded
  CollapsedRounds collapsed;

  void clear() {
    rows.assign(1, LogRow{});
    firstVisibleRow = 0;
    collapsed = {};
  }
};

inline constexpr std::uint32_t LogBlack = 0;
inline constexpr std::uint32_t LogRed = 0x0000FF;
inline constexpr std::uint32_t LogGreen = 0x008000;
inline constexpr std::uint32_t LogBlue = 0xFF0000;

// Appends a line, or replaces the last one when that is a waiting line or when the new
// line is the first header line of a game ("Round 0 ..."). Marks the game as changed.
void writeToGameLog(Game& game, LogType entryType, Icon icon, std::string text, bool bold,
                    std::uint32_t color);

// A row's text without the blanks it is indented with.
std::string_view unindented(std::string_view text);

// The pieces one after another, in a string given its size once: a race writes thousands
// of log lines, and a chain of `+` makes a new string at every piece.
template <typename... Pieces>
std::string logLine(const Pieces&... pieces) {
  const std::string_view views[] = {std::string_view(pieces)...};
  std::size_t size = 0;
  for (std::string_view piece : views) size += piece.size();
  std::string line;
  line.reserve(size);
  for (std::string_view piece : views) line.append(piece);
  return line;
}

// Marks the game as changed (or saved): the "&Save Game" entry and the "SaveGame" button.
void setGameChanged(Game& game, bool changed);

}  // namespace tarmaq
