/*
 * Tests ProgramFolders::locate, which takes the executable's folder, a built-in share folder and a
 * user folder and decides where tracks, classes, teams and games are found. It also tests
 * userDataFolder, which derives the user folder from the environment. A portable layout keeps
 * everything beside the executable. An installed one takes shipped data from a share folder and
 * keeps the user's own folders under the user folder.
 */
#include "model/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_folders.h"

namespace tarmaq {
namespace {

TEST(ProgramFolders, BesideTheExecutableOrInstalledWithTheUsersOwnFolders) {
  testing::TempFolders temp;
  const auto portable =
      ProgramFolders::locate(temp.root(), "/usr/share/tarmaq", "/home/p/.local/share/tarmaq");
  // Here tracks and games alike resolve under the executable's folder.
  EXPECT_TRUE(portable.portable());
  EXPECT_EQ(portable.tracks(), temp.root() / "Tracks");
  EXPECT_EQ(portable.games(), temp.root() / "Games");

  const auto installed =
      ProgramFolders::locate(temp.root() / "Games", "/usr/share/tarmaq", temp.root() / "user");
  EXPECT_FALSE(installed.portable());
  EXPECT_EQ(installed.classes(), std::filesystem::path("/usr/share/tarmaq/Classes"));
  EXPECT_EQ(installed.shippedTeams(), std::filesystem::path("/usr/share/tarmaq/Teams"));
  EXPECT_EQ(installed.teams(), temp.root() / "user" / "Teams");
  // The user folders are only checked on disk after createUserFolders has run.
  installed.createUserFolders();
  EXPECT_TRUE(std::filesystem::is_directory(temp.root() / "user" / "Games"));
}

// An installation unpacked under another prefix: bin/tarmaq finds share/tarmaq beside it
// before the folder it was built for.
TEST(ProgramFolders, AnInstallationFindsItsDataBesideItsBinFolder) {
  testing::TempFolders temp;
  const auto prefix = temp.root() / "opt";
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "share" / "tarmaq" / "Tracks");
  // share/tarmaq exists beside bin, so it is chosen over /usr/share/tarmaq, even for Teams, which
  // was never created. Games still go to the user folder.
  const auto moved = ProgramFolders::locate(prefix / "bin", "/usr/share/tarmaq", temp.root() / "u");
  EXPECT_FALSE(moved.portable());
  EXPECT_EQ(moved.tracks(), prefix / "share" / "tarmaq" / "Tracks");
  EXPECT_EQ(moved.shippedTeams(), prefix / "share" / "tarmaq" / "Teams");
  EXPECT_EQ(moved.games(), temp.root() / "u" / "Games");
}

TEST(UserDataFolder, FollowsXdgDataHomeElseTheHomeFolder) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied into strings, because a later setenv may invalidate the pointers getenv
  // returned.
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(userDataFolder(), std::filesystem::path("/x/data/tarmaq"));
  // An empty XDG_DATA_HOME is treated as unset, so the folder falls back to HOME/.local/share.
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(userDataFolder(), std::filesystem::path("/home/p/.local/share/tarmaq"));
  // Each variable is restored, or unset if it was absent, so later tests see the original
  // environment.
  if (savedXdg)
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (savedHome)
    setenv("HOME", home.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace tarmaq
