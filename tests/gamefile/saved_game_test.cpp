/*
 * Tests the saved-game reader against the writer: a fixture game is written, parsed back or
 * altered, and the parsed SavedGame is compared field by field or checked against the circuit.
 * parseSavedGame either returns a game or leaves the game empty and gives a one-line damage
 * reason. It fills any field it cannot read from the Car template it is given. checkSavedGame
 * checks indices and locations separately and returns an empty text when the game is valid. Cut
 * game logs are kept up to the cut and flagged rather than refused.
 */
#include "gamefile/saved_game.h"

#include <gtest/gtest.h>

#include "gamefile/game_file_writer.h"
#include "support/race_fixture.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::RaceFixture;

// Many fields are given values other than their defaults, including a team name containing a
// comma, lap arrays sized 3 and a mail step ending round 2. A field the reader dropped or shifted
// would then show up in the comparisons.
struct FileFixture : RaceFixture {
  FileFixture() {
    game.laps = 2;
    game.classFile = "basic.cls";
    game.trackFile = "ring.trk";
    game.trackVersion = "1.0";
    game.gameType = 1;
    game.startDate = 46367.5;
    car(0).teamName = "Ember Works, Ltd";
    car(1).eMail = "bob@example.test";
    car(2).clsnFlag = True;
    for (Car& c : game.cars) {
      c.lapLength.assign(3, 0);
      c.totalSpeed.assign(3, 0);
      c.avgSpeed.assign(3, 0);
    }
    car(2).avgSpeed = {0, 181.5f, 0};
    game.rules[Rule::FinishNose] = 0;
    game.currRound = 2;
    game.gameLogArray = {
        {Step::rolled(StepKind::GridRoll, 3), Step::positions({0, 1, 2})},
        {Step{}, Step::round(1), Step::driver(0), Step::rolled(StepKind::StartRoll, 12)},
        {Step{}, Step::round(2), Step::driver(1), Step::rollWait(StepKind::GearRoll),
         Step::mailSent("bob@example.test")}};
    game.moves = {1009, 1010};
    game.snapshot.move = 6;
    game.snapshot.laneUsed[1] = True;
    game.results[19] = 2;
    writeToGameLog(game, LogType::DriverComment, Icon::Speech, "     Driver B: close, very close",
                   false, LogBlue);
  }
  // An empty Car is used as the template, so any field that fails to parse takes Car's default.
  SavedGameParse parse(const std::string& text) const { return parseSavedGame(text, Car{}); }
  // Writing with the classic locale keeps the number text independent of the machine's locale.
  std::string text() const { return writeGameFile(game, std::locale::classic()); }
};

TEST(SavedGame, ColoursAreSignedOrUnsigned32BitNumbersAndOthersAreKept) {
  // The item in place of the first car's body colour: what it reads as, or the value the
  // car had before (5) when the item is no colour; the item is passed over either way.
  struct Case {
    const char* item;
    std::uint32_t color;
  } cases[] = {{"255", 255},
               {"+255", 255},
               {"0007", 7},
               {"-0", 0},
               {"-1", 0xFFFFFFFFu},
               {"4294967295", 0xFFFFFFFFu},
               {"-2147483648", 0x80000000u},
               {"4294967296", 5},
               {"-2147483649", 5},
               {"99999999999999999999", 5},
               {"-99999999999999999999", 5},
               {"12.9", 12},
               {"-1.5", 0xFFFFFFFFu},
               {"1e3", 1000},
               {"+-5", 5},
               {"--5", 5},
               {"-", 5},
               {"", 5},
               {"12x", 5},
               {"\"77\"", 77}};
  FileFixture f;
  f.car(0).color = {0x123456, 0x654321};
  const std::string text = f.text();
  // The search pattern is 13 characters long. The replace starts past the leading CR LF and covers
  // 13 - 4 = 9 characters, which replaces the spaced number while keeping both line ends.
  const std::string written = "\r\n 1193046 \r\n";  // 0x123456
  const std::size_t at = text.find(written);
  ASSERT_NE(at, std::string::npos);
  // Worked reads: "-1" and "-1.5" become 0xFFFFFFFF, "12.9" is cut to 12, and "4294967296" is out
  // of range and keeps 5. The second colour stays 0x654321 in every case, which shows exactly one
  // line was used up.
  for (const auto& c : cases) {
    Car before;
    before.color = {5, 5};
    std::string changed = text;
    changed.replace(at + 2, written.size() - 4, c.item);
    const auto parsed = parseSavedGame(changed, before);
    ASSERT_TRUE(parsed.game) << c.item << ": " << parsed.damage;
    EXPECT_EQ(parsed.game->cars[0].color[0], c.color) << c.item;
    EXPECT_EQ(parsed.game->cars[0].color[1], 0x654321u) << c.item;  // the next field in place
  }
}

