#include "log/driver_comment.h"

#include "model/game_log.h"
#include "model/game_state.h"

namespace tarmaq {

void addDriverComment(Game& game, const std::string& text) {
  if (text.empty()) return;
  // A new line replaces a waiting line, so the waiting line is written again after the
  // comment: the log still says whom the game waits for.
  std::string waiting;
  if (!game.log.rows.empty()) {
    const std::string& last = game.log.rows.back().text;
    const std::size_t start = last.find_first_not_of(' ');
    if (start != std::string::npos && last.compare(start, 7, "Waiting") == 0)
      waiting = last.substr(start);
  }
  writeToGameLog(game, LogType::DriverComment, Icon::Speech,
                 "     " + carName(game, game.mover()) + ": " + text, false, LogBlue);
  if (!waiting.empty())
    writeToGameLog(game, LogType::Waiting, Icon::Clock, waiting, false, LogBlack);
}

}  // namespace tarmaq
