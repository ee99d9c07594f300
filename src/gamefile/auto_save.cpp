/*
 * Picks where the automatic save goes: the game's own file, unless that file is kept for a save by
 * hand or there is none; otherwise the autosave name in the games folder, which is created first
 * if it is missing.
 */
#include "gamefile/auto_save.h"

#include "gamefile/game_file_writer.h"
#include "model/folders.h"

namespace tarmaq {

void GameFollowUps::autoSave(Game& game) {
  std::filesystem::path path = game.keepGameFile ? std::string() : game.gameFileName;
  if (path.empty()) {
    if (!game.services.folders) return;
    const std::filesystem::path games = game.services.folders->games();
    std::error_code ignored;
    std::filesystem::create_directories(games, ignored);
    path = games / AutoSaveName;
  }
  gameFileSave(game, path);
}

}  // namespace tarmaq
