/*
 * Tests the recent-games list kept in a settings store, the menu built from that list, and the
 * automatic save made when a turn reaches the first car's waiting gear roll. The list and the menu
 * tests share only the settings: addRecentGame writes to the store, and refreshRecentGames copies
 * it into the game's menu controls, so a refresh is needed before the menu shows a change.
 */
#include "gamefile/recent_games.h"

#include <gtest/gtest.h>

#include <fstream>

#include "gamefile/auto_save.h"
#include "support/race_fixture.h"
#include "support/temp_folders.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

// Adding games 1 to 7 keeps only the five newest, which gives 7, 6, 5, 4, 3. Adding 5 again moves
// it to the front rather than listing it twice, so the result is 5, 7, 6, 4, 3.
TEST(RecentGames, MostRecentFirstOnceEachAtMostFive) {
  MemorySettings store;
  EXPECT_TRUE(recentGames(store).empty());
  for (int i = 1; i <= 7; ++i) addRecentGame(store, "/g/" + std::to_string(i) + ".tmq");
  addRecentGame(store, "/g/5.tmq");
  EXPECT_EQ(recentGames(store),
            (std::vector<std::string>{"/g/5.tmq", "/g/7.tmq", "/g/6.tmq", "/g/4.tmq", "/g/3.tmq"}));
}

// The entry is added to t.settings, and it only reaches the menu controls after the second
// refresh.
TEST(RecentGames, TheMenuShowsTheListAndItsSeparatorOnlyWhenThereIsOne) {
  testing::TestGame t;
  refreshRecentGames(t.game);
  EXPECT_FALSE(t.game.controls.recentGamesSeparatorVisible);
  EXPECT_TRUE(t.game.controls.recentGameEntries.empty());
  addRecentGame(t.settings, "/g/a.tmq");
  refreshRecentGames(t.game);
  EXPECT_TRUE(t.game.controls.recentGamesSeparatorVisible);
  EXPECT_EQ(t.game.controls.recentGameEntries, std::vector<std::string>{"/g/a.tmq"});
}

// The first save goes to autosave.tmp because no file name is set, and the save menu stays
// enabled. Once gameFileName is set, the next waiting gear roll writes that file and disables the
// menu.
TEST(AutoSave, SavesAtTheFirstCarsWaitingRollToTheGameOrTheAutomaticFile) {
  testing::RaceFixture f;
  testing::TempFolders temp;
  GameFollowUps follow;
  f.game.services.folders = &temp.folders();
  f.game.services.followUps = &follow;
  f.game.options.autoSave = true;
  advanceGame(f.game, Step::rollWait(StepKind::GearRoll));
  const auto autosave = temp.root() / "Games" / "autosave.tmp";
  EXPECT_TRUE(std::filesystem::exists(autosave));
  EXPECT_TRUE(f.game.controls.menu.get(control::SaveGameMenu).enabled);  // still unsaved
  f.game.gameFileName = (temp.root() / "Games" / "race.tmq").string();
  advanceGame(f.game, Step::rollWait(StepKind::GearRoll));
  EXPECT_TRUE(std::filesystem::exists(f.game.gameFileName));
  EXPECT_FALSE(f.game.controls.menu.get(control::SaveGameMenu).enabled);
}

}  // namespace
}  // namespace tarmaq