// The values compared here are the fixture's own values, not defaults, so each comparison shows
// the field was actually read.
TEST(SavedGame, ReadsBackEverythingTheWriterWrote) {
  FileFixture f;
  const auto parsed = f.parse(f.text());
  ASSERT_TRUE(parsed.game) << parsed.damage;
  const SavedGame& g = *parsed.game;
  EXPECT_EQ(g.versionLine, "Version 0.9.96");
  EXPECT_NEAR(g.startDate, 46367.5, 1e-3);
  EXPECT_EQ(g.gameType, 1);
  EXPECT_EQ(g.classFile, "basic.cls");
  EXPECT_EQ(g.laps, 2);
  EXPECT_EQ(g.rules, f.game.rules);
  ASSERT_EQ(g.cars.size(), 3u);
  for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(g.cars[c], f.game.cars[c]) << c;
  EXPECT_EQ(g.positions, f.game.positions);
  EXPECT_EQ(g.results, f.game.results);
  EXPECT_EQ(g.moves, f.game.moves);
  EXPECT_EQ(g.snapshot, f.game.snapshot);
  // The mail entry is dropped: the game resumes at the step before it.
  ASSERT_EQ(g.gameLogArray.size(), 3u);
  EXPECT_EQ(stepTexts(g.gameLogArray[2]),
            (std::vector<std::string>{"ROUN 2", "DRVR 1", "ROLL GEAR WAIT"}));
  EXPECT_EQ(stepTexts(g.gameLogArray[1]),
            (std::vector<std::string>{"ROUN 1", "DRVR 0", "ROLL STRT 12"}));
  ASSERT_EQ(g.logRows.size(), f.game.log.rows.size());
  EXPECT_EQ(g.logRows.back().text, "     Driver B: close, very close");
  EXPECT_EQ(g.logRows.back().color, LogBlue);
  EXPECT_EQ(checkSavedGame(g, f.game.track), "");
}

// The parsed rounds 1 and 2 lack the leading empty step the fixture had. That step is put back so
// the second write can match the first byte for byte.
TEST(SavedGame, SavingWhatWasReadGivesTheSameFile) {
  FileFixture f;
  f.game.gameLogArray[2].pop_back();  // no mail entry, which a load drops
  const std::string first = f.text();
  const auto parsed = f.parse(first);
  ASSERT_TRUE(parsed.game);
  Game again;
  const SavedGame& g = *parsed.game;
  again.startDate = g.startDate;
  again.gameType = g.gameType;
  again.classFile = g.classFile;
  again.laps = g.laps;
  again.trackFile = g.trackFile;
  again.trackVersion = g.trackVersion;
  again.rules = g.rules;
  again.cars = g.cars;
  again.positions = g.positions;
  again.currPos = g.currPos;
  again.currCar = g.currCar;
  again.results = g.results;
  again.moves = g.moves;
  again.snapshot = g.snapshot;
  again.gameLogArray = g.gameLogArray;
  again.log.rows = g.logRows;
  again.gameLogArray[1].insert(again.gameLogArray[1].begin(), Step{});
  again.gameLogArray[2].insert(again.gameLogArray[2].begin(), Step{});
  EXPECT_EQ(writeGameFile(again, std::locale::classic()), first);
}

TEST(SavedGame, TheSlipstreamMarkIsANumberNotATruthValue) {
  // Planning marks a slipstream with 1 and the rules compare with 1; only the lane
  // flags are read as truth values.
  for (int mark : {0, 1}) {
    FileFixture f;
    f.game.snapshot.slipstream = mark;
    // Lane flag 1 is written and comes back as True, whereas the slipstream mark comes back
    // unchanged as 0 or 1.
    f.game.snapshot.laneUsed[2] = 1;
    const auto parsed = f.parse(f.text());
    ASSERT_TRUE(parsed.game) << parsed.damage;
    EXPECT_EQ(parsed.game->snapshot.slipstream, mark);
    EXPECT_EQ(parsed.game->snapshot.laneUsed[2], True);
  }
}

