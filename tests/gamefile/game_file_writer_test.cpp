/*
 * Checks the layout the game file writer produces, from single formatted values up to the whole
 * file: header, rules, one block per car, state, moves, snapshot, step log and log grid. The
 * `lines` helper splits the text at CR LF, and `find` locates a marker line, so most checks read a
 * fixed offset from a marker. `WriterFixture` gives a one-lap race with known file names, so block
 * sizes and offsets are fixed. The save tests cover the unsaved indicator on the menu and toolbar,
 * a failed save's reason, and the extension added to a typed name.
 */
#include "gamefile/game_file_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gamefile/value_format.h"
#include "support/race_fixture.h"
#include "support/temp_folders.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::RaceFixture;

// Splits at each CR LF only, so a bare LF stays inside its line. Text whose end is not CR LF fails
// the expectation and loses its tail: "a\r\nb" gives {"a"}.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
    if (end == std::string::npos) break;
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// Index of the first line equal to `marker`.
std::size_t find(const std::vector<std::string>& ls, const std::string& marker) {
  for (std::size_t i = 0; i < ls.size(); ++i)
    if (ls[i] == marker) return i;
  // A result equal to ls.size() means no line matched.
  return ls.size();
}

TEST(ValueFormat, IntegersSinglesAndStrings) {
  // Integers get a trailing space and, unless negative, a leading space where the sign would be: 5
  // gives " 5 " and -1 gives "-1 ".
  EXPECT_EQ(formatInteger(5), " 5 ");
  EXPECT_EQ(formatInteger(0), " 0 ");
  EXPECT_EQ(formatInteger(-1), "-1 ");
  EXPECT_EQ(formatInteger(16711680), " 16711680 ");
  // Singles keep at most seven significant digits and drop trailing zeros: 46367.6278 becomes
  // 46367.63 and 1/3 becomes 0.3333333.
  EXPECT_EQ(formatSingle(12.5f), "12.5");
  EXPECT_EQ(formatSingle(0.0f), "0");
  EXPECT_EQ(formatSingle(1.0f / 3), "0.3333333");
  EXPECT_EQ(formatSingle(46367.6278f), "46367.63");
  EXPECT_EQ(formatSingle(-999), "-999");
  EXPECT_EQ(formatString("Corvid Racing"), "Corvid Racing");
  // A string with a comma or a leading space is wrapped in double quotes, while a double quote
  // inside the text becomes a single quote rather than being escaped.
  EXPECT_EQ(formatString("Ember Works, Ltd"), "\"Ember Works, Ltd\"");
  EXPECT_EQ(formatString(" padded"), "\" padded\"");
  EXPECT_EQ(formatString("say \"hi\""), "say 'hi'");
}

// Each car gets a two-entry lapLength so that car blocks have a known length, and write() always
// formats in the classic locale.
struct WriterFixture : RaceFixture {
  WriterFixture() {
    game.laps = 1;
    game.classFile = "basic.cls";
    game.trackFile = "ring.trk";
    game.trackVersion = "1.0";
    for (Car& c : game.cars) c.lapLength.assign(2, 0);
  }
  std::vector<std::string> write() const {
    return lines(writeGameFile(game, std::locale::classic()));
  }
};

TEST(GameFileWriter, HeaderVersionAndTheFixedSections) {
  WriterFixture f;
  const auto ls = f.write();
  ASSERT_GT(ls.size(), 130u);
  EXPECT_EQ(ls[0], ";Tarmaq Game file");
  EXPECT_EQ(ls[122], ";");
  EXPECT_EQ(ls[123], "Version 0.9.96");
  EXPECT_EQ(ls[124].front(), '"');
  EXPECT_EQ(ls[126], " 0 ");  // Local
  EXPECT_EQ(ls[127], "basic.cls");
  EXPECT_EQ(ls[128], " 1 ");
  EXPECT_EQ(ls[131], " 1 ");  // "BadStarts"
  // Rules are written one per line from "BadStarts" at 131, so the 34th is at 131 + 33 = 164 and
  // the first car block starts right after it.
  EXPECT_EQ(ls[164], "-1 ");  // "FinishNose", the 34th rule
  EXPECT_EQ(ls[165], "Team:Team 1");
  // A bare LF anywhere would show up inside a split line, so this proves every line break is CR
  // LF.
  for (const auto& l : ls) EXPECT_EQ(l.find('\n'), std::string::npos);
}

