/*
 * Tests TeamEditor, which edits one team with two drivers. Names are cleaned as they are set, and
 * pictures are named relative to a teams folder or copied into the player's own. Colours are
 * chosen through an AskColor callback, and saving writes to a file in the player's teams folder
 * and enables it in the settings. Each test builds its folders in temporary roots: the shipped and
 * user roots feed ProgramFolders, and a third root stands for anywhere else on disk. carPreview is
 * tested here too, scaling a car's polygons into a pixel box.
 */
#include "setup/team_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <fstream>

#include "model/race_class.h"
#include "model/settings_store.h"
#include "setup/team_list.h"
#include "support/bounded_run.h"
#include "support/temp_folders.h"

namespace tarmaq {
namespace {

// The folders member is declared after the three TempFolders, so its initializer can already use
// their roots.
struct EditorFolders {
  testing::TempFolders shipped;
  testing::TempFolders user;
  testing::TempFolders elsewhere;
  ProgramFolders folders{shipped.root(), user.root()};
  MemorySettings settings;

  // Writes the bytes to path in binary mode, first creating any missing parent folders, and
  // returns the path for the test to use.
  std::filesystem::path file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

// Opening with no team gives the placeholder texts, white 0xFFFFFF for the team and both drivers,
// and no picture.
TEST(TeamEditor, ASlotWithoutATeamOpensOnTheInitialTextsInWhite) {
  const TeamEditor e = TeamEditor::open(nullptr);
  EXPECT_EQ(e.team.name, "Team Name");
  EXPECT_EQ(e.team.drivers[0].name, "Driver Name");
  EXPECT_EQ(e.team.drivers[1].name, "Driver Name");
  EXPECT_EQ(e.team.color, 0xFFFFFFu);
  EXPECT_EQ(e.team.drivers[0].color, 0xFFFFFFu);
  EXPECT_EQ(e.team.drivers[1].color, 0xFFFFFFu);
  EXPECT_TRUE(e.team.picture.empty());
}

TEST(TeamEditor, TypedNamesCannotCarryWhatATeamFileCannotHold) {
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"Jo \"Speedy\" Lee", "Jo 'Speedy' Lee"},       {"\"", "'"}, {"Two\r\nLines", "Two  Lines"},
      {"Plain, with a comma", "Plain, with a comma"}, {"", ""},
  };
  // Double quotes become single quotes, and CR and LF each become a space, so "Two\r\nLines" keeps
  // two spaces. Commas and an empty name pass unchanged.
  for (const Case& c : cases) {
    TeamEditor e = TeamEditor::open(nullptr);
    for (TeamPart p : {TeamPart::Team, TeamPart::Driver1, TeamPart::Driver2}) {
      e.setName(p, c.typed);
      EXPECT_EQ(e.name(p), c.kept) << c.typed;
    }
    // What the editor holds is what a team file gives back.
    const auto read = parseTeamFile(formatTeam(e.team));
    ASSERT_EQ(read.size(), 1u) << c.typed;
    EXPECT_EQ(read[0].name, c.kept) << c.typed;
  }
}

TEST(TeamEditor, APictureInsideATeamsFolderIsNamedBelowIt) {
  EditorFolders f;
  TeamEditor e = TeamEditor::open(nullptr);
  const auto own = f.file(f.folders.teams() / "logos" / "mine.bmp", "own");
  const auto shipped = f.file(f.folders.shippedTeams() / "shipped.bmp", "shipped");
  ASSERT_TRUE(e.choosePicture(TeamPart::Team, own, f.folders));
  // A file under the player's teams folder is named by its path below that folder, with forward
  // slashes. A file in the shipped folder is named the same way, below that folder.
  EXPECT_EQ(e.team.picture, "logos/mine.bmp");
  ASSERT_TRUE(e.choosePicture(TeamPart::Driver2, shipped, f.folders));
  EXPECT_EQ(e.team.drivers[1].picture, "shipped.bmp");
  EXPECT_EQ(findTeamPicture(f.folders, e.team.picture), own);
}

TEST(TeamEditor, APictureFromElsewhereIsCopiedIntoThePlayersTeamsFolder) {
  EditorFolders f;
  TeamEditor e = TeamEditor::open(nullptr);
  const auto outside = f.file(f.elsewhere.root() / "photo.bmp", "new face");
  ASSERT_TRUE(e.choosePicture(TeamPart::Driver1, outside, f.folders));
  EXPECT_EQ(e.team.drivers[0].picture, "photo.bmp");
  const auto found = findTeamPicture(f.folders, "photo.bmp");
  ASSERT_TRUE(found);
  // A picture outside both folders is copied into the player's teams folder under its own file
  // name.
  EXPECT_EQ(found->parent_path(), f.folders.teams());
}

TEST(TeamEditor, ACopyNeverOverwritesAnotherPictureOfTheSameName) {
  EditorFolders f;
  f.file(f.folders.teams() / "photo.bmp", "someone else");
  f.file(f.folders.teams() / "photo-2.bmp", "a third");
  TeamEditor e = TeamEditor::open(nullptr);
  const auto outside = f.file(f.elsewhere.root() / "photo.bmp", "new face");
  ASSERT_TRUE(e.choosePicture(TeamPart::Team, outside, f.folders));
  // photo.bmp and photo-2.bmp both hold other bytes, so the copy takes the next free suffix, 3,
  // and the existing photo.bmp keeps its content.
  EXPECT_EQ(e.team.picture, "photo-3.bmp");
  std::ifstream kept(f.folders.teams() / "photo.bmp");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "someone else");
  // Choosing the same picture again reuses its copy.
  ASSERT_TRUE(e.choosePicture(TeamPart::Driver1, outside, f.folders));
  // The second choice of the same source takes photo-3.bmp again rather than a new suffix.
  EXPECT_EQ(e.team.drivers[0].picture, "photo-3.bmp");
}