TEST(SavedGame, DamagedFilesAreRefusedWithAReason) {
  FileFixture f;
  const std::string good = f.text();
  // cut keeps the text up to the line end before a marker. replace changes only the first match,
  // so each key is chosen to be unique, such as the lap count of 2 next to "ring.trk".
  auto cut = [&](const std::string& marker) { return good.substr(0, good.find("\r\n" + marker)); };
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string text;
    const char* why;
  } cases[] = {
      {"", "it holds no game"},
      {cut("Game Positions"), "the running order is missing"},
      {cut("Moves()"), "the move is missing"},
      {cut("GameLog Grid"), "the game log is missing"},
      {replace("\r\n 2 \r\nring.trk", "\r\n 7 \r\nring.trk"), "its race length is not 1 to 3 laps"},
      {replace("ROLL GEAR WAIT\r\nMAIL", "\r\nMAIL"), "it has no step to resume at"},
      {cut("\r\nDriver:Driver C"), "it ends inside a car"},
  };
  for (const auto& c : cases) {
    const auto parsed = f.parse(c.text);
    EXPECT_FALSE(parsed.game) << c.why;
    EXPECT_EQ(parsed.damage, c.why);
  }
}

// Two round headers, each followed by a tire row, are appended so the cuts can land inside the
// log.
TEST(SavedGame, AFileCutInsideItsGameLogKeepsTheRowsBeforeTheCut) {
  FileFixture f;
  for (const char* header : {"Round 1", "Round 2"}) {
    writeToGameLog(f.game, LogType::RoundHeader, Icon::None, header, true, LogBlack);
    writeToGameLog(f.game, LogType::Tires, Icon::Tire, "     Driver A used a tire point!", false,
                   LogRed);
  }
  const std::string good = f.text();
  const auto whole = f.parse(good);
  ASSERT_TRUE(whole.game) << whole.damage;
  EXPECT_FALSE(whole.game->logIncomplete);
  const std::size_t rows = whole.game->logRows.size();
  // round2 points past the line end, at the start of the round-2 header row. grid points just
  // after the last "GameLog Grid" marker.
  const std::size_t round2 = good.find("\r\n1,0,-1,0,\"Round 2\"") + 2;
  const std::size_t grid = good.rfind("GameLog Grid") + 12;
  struct Case {
    const char* name;
    std::string text;
    bool incomplete;
    std::size_t rows;
  } cases[] = {
      {"whole, with a blank line after", good + "\r\n", false, rows},
      {"cut between CR and LF", good.substr(0, good.size() - 1), false, rows},
      {"cut before the last line end", good.substr(0, good.size() - 2), true, rows},
      {"cut inside the last text", good.substr(0, good.size() - 8), true, rows - 1},
      {"cut inside the last text, a line end added", good.substr(0, good.size() - 8) + "\r\n", true,
       rows - 1},
      {"cut inside the last row's numbers", good.substr(0, good.rfind("\r\n", good.size() - 3) + 6),
       true, rows - 1},
      {"cut at a line end before the last round's header", good.substr(0, round2), true, rows - 2},
      {"cut after the grid marker", good.substr(0, grid), true, 0},
  };
  // No log cut refuses the file or changes the cars or the steps; only the log rows and the flag
  // depend on the cut.
  for (const auto& c : cases) {
    const auto parsed = f.parse(c.text);
    ASSERT_TRUE(parsed.game) << c.name << ": " << parsed.damage;
    EXPECT_EQ(parsed.game->logIncomplete, c.incomplete) << c.name;
    EXPECT_EQ(parsed.game->logRows.size(), c.rows) << c.name;
    EXPECT_EQ(parsed.game->cars, whole.game->cars) << c.name;
    EXPECT_EQ(parsed.game->gameLogArray, whole.game->gameLogArray) << c.name;
  }
}

