/*
 * Writes log rows. Each new line either overwrites the last row or goes into a new one. The row is
 * hidden when the options exclude its entry type. The view scrolls so the newest seven rows show,
 * and the game is marked changed, which enables the two save controls.
 */
#include "model/game_log.h"

#include "model/game_state.h"

namespace tarmaq {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string_view unindented(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return text.substr(i);
}

void setGameChanged(Game& game, bool changed) {
  game.log.changed = changed;
  game.controls.menu.setEnabled(control::SaveGameMenu, changed);
  game.controls.toolbar.setEnabled(control::SaveGameButton, changed);
}

void writeToGameLog(Game& game, LogType type, Icon picture, std::string text, bool bold,
                    std::uint32_t color) {
  const int entryType = number(type);
  const int icon = number(picture);
  auto& rows = game.log.rows;
  if (rows.empty()) rows.emplace_back();
  const std::string_view last = unindented(rows.back().text);
  // A last row such as "  Waiting for ..." is overwritten by the next line. A "Round 0" header
  // overwrites whatever row is last, such as the single empty row of a new log.
  if (!startsWith(last, "Waiting") && !startsWith(text, "Round 0")) rows.emplace_back();

  LogRow& row = rows.back();
  row.height = LogRowHeight;
  // Only types numbered below Waiting can be hidden; Waiting and later types always get full
  // height.
  if (entryType < number(LogType::Waiting) && !game.options.showsEntryType(entryType))
    row.height = 0;
  row.pictureShown = row.height > 0 && icon >= 1;
  row.bold = bold;
  row.color = color;
  row.entryType = entryType;
  row.icon = icon;
  row.text = std::move(text);

  const int count = static_cast<int>(rows.size());
  // With 10 rows the first visible row becomes 3, so rows 3 to 9 show. With seven or fewer rows it
  // is left unchanged.
  if (count > 7) game.log.firstVisibleRow = count - 7;
  setGameChanged(game, true);
}

}  // namespace tarmaq