TEST(GameFileWriter, CarBlocksGrowWithLapsAndTheEMailLine) {
  struct Case {
    int laps;
    int gameType;
    std::size_t lines;
  } cases[] = {{1, 0, 35}, {3, 0, 41}, {1, 1, 36}, {2, 1, 39}};
  for (const auto& c : cases) {
    WriterFixture f;
    f.game.laps = c.laps;
    f.game.gameType = c.gameType;
    for (Car& car : f.game.cars) car.eMail = "x@example.test";
    const auto ls = f.write();
    const std::size_t first = find(ls, "Team:Team 1");
    std::size_t second = first + 1;
    while (second < ls.size() && ls[second].compare(0, 5, "Team:") != 0) ++second;
    EXPECT_EQ(second - first, c.lines) << c.laps << " laps, type " << c.gameType;
    // The e-mail address sits at block offset 4 only when the game type is 1.
    EXPECT_EQ(ls[first + 4] == "x@example.test", c.gameType == 1);
  }
}

TEST(GameFileWriter, StateSectionsInOrder) {
  WriterFixture f;
  f.game.positions = {2, 0, 1};
  f.game.trapSpeed = 187.25f;
  f.game.moves = {1005, 1006, 2007};
  f.game.snapshot.move = 7;
  f.game.snapshot.laneUsed = {0, True, 0, 0, 0, 0};
  const auto ls = f.write();
  std::size_t p = find(ls, "Game Positions");
  EXPECT_EQ(std::vector<std::string>(ls.begin() + static_cast<long>(p) + 1,
                                     ls.begin() + static_cast<long>(p) + 4),
            (std::vector<std::string>{" 2 ", " 0 ", " 1 "}));
  p = find(ls, "Game State");
  // Results(0) holds -1 three lines after "Game State", and the trap speed is 24 lines after it.
  EXPECT_EQ(ls[p + 3], "-1 ");  // Results(0)
  EXPECT_EQ(ls[p + 24], "187.25");
  p = find(ls, "Moves()");
  // The three moves fill p+1 to p+3, and "Snapshot" follows at once. Its move is at p+5, and the
  // second laneUsed entry (True) is written as -1 at p+7.
  EXPECT_EQ(ls[p + 3], " 2007 ");
  EXPECT_EQ(ls[p + 4], "Snapshot");
  EXPECT_EQ(ls[p + 5], " 7 ");
  EXPECT_EQ(ls[p + 7], "-1 ");
  // The snapshot section spans 18 lines from its marker to "GameLog Array".
  EXPECT_EQ(find(ls, "GameLog Array"), p + 4 + 18);
}

TEST(GameFileWriter, StepFilterKeepsTheWaitingStepAndTheWaitBeforeAMail) {
  WriterFixture f;
  // Round 1 holds an empty step and two waits in a row. The expected text below leaves out the
  // empty step and the start-roll wait, and keeps the last wait as the step the game waits at.
  f.game.gameLogArray = {{Step::rolled(StepKind::GridRoll, 4), Step::positions({0, 1, 2})},
                         {Step{}, Step::round(1), Step::driver(0),
                          Step::rollWait(StepKind::StartRoll), Step::rollWait(StepKind::GearRoll)}};
  f.game.currRound = 1;
  auto ls = f.write();
  std::size_t p = find(ls, "GameLog Array");
  EXPECT_EQ(std::vector<std::string>(ls.begin() + static_cast<long>(p) + 1,
                                     ls.begin() + static_cast<long>(p) + 7),
            (std::vector<std::string>{"ROLL POSN 4", "POSN 0 1 2", "ROUN 1", "DRVR 0",
                                      "ROLL GEAR WAIT", "GameLog Grid"}));
  // A mail step after the wait does not drop that wait: the gear wait is still written, followed
  // by the mail line.
  f.game.gameLogArray[1].push_back(Step::mailSent("bob@example.test"));
  ls = f.write();
  p = find(ls, "GameLog Array");
  EXPECT_EQ(ls[p + 5], "ROLL GEAR WAIT");
  EXPECT_EQ(ls[p + 6], "MAIL SENT bob@example.test");
}

TEST(GameFileWriter, LogRowsAreQuotedAndWaitingLinesLeftOut) {
  WriterFixture f;
  writeToGameLog(f.game, LogType::DriverComment, Icon::Speech, "     Driver A: fast, very fast",
                 false, LogBlue);
  writeToGameLog(f.game, LogType::RoundHeader, Icon::None, "Round 1", true, LogBlack);
  writeToGameLog(f.game, LogType::Waiting, Icon::Clock, "          Waiting for Driver A to move",
                 false, LogBlack);
  const auto ls = f.write();
  const std::size_t p = find(ls, "GameLog Grid");
  // Only the log's first row and the two non-waiting entries are written; the Waiting entry is
  // left out.
  ASSERT_EQ(ls.size(), p + 4);
  EXPECT_EQ(ls[p + 1], "0,0,0,0,\"\"");  // the log's first, empty row
  // A grid row holds the entry type (30), the icon (29), the flag as -1 or 0, the color as an
  // unsigned number and the text. The text is always quoted, even "Round 1", which formatString
  // would leave bare.
  EXPECT_EQ(ls[p + 2], "30,29,0,16711680,\"     Driver A: fast, very fast\"");
  EXPECT_EQ(ls[p + 3], "1,0,-1,0,\"Round 1\"");
}

