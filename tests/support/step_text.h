// Steps as the game file writes them, so that tests can state a step list plainly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/game_state.h"
#include "model/step.h"

namespace tarmaq {

inline std::vector<std::string> stepTexts(const std::vector<Step>& steps) {
  std::vector<std::string> out;
  out.reserve(steps.size());
  for (const Step& s : steps) out.push_back(formatStep(s));
  return out;
}

// The current step's text; empty when there is none.
inline std::string currentStepText(const Game& game) {
  const Step* step = game.currentStep();
  return step ? formatStep(*step) : std::string();
}

inline bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}
inline bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace tarmaq
