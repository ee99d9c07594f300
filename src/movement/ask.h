// Asking the active car's player: through the front end, or the computer for its own
// cars. Without either, a question is answered No and an OK-only box OK, so a move is
// never committed that nobody agreed to.
#pragma once

#include "model/frontend.h"
#include "model/game_state.h"

namespace tarmaq {

inline Answer askPlayer(Game& game, const char* title, const std::string& text, MessageIcon icon,
                        MessageButtons buttons) {
  return askActivePlayer(game, Message{title, text, icon, buttons});
}

// A Yes, or an OK-only box that stands for one.
inline bool agreed(Answer a) { return a == Answer::Yes || a == Answer::Ok; }

}  // namespace tarmaq