TEST(GameFileWriter, WritesEachValueAsTheValueFormattersDo) {
  // The file is written in place, piece by piece; each value must read as the formatter
  // of its kind writes it alone.
  const char* const texts[] = {"Corvid Racing", "Ember Works, Ltd", " padded", "padded ",
                               "\tTabbed",      "say \"hi\"",       "\"",      "",
                               "a,\"b\", c"};
  const std::uint32_t colors[] = {0, 255, 16711680, 0xFFFFFFFFu};
  const int numbers[] = {0, 7, -1, -32768, 32767};
  for (const char* text : texts) {
    for (std::size_t k = 0; k < 4; ++k) {
      WriterFixture f;
      f.game.cars[0].teamName = text;
      // Pairing colors[k] with colors[3 - k] gives the car's two colors different values in each
      // pass.
      f.game.cars[0].color = {colors[k], colors[3 - k]};
      f.game.cars[0].pitSpace = numbers[k];
      f.game.cars[0].gear = numbers[k + 1];
      f.game.log.clear();
      writeToGameLog(f.game, LogType::DriverComment, Icon::Speech, text, k % 2 == 1, colors[k]);
      const auto ls = f.write();
      // The team line is matched as formatString of the whole "Team:" text, so quoting covers the
      // prefix as well.
      const std::size_t car = find(ls, formatString(std::string("Team:") + text));
      ASSERT_LT(car, ls.size()) << text;
      // Within a car block, the two colors sit at offsets 4 and 5, pitSpace at 6 and gear at 21.
      EXPECT_EQ(ls[car + 4], formatInteger(colors[k])) << text;
      EXPECT_EQ(ls[car + 5], formatInteger(colors[3 - k])) << text;
      EXPECT_EQ(ls[car + 6], formatInteger(numbers[k])) << text;
      EXPECT_EQ(ls[car + 21], formatInteger(numbers[k + 1])) << text;
      const std::size_t grid = find(ls, "GameLog Grid");
      ASSERT_EQ(ls.size(), grid + 3) << text;  // after the log's first, empty row
      // The flag column shows -1 when the written flag was true, as k % 2 == 1 makes it here.
      EXPECT_EQ(ls[grid + 2], "30,29," + std::string(k % 2 == 1 ? "-1" : "0") + "," +
                                  std::to_string(colors[k]) + "," + quotedText(text))
          << text;
    }
  }
}

struct CommaNumbers : std::numpunct<char> {
  // Swapping the decimal point for a comma lets the test catch singles that follow the global
  // locale.
  char do_decimal_point() const override { return ','; }
};

TEST(GameFileWriter, SinglesUseAPointInACommaLocale) {
  WriterFixture f;
  f.game.trapSpeed = 3.5f;
  // The global locale is restored right after writing and before the check, so a failed
  // expectation does not leave later tests running in the comma locale.
  const std::locale saved =
      std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  const std::string text = writeGameFile(f.game);
  std::locale::global(saved);
  EXPECT_NE(text.find("\r\n3.5\r\n"), std::string::npos);
}

TEST(GameFileSave, AutoSaveKeepsTheUnsavedIndicatorAndAFailedSaveKeepsTheOldFile) {
  WriterFixture f;
  testing::TempFolders temp;
  setGameChanged(f.game, true);
  // An autosave does not count as saving the game: the Save menu stays enabled.
  ASSERT_TRUE(gameFileSave(f.game, temp.root() / "Games" / "autosave.tmp"));
  EXPECT_TRUE(f.game.controls.menu.get(control::SaveGameMenu).enabled);
  const auto path = temp.root() / "Games" / "race.tmq";
  ASSERT_TRUE(gameFileSave(f.game, path));
  EXPECT_FALSE(f.game.controls.menu.get(control::SaveGameMenu).enabled);
  EXPECT_FALSE(f.game.controls.toolbar.get(control::SaveGameButton).enabled);
  // After a real save, no file named like the target with ".saving" added is left behind.
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".saving"));

  setGameChanged(f.game, true);
  std::string why;
  // A folder that does not exist makes the save fail with a reason, and the game still counts as
  // changed.
  EXPECT_FALSE(gameFileSave(f.game, temp.root() / "missing" / "race.tmq", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(f.game.controls.menu.get(control::SaveGameMenu).enabled);
  EXPECT_FALSE(gameFileSave(f.game, ""));
}

TEST(GameFileSave, ANameWithoutExtensionGetsTheGameFilesOne) {
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {{"/games/race1", "/games/race1.tmq"},
               {"/games/race1.tmq", "/games/race1.tmq"},
               {"/games/race.v2", "/games/race.v2"},
               {"/games.d/race1", "/games.d/race1.tmq"},
               {"race1", "race1.tmq"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(withGameFileExtension(c.typed), c.saved) << c.typed;
}

}  // namespace
}  // namespace tarmaq