TEST(TeamEditor, APipeUnderAPicturesNameIsNotTaken) {
  EditorFolders f;
  f.file(f.folders.teams() / "photo.bmp", "someone else");
  const auto pipe = f.elsewhere.root() / "photo.bmp";
  // Makes a named pipe with the same name as a picture that already exists in the player's folder.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  TeamEditor e = TeamEditor::open(nullptr);
  // Comparing it with the picture of the same name would wait for a writer forever.
  EXPECT_EQ(testing::runBounded([&] { return e.choosePicture(TeamPart::Team, pipe, f.folders); }),
            0);
  // The pipe is refused, and the team picture stays empty.
  EXPECT_FALSE(e.choosePicture(TeamPart::Team, pipe, f.folders));
  EXPECT_EQ(e.team.picture, "");
}

TEST(TeamEditor, APictureWhoseNameATeamFileCannotHoldIsUsedThroughACopy) {
  EditorFolders f;
  TeamEditor e = TeamEditor::open(nullptr);
  const auto quoted = f.file(f.folders.teams() / "the \"fast\" one.bmp", "quoted");
  ASSERT_TRUE(e.choosePicture(TeamPart::Team, quoted, f.folders));
  // The double quotes in the file name become single quotes in the stored name, and that name
  // still finds a picture after a round trip through the team file.
  EXPECT_EQ(e.team.picture, "the 'fast' one.bmp");
  const auto read = parseTeamFile(formatTeam(e.team));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_TRUE(findTeamPicture(f.folders, read[0].picture));
}

TEST(TeamEditor, APictureThatCannotBeCopiedLeavesThePictureAsItWas) {
  EditorFolders f;
  TeamEditor e = TeamEditor::open(nullptr);
  e.team.picture = "before.bmp";
  // A source that does not exist cannot be copied, so choosePicture returns false and keeps the
  // old name.
  EXPECT_FALSE(e.choosePicture(TeamPart::Team, f.elsewhere.root() / "gone.bmp", f.folders));
  EXPECT_EQ(e.team.picture, "before.bmp");
}

// A colour dialog that gives the answers in turn (nothing: cancelled) and counts asks.
struct ColorAnswers {
  // The answers are handed out in turn, and nullopt means cancel. Once the deque is empty, every
  // further ask is cancelled too.
  std::deque<std::optional<std::uint32_t>> answers;
  int asked = 0;
  int askedAgain = 0;
  AskColor ask() {
    return [this](std::uint32_t, bool again) {
      ++asked;
      // Counts only the asks whose second argument is true, that is, the repeats.
      askedAgain += again;
      auto a = answers.empty() ? std::nullopt : answers.front();
      if (!answers.empty()) answers.pop_front();
      return a;
    };
  }
};

// Driver 2 is blue. Choosing blue for driver 1 asks again with the repeat flag, so the number of
// repeats is always one less than the number of asks.
TEST(TeamEditor, TheColourDialogRepeatsWhileBothDriversHaveOneColour) {
  constexpr std::uint32_t Other = 0x0000FF;  // driver 2's colour
  struct Case {
    const char* what;
    TeamPart part;
    std::deque<std::optional<std::uint32_t>> answers;
    int asks;
    std::uint32_t color;
    bool changed;
  } cases[] = {
      {"a different colour", TeamPart::Driver1, {0x00FF00}, 1, 0x00FF00, true},
      {"the other driver's, then another", TeamPart::Driver1, {Other, 0x00FF00}, 2, 0x00FF00, true},
      // A cancelled repeat keeps the colour last chosen: the player gave up on another.
      {"the other driver's, then cancel", TeamPart::Driver1, {Other, std::nullopt}, 2, Other, true},
      {"cancel at once", TeamPart::Driver1, {std::nullopt}, 1, 0xFFFFFF, false},
      {"the team box asks once", TeamPart::Team, {Other}, 1, Other, true},
  };
  for (const Case& c : cases) {
    TeamEditor e = TeamEditor::open(nullptr);
    e.team.drivers[1].color = Other;
    ColorAnswers dialog{c.answers};
    const bool changed = e.chooseColor(c.part, dialog.ask());
    EXPECT_EQ(dialog.asked, c.asks) << c.what;
    EXPECT_EQ(dialog.askedAgain, c.asks - 1) << c.what;
    EXPECT_EQ(changed, c.changed) << c.what;
    EXPECT_EQ(e.color(c.part), c.color) << c.what;
  }
}

