#include "log/game_log_rounds.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "model/game_state.h"

namespace tarmaq {

namespace {

bool isRoundHeader(std::string_view text) { return text.starts_with("Round"); }

// "Round 3": the header text of round 3, in a buffer of the caller's.
std::string_view headerText(std::array<char, 24>& buffer, int round) {
  constexpr std::string_view Prefix = "Round ";
  std::copy(Prefix.begin(), Prefix.end(), buffer.begin());
  const auto end =
      std::to_chars(buffer.data() + Prefix.size(), buffer.data() + buffer.size(), round).ptr;
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

// "Round 3" or "Round 0 (Pre-Race)" for round 3 or 0.
bool isHeaderOf(std::string_view text, int round) {
  std::array<char, 24> buffer{};
  const std::string_view prefix = headerText(buffer, round);
  if (!text.starts_with(prefix)) return false;
  return text.size() == prefix.size() || text[prefix.size()] == ' ';
}

// Whether a header could be the exact header of a round after `round` ("Round 12" in
// round 9): a collapse that passed it cannot be taken up again from further on, since a
// later round's collapse would stop there.
bool mayHeadLaterRound(std::string_view text, int round) {
  const std::string_view digits = text.substr(std::min<std::size_t>(6, text.size()));
  if (!text.starts_with("Round ") || digits.empty() || (digits[0] == '0' && digits.size() > 1))
    return false;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (end != digits.data() + digits.size()) return false;  // not a number alone
  return error != std::errc() || value > round;
}

bool collapsedAsHeader(const LogRow& row) { return row.icon == CollapsedIcon && row.pictureShown; }
bool hidden(const LogRow& row) { return row.height == 0 && !row.pictureShown; }

// Where a collapse may begin: after the rows the last one collapsed, while they are as it
// left them; otherwise at the top.
std::size_t collapseStart(const GameLog& log, int round) {
  const CollapsedRounds& last = log.collapsed;
  if (last.round < 0 || last.round > round || last.row >= log.rows.size()) return 0;
  std::array<char, 24> buffer{};
  if (log.rows[last.row].text != headerText(buffer, last.round)) return 0;
  if (last.row > 0) {
    const LogRow& before = log.rows[last.row - 1];
    if (!(isRoundHeader(before.text) ? collapsedAsHeader(before) : hidden(before))) return 0;
  }
  return last.row;
}

}  // namespace

void collapsePreviousRounds(Game& game) {
  auto& rows = game.log.rows;
  std::array<char, 24> buffer{};
  const std::string_view current = headerText(buffer, game.currRound);
  std::size_t i = collapseStart(game.log, game.currRound);
  game.log.collapsed = {};
  bool resumable = true;
  for (; i < rows.size(); ++i) {
    LogRow& row = rows[i];
    if (row.text == current) {
      if (resumable) game.log.collapsed = {i, game.currRound};
      break;
    }
    if (isRoundHeader(row.text)) {
      row.icon = CollapsedIcon;
      row.pictureShown = true;
      if (mayHeadLaterRound(row.text, game.currRound)) resumable = false;
    } else {
      row.height = 0;
      row.pictureShown = false;
    }
  }
}

void refreshGameLogGrid(Game& game) {
  auto& rows = game.log.rows;
  game.log.collapsed = {};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    LogRow& row = rows[i];
    if (row.entryType >= number(LogType::Waiting)) continue;  // never filtered
    if (row.icon == CollapsedIcon) {
      // A collapsed round: its rows stay as they are; the next expanded header, or the
      // current round's header (which has no icon), is processed again.
      std::size_t j = i + 1;
      while (j < rows.size() && rows[j].icon != ExpandedIcon && rows[j].icon != 0) ++j;
      i = j - 1;
      continue;
    }
    const bool shown = game.options.showsEntryType(row.entryType);
    row.height = shown ? LogRowHeight : 0;
    row.pictureShown = shown && row.icon > 0;
  }
  // Before the race the pre-race round is the current one: there is no earlier round to
  // collapse, and collapsing it would hide the line the game waits at.
  if (game.options.autoCollapse && game.currRound > 0) collapsePreviousRounds(game);
}

void expandAllRounds(Game& game) {
  game.log.collapsed = {};
  for (LogRow& row : game.log.rows) {
    row.height = LogRowHeight;
    row.pictureShown = row.icon > 0;
  }
}

bool toggleRound(Game& game, int index) {
  auto& rows = game.log.rows;
  if (index < 0 || index >= static_cast<int>(rows.size())) return false;
  LogRow& header = rows[static_cast<std::size_t>(index)];
  if (!isRoundHeader(header.text)) return false;
  if (isHeaderOf(header.text, game.currRound)) return false;
  // Collapsed or expanded is told by the header's own mark: the row below it may be
  // hidden by a category filter.
  const bool expand = header.icon == CollapsedIcon;
  game.log.collapsed = {};
  header.icon = expand ? ExpandedIcon : CollapsedIcon;
  header.pictureShown = true;
  for (std::size_t i = static_cast<std::size_t>(index) + 1;
       i < rows.size() && !isRoundHeader(rows[i].text); ++i) {
    rows[i].height = expand ? LogRowHeight : 0;
    rows[i].pictureShown = expand && rows[i].icon > 0;
  }
  game.log.firstVisibleRow = index;
  return true;
}

namespace {

// "Current Driver: " followed by exactly this name, then the end or " (".
bool opensTurnOf(std::string_view text, const std::string& name) {
  const std::string prefix = "Current Driver: " + name;
  if (text.substr(0, prefix.size()) != prefix) return false;
  return text.size() == prefix.size() || text.substr(prefix.size(), 2) == " (";
}

}  // namespace

void showLogForSelectedPlayer(Game& game) {
  const Car* car = game.car(game.controls.driverCard.car);
  if (!car) return;
  game.log.collapsed = {};
  const std::string current = "Round " + std::to_string(game.currRound);
  bool inTurn = false;
  for (LogRow& row : game.log.rows) {
    if (row.text == current) break;
    const std::string_view text = unindented(row.text);
    if (isRoundHeader(text)) {
      inTurn = false;
    } else if (text.starts_with("Current Driver:")) {
      inTurn = opensTurnOf(text, car->driverName);
    }
    if (inTurn || isRoundHeader(text)) {
      row.height = LogRowHeight;
      row.pictureShown = row.icon > 0;
    } else {
      row.height = 0;
      row.pictureShown = false;
    }
  }
}

void markRoundCollapsible(Game& game, int round) {
  for (auto it = game.log.rows.rbegin(); it != game.log.rows.rend(); ++it) {
    if (isHeaderOf(it->text, round)) {
      game.log.collapsed = {};
      it->icon = ExpandedIcon;
      it->pictureShown = it->height > 0;
      return;
    }
  }
}

}  // namespace tarmaq
