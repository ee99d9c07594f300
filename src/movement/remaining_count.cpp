#include "movement/remaining_count.h"

#include <charconv>

#include "model/game_state.h"

namespace tarmaq {

std::optional<int> parseCount(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t first = i;
  long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    if (value > 32767) return std::nullopt;  // beyond what the label's number can hold
    ++i;
  }
  if (i == first) return std::nullopt;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return std::nullopt;
  return static_cast<int>(negative ? -value : value);
}

int remainingCount(const Game& game) {
  // The label nearly always holds one digit: read several times at every step of a move.
  const std::string& text = game.controls.diePanel.valueText;
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  return parseCount(text).value_or(0);
}

void setDieValueText(Game& game, std::string_view text) {
  if (game.controls.diePanel.valueText == text) return;
  game.controls.diePanel.valueText.assign(text);
  dieValueChanged(game);
}

void setRemainingCount(Game& game, int count) {
  // Set at every step of a move: the digits are written without building a string.
  char digits[12];
  const char* end = std::to_chars(digits, digits + sizeof digits, count).ptr;
  setDieValueText(game, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void dieValueChanged(Game& game) {
  MovePanel& panel = game.controls.movePanel;
  const int count = remainingCount(game);
  panel.stepBackEnabled = count < game.snapshot.move;
  panel.resetEnabled = panel.stepBackEnabled;
  if (game.controls.diePanel.valueText != "0") {
    panel.acceptEnabled = false;
    return;
  }
  panel.laneEnabled = {false, false, false};
  game.view.shadedSpaces.clear();  // no next spaces any more
  panel.acceptEnabled = true;
}

}  // namespace tarmaq