TEST(TeamEditor, ATeamIsSavedInThePlayersFolderAsATeamFile) {
  EditorFolders f;
  struct Case {
    std::filesystem::path chosen;
    std::optional<std::string> file;
  } cases[] = {
      {"Mine", "Mine.tem"},
      {"Mine.tem", "Mine.tem"},
      {"Mine.TEM", "Mine.tem"},
      {"Mine.txt", "Mine.txt.tem"},
      {f.elsewhere.root() / "Away.tem", "Away.tem"},
      {f.folders.shippedTeams() / "Founders.tem", "Founders.tem"},
      {"", std::nullopt},
      {".tem", std::nullopt},
  };
  for (const Case& c : cases) {
    // saveTarget always places the file in the player's teams folder, dropping any folder in the
    // chosen path. It appends .tem unless the name already ends in .tem in any letter case, and
    // writes that ending in lower case. It gives nothing for an empty name or one that is only
    // ".tem".
    const auto target = TeamEditor::saveTarget(f.folders, c.chosen);
    if (!c.file) {
      EXPECT_FALSE(target) << c.chosen;
      continue;
    }
    ASSERT_TRUE(target) << c.chosen;
    EXPECT_EQ(*target, f.folders.teams() / *c.file) << c.chosen;
  }
  EXPECT_EQ(TeamEditor::saveFolder(f.folders), f.folders.teams());
}

TEST(TeamEditor, ASavedTeamIsOfferedAtOnceEvenUnderANameOnceSwitchedOff) {
  EditorFolders f;
  // With the teams folder removed, save has to create it. Switching Mine.tem off beforehand checks
  // that saving enables it again.
  std::filesystem::remove_all(f.folders.teams());  // a player who never saved a team
  setTeamFileEnabled(f.settings, "Mine.tem", false);
  TeamEditor e = TeamEditor::open(nullptr);
  e.setName(TeamPart::Team, "My \"Own\" Team");
  e.team.color = 0x80000000u;  // a colour with the top bit set survives the round trip
  const auto target = TeamEditor::saveTarget(f.folders, "Mine");
  ASSERT_TRUE(target);
  ASSERT_TRUE(e.save(*target, f.settings));
  // enabledTeams must read the saved file back as equal to the edited team, with the quotes in the
  // name already single.
  const auto teams = enabledTeams(f.folders, f.settings);
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams[0], e.team);
  EXPECT_EQ(teams[0].name, "My 'Own' Team");
}

TEST(TeamEditor, AFileThatCannotBeWrittenIsReported) {
  EditorFolders f;
  // A plain file stands where a folder would have to be, so writing below it fails, and the failed
  // save adds no TeamFileList entry.
  const auto blocker = f.file(f.user.root() / "blocker", "a file, not a folder");
  EXPECT_FALSE(TeamEditor::open(nullptr).save(blocker / "Mine.tem", f.settings));
  EXPECT_FALSE(f.settings.value("Settings\\TeamFileList", "Mine.tem"));
}

TEST(CarPreview, PolygonsAreScaledAboutTheCentreInTheTeamsColours) {
  std::vector<Polygon> shape = {
      {1, {{-1.0f, -0.5f}, {1.0f, -0.5f}, {1.0f, 0.5f}}},
      {2, {{0.5f, 1.0f}}},
      {0x123456, {{0.0f, 0.0f}}},
  };
  // Polygon colour 1 takes the first colour given, colour 2 takes the second, and any other colour
  // is kept. In the 130 by 64 box the centre is (65, 32), and x scales by 50 and y by 25 per unit.
  // So (-1, -0.5) maps to (15, 19.5), drawn as (15, 20), and (0.5, 1.0) maps to (90, 57).
  const auto p = carPreview(shape, 0xAA0000, 0x00BB00, 130, 64);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].fill, 0xAA0000u);
  EXPECT_EQ(p[1].fill, 0x00BB00u);
  EXPECT_EQ(p[2].fill, 0x123456u);
  EXPECT_EQ(p[0].points, (std::vector<PixelPoint>{{15, 20}, {115, 20}, {115, 45}}));
  EXPECT_EQ(p[1].points, (std::vector<PixelPoint>{{90, 57}}));
  EXPECT_EQ(p[2].points, (std::vector<PixelPoint>{{65, 32}}));
}

}  // namespace
}  // namespace tarmaq
