/*
 * Keeps the recently opened game paths in the settings store under keys "1" to MaxRecentGames,
 * newest first, and copies them into the menu entries. addRecentGame rereads the list, moves the
 * path to the front and rewrites every key; refreshRecentGames then fills the menu and clears its
 * stale flag.
 */
#include "gamefile/recent_games.h"

#include <algorithm>

#include "model/game_state.h"
#include "model/settings_store.h"

namespace tarmaq {

std::vector<std::string> recentGames(const SettingsStore& store) {
  std::vector<std::string> paths;
  for (int i = 1; i <= MaxRecentGames; ++i) {
    auto path = store.value(RecentGamesSection, std::to_string(i));
    // Empty values and repeats are skipped, so a gap between keys does not break the list.
    if (path && !path->empty() && std::find(paths.begin(), paths.end(), *path) == paths.end())
      paths.push_back(*path);
  }
  return paths;
}

void addRecentGame(SettingsStore& store, const std::string& path) {
  if (path.empty()) return;
  std::vector<std::string> paths = recentGames(store);
  // Removing the path first keeps it from appearing twice when it is reopened.
  paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
  paths.insert(paths.begin(), path);
  if (paths.size() > MaxRecentGames) paths.resize(MaxRecentGames);
  for (int i = 1; i <= MaxRecentGames; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    // Keys past the list are written blank, so older entries do not linger.
    store.setValue(RecentGamesSection, std::to_string(i), k < paths.size() ? paths[k] : "");
  }
}

void refreshRecentGames(Game& game) {
  auto& menu = game.controls.recentGameEntries;
  const std::vector<std::string> paths =
      game.services.settings ? recentGames(*game.services.settings) : std::vector<std::string>{};
  if (!paths.empty()) game.controls.recentGamesSeparatorVisible = true;
  // The menu only grows here; entries past the list keep their text.
  if (menu.size() < paths.size()) menu.resize(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) menu[i] = paths[i];
  game.controls.recentGamesStale = false;
}

}  // namespace tarmaq