// Twenty cars are accepted. A copy of car 0 and a running-order entry for it make 21, which is
// refused with a reason.
TEST(SavedGame, MoreThanTwentyCarsAreRefused) {
  RaceFixture f(20);
  f.game.classFile = "c.cls";
  f.game.gameLogArray = {{Step::rollWait(StepKind::GridRoll)}};
  EXPECT_TRUE(parseSavedGame(writeGameFile(f.game), Car{}).game);
  f.game.cars.push_back(f.game.cars[0]);
  f.game.positions.push_back(20);
  const auto parsed = parseSavedGame(writeGameFile(f.game), Car{});
  EXPECT_FALSE(parsed.game);
  EXPECT_EQ(parsed.damage, "it holds more than 20 cars");
}

TEST(SavedGame, IndicesAndLocationsAreCheckedAgainstTheCarsAndTheTrack) {
  FileFixture f;
  const SavedGame good = *f.parse(f.text()).game;
  struct Case {
    void (*spoil)(SavedGame&);
    const char* why;
  } cases[] = {
      {[](SavedGame& g) { g.positions[1] = 0; }, "the running order is not valid"},
      {[](SavedGame& g) { g.positions[1] = 7; }, "the running order is not valid"},
      {[](SavedGame& g) { g.currPos = -2; }, "the current position is not valid"},
      {[](SavedGame& g) { g.currCar = 3; }, "the current car is not valid"},
      {[](SavedGame& g) { g.results[4] = 9; }, "the results are not valid"},
      {[](SavedGame& g) { g.results[4] = 2; }, "the results are not valid"},
      {[](SavedGame& g) { g.cars[0].location = 5030; },
       "a car stands where the circuit has no space"},
      {[](SavedGame& g) { g.moves.push_back(77); }, "the move leaves the circuit"},
  };
  // Each case spoils one field of a copy of the parsed good game, so exactly one check can fail.
  for (const auto& c : cases) {
    SavedGame g = good;
    c.spoil(g);
    EXPECT_EQ(checkSavedGame(g, f.game.track), c.why);
  }
  // During the grid rolls a location holds the car's roll.
  SavedGame grid = good;
  // With only the grid round left, a location of 17 is accepted, because during the grid rolls a
  // location holds the car's roll.
  grid.gameLogArray.resize(1);
  grid.cars[0].location = 17;
  EXPECT_EQ(checkSavedGame(grid, f.game.track), "");
}

TEST(SavedGame, ABadFieldKeepsTheTemplateValueAndShiftsNothing) {
  FileFixture f;
  std::string text = f.text();
  // Car 0's tire points (the 16th line of its block) become text.
  const std::size_t team = text.find("\"Team:Ember Works, Ltd\"");
  std::size_t at = team;
  // Each pass moves past one line end, so fifteen passes from the team line reach the 16th line of
  // the car's block.
  for (int line = 0; line < 15; ++line) at = text.find("\r\n", at) + 2;
  const std::size_t end = text.find("\r\n", at);
  text.replace(at, end - at, "lots");
  Car carTemplate;
  carTemplate.tires = 42;
  const auto parsed = parseSavedGame(text, carTemplate);
  ASSERT_TRUE(parsed.game) << parsed.damage;
  // The unreadable tire line falls back to the template's 42. The brakes on the next line still
  // match, which shows the lines after it were not shifted.
  EXPECT_EQ(parsed.game->cars[0].tires, 42);
  EXPECT_EQ(parsed.game->cars[0].brakes, f.car(0).brakes);
}

TEST(SavedGame, FileNamesAndVersions) {
  // isPlainFileName accepts names with spaces but rejects empty names, "..", and anything with a
  // slash, a backslash or a drive.
  for (const char* ok : {"Modern.cls", "ring track.trk"}) EXPECT_TRUE(isPlainFileName(ok)) << ok;
  for (const char* bad : {"", "..", "../x.trk", "a/b.cls", "C:\\x.cls", "a\\b"})
    EXPECT_FALSE(isPlainFileName(bad)) << bad;
  // versionNumbers accepts a three-digit part and fills missing parts with 0. Text it cannot read
  // gives all zeros.
  EXPECT_EQ(versionNumbers("Version 0.9.96"), (std::array<int, 3>{0, 9, 96}));
  EXPECT_EQ(versionNumbers("Version 0.9.100"), (std::array<int, 3>{0, 9, 100}));
  EXPECT_EQ(versionNumbers("Version 1"), (std::array<int, 3>{1, 0, 0}));
  EXPECT_EQ(versionNumbers("junk"), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace tarmaq
