/*
 * Tests how the team files of the shipped folder and of the player's folder become the teams
 * offered for a new game. listTeamFiles merges the ".tem" files of both folders by name, and
 * enabledTeams reads the files that the "Settings\TeamFileList" entries leave switched on.
 * TeamFileSelection shows and stores one switch per listed file, while addTeam and buildTeamLists
 * change a NewGameDialog's team table and its slots. SplitFolders places the two folders under
 * separate temporary roots and keeps settings in memory.
 */
#include "setup/team_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include "model/settings_store.h"
#include "setup/new_game_dialog.h"
#include "support/paths.h"
#include "support/temp_folders.h"

namespace tarmaq {
namespace {

// An installation whose shipped teams and the player's own lie in different folders.
struct SplitFolders {
  testing::TempFolders shipped;
  testing::TempFolders user;
  // Declared after shipped and user because members are built in declaration order, so both roots
  // exist when ProgramFolders receives them.
  ProgramFolders folders{shipped.root(), user.root()};
  MemorySettings settings;

  void write(const std::filesystem::path& folder, const std::string& name,
             const std::string& text) {
    // Opened in binary mode so that the line ends of the text reach the file unchanged.
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  static std::string team(const std::string& name) {
    // One team on one line: drivers "A name" and "B name", team colour 1 and driver colours 2 and
    // 3.
    return "\"" + name + "\",\"\",\"A " + name + "\",\"\",\"B " + name + "\",\"\",1,2,3\n";
  }
};

std::vector<std::string> names(const std::vector<Team>& teams) {
  std::vector<std::string> out;
  for (const Team& t : teams) out.push_back(t.name);
  return out;
}

TEST(TeamFiles, ThePlayersFilesComeFirstAndHideShippedOnesOfTheSameName) {
  SplitFolders f;
  f.write(f.folders.shippedTeams(), "Shipped.tem", SplitFolders::team("Shipped"));
  f.write(f.folders.shippedTeams(), "Both.tem", SplitFolders::team("Shipped copy"));
  f.write(f.folders.teams(), "Both.tem", SplitFolders::team("Own copy"));
  f.write(f.folders.teams(), "Mine.tem", SplitFolders::team("Mine"));
  f.write(f.folders.teams(), "notes.txt", SplitFolders::team("Not a team file"));
  // Neither notes.txt nor Upper.TEM is listed: only names ending in exactly ".tem" count.
  f.write(f.folders.teams(), "Upper.TEM", SplitFolders::team("Not listed either"));

  std::vector<std::string> listed;
  for (const TeamFileEntry& e : listTeamFiles(f.folders)) listed.push_back(e.name);
  // Sorted by file name, with Both.tem listed once even though both folders hold it.
  EXPECT_EQ(listed, (std::vector<std::string>{"Both.tem", "Mine.tem", "Shipped.tem"}));
  // The teams follow the file order, and Both.tem gives the player's "Own copy".
  EXPECT_EQ(names(enabledTeams(f.folders, f.settings)),
            (std::vector<std::string>{"Own copy", "Mine", "Shipped"}));
}

TEST(TeamFiles, OnlyAStoredFalseSwitchesAFileOff) {
  SplitFolders f;
  f.write(f.folders.teams(), "A.tem", SplitFolders::team("A"));
  f.write(f.folders.teams(), "B.tem", SplitFolders::team("B") + SplitFolders::team("B2"));
  f.write(f.folders.teams(), "C.tem", SplitFolders::team("C"));
  // Only "False" switches a file off. "True" and a missing entry both leave it on.
  f.settings.setValue("Settings\\TeamFileList", "A.tem", "False");
  f.settings.setValue("Settings\\TeamFileList", "B.tem", "True");
  // C has no stored value: enabled. A file with two teams offers both.
  EXPECT_EQ(names(enabledTeams(f.folders, f.settings)), (std::vector<std::string>{"B", "B2", "C"}));
}

TEST(TeamFiles, TheFileListShowsAndStoresEveryFilesSelection) {
  SplitFolders f;
  // Empty files are still listed and get a switch.
  for (const char* n : {"A.tem", "B.tem", "C.tem"}) f.write(f.folders.teams(), n, "");
  f.settings.setValue("Settings\\TeamFileList", "B.tem", "False");
  TeamFileSelection s = TeamFileSelection::open(f.folders, f.settings);
  // One switch per file, in listing order, with B off because of its stored "False".
  EXPECT_EQ(s.selected, (std::vector<bool>{true, false, true}));
  s.selected = {false, true, true};
  // store writes an entry for every file, including C, which had none before.
  s.store(f.settings);
  EXPECT_EQ(f.settings.value("Settings\\TeamFileList", "A.tem"), "False");
  EXPECT_EQ(f.settings.value("Settings\\TeamFileList", "B.tem"), "True");
  EXPECT_EQ(f.settings.value("Settings\\TeamFileList", "C.tem"), "True");
}

struct NewGameTeams : SplitFolders {
  NewGameDialog d;
  NewGameTeams() {
    write(folders.teams(), "Two.tem", team("Red") + team("Blue"));
    // The table starts as Red, Blue, both from Two.tem.
    d.teams = enabledTeams(folders, settings);
    d.circuitPlaces = {20};
    d.circuits = {{"Test", "test.trk"}};
    d.slots[0].listEnabled = true;
  }
  Team edited(const std::string& name, std::uint32_t color) {
    Team t;
    t.name = name;
    t.color = color;
    t.drivers[0].name = "Driver One";
    t.drivers[1].name = "Driver Two";
    return t;
  }
};

TEST(AddTeam, ANewNameJoinsTheTableAndTheSlotChoosesIt) {
  NewGameTeams f;
  // A new name is appended at index 2 and the slot takes it with both drivers ticked, so two
  // drivers are selected.
  const int index = addTeam(f.d, f.edited("Green", 0x00FF00), 0);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(names(f.d.teams), (std::vector<std::string>{"Red", "Blue", "Green"}));
  EXPECT_EQ(f.d.slots[0].team, 2);
  EXPECT_EQ(f.d.slots[0].ticked, (std::array<bool, 2>{true, true}));
  EXPECT_EQ(f.d.selected, 2);
}

TEST(AddTeam, AnExistingNameTakesTheNewValuesWithoutASecondEntry) {
  NewGameTeams f;
  // A choice in the slot's list counts from 1 (0 leaves the slot out), so choice 2 is table entry
  // 1, "Blue".
  f.d.teamSlotChanged(0, 2);  // slot 1 holds "Blue"
  addTeam(f.d, f.edited("Blue", 0x123456), 0);
  EXPECT_EQ(names(f.d.teams), (std::vector<std::string>{"Red", "Blue"}));
  EXPECT_EQ(f.d.teams[1].color, 0x123456u);
  EXPECT_EQ(f.d.teams[1].drivers[0].name, "Driver One");
  EXPECT_EQ(f.d.slots[0].team, 1);
  EXPECT_EQ(f.d.selected, 2);  // the slot's drivers are not counted twice
}

TEST(AddTeam, ATeamAnotherSlotHoldsSendsTheEditedSlotBackToNotParticipating) {
  NewGameTeams f;
  f.d.teamSlotChanged(0, 1);  // "Red" in slot 1
  f.d.teamSlotChanged(1, 2);  // "Blue" in slot 2
  // Red is already held by slot 0, so the edited slot 1 is left out (-1) and slot 0 keeps Red.
  addTeam(f.d, f.edited("Red", 0x0000FF), 1);
  EXPECT_EQ(f.d.slots[0].team, 0);
  EXPECT_EQ(f.d.slots[1].team, -1);
}

TEST(AddTeam, DriversSharingANameStillGetTheirOwnPitSpaces) {
  NewGameTeams f;
  Team twins = f.edited("Twins", 0x00FF00);
  twins.drivers[1].name = twins.drivers[0].name;
  addTeam(f.d, twins, 0);
  f.d.teamSlotChanged(1, 1);  // "Red"
  const NewGameSetup setup = f.d.toSetup("");
  const PitAssignment pits = defaultPitAssignment(setup.teams);
  // The two drivers share a name, yet the assignment gives each of the four drivers a different
  // pit space.
  EXPECT_EQ(pits.pitSpace, (std::vector<int>{0, 5, 1, 6}));
}

TEST(BuildTeamLists, RereadsTheEnabledFilesAndEmptiesEverySlot) {
  NewGameTeams f;
  f.d.teamSlotChanged(0, 1);
  f.d.teamSlotChanged(1, 2);
  f.write(f.folders.teams(), "More.tem", SplitFolders::team("Yellow"));
  f.settings.setValue("Settings\\TeamFileList", "Two.tem", "False");
  // Two.tem is now off and More.tem is on, so the reread table holds only Yellow, nothing is
  // selected and every slot is emptied.
  buildTeamLists(f.d, f.folders, f.settings);
  EXPECT_EQ(names(f.d.teams), (std::vector<std::string>{"Yellow"}));
  EXPECT_EQ(f.d.selected, 0);
  for (const TeamSlot& s : f.d.slots) EXPECT_EQ(s.team, -1);
  EXPECT_TRUE(f.d.slots[0].listEnabled);
  EXPECT_FALSE(f.d.slots[1].listEnabled);
}

}  // namespace
}  // namespace tarmaq
