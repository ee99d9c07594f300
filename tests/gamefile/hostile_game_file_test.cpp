// Game files made to hurt: what another player or program may put in one must end in a
// game or in a message that says what was wrong, never in undefined behaviour (the
// sanitizer build runs these too) or in a program that stops answering.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "gamefile/game_file_writer.h"
#include "gamefile/saved_game.h"
#include "model/dates.h"
#include "model/item_reader.h"
#include "model/step.h"
#include "support/file_text.h"
#include "support/shipped_game.h"
#include "support/step_text.h"
#include "turn/game_file_open.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::ShippedGame;
using testing::shippedSetup;
using testing::TestGame;

// A race of three cars waiting for the first roll of round 1, saved; `edit` changes its
// text before it is opened in a second installation.
struct SavedRace {
  ShippedGame s;
  std::filesystem::path path;
  std::string text;
  SavedRace() {
    auto setup = shippedSetup(3, 2);
    setup.grid = GridMode::Manual;
    EXPECT_TRUE(buildNewGame(s.game, setup));
    s.game.forcedRolls = {9};
    rollCommand(s.game, RollBy::Player);
    fireTimer(s.game, TimerId::NormalStart);
    path = s.temp.root() / "Games" / "race.tmq";
    EXPECT_TRUE(gameFileSave(s.game, path));
    text = testing::fileText(path);
  }
  std::filesystem::path edited(const std::string& from, const std::string& to,
                               const char* name = "edited.tmq") const {
    std::string t = text;
    const std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    t.replace(at, from.size(), to);
    return written(t, name);
  }
  std::filesystem::path written(const std::string& t, const char* name = "edited.tmq") const {
    const auto p = s.temp.root() / "Games" / name;
    std::ofstream(p, std::ios::binary) << t;
    return p;
  }
  OpenResult open(TestGame& other, const std::filesystem::path& p) const {
    s.attach(other);
    return gameFileOpen(other.game, p);
  }
};

std::string utf16(const std::string& ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    out += bigEndian ? '\0' : c;
    out += bigEndian ? c : '\0';
  }
  return out;
}

TEST(HostileGameFile, AByteOrderMarkIsNoPartOfTheGame) {
  SavedRace r;
  for (const std::string& text :
       {"\xEF\xBB\xBF" + r.text, utf16(r.text, false), utf16(r.text, true)}) {
    TestGame other;
    ASSERT_EQ(r.open(other, r.written(text)), OpenResult::Opened);
    EXPECT_TRUE(other.frontend.messages.empty()) << other.frontend.messages.front().text;
    EXPECT_EQ(other.game.cars, r.s.game.cars);
    // Saved again, it is the file without the mark.
    ASSERT_TRUE(gameFileSave(other.game, r.s.temp.root() / "Games" / "again.tmq"));
    EXPECT_EQ(testing::fileText(r.s.temp.root() / "Games" / "again.tmq"), r.text);
  }
}

TEST(DecodeText, Utf16SurrogatesAndOddBytes) {
  EXPECT_EQ(decodeText(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)), "\xF0\x9F\x98\x80");
  EXPECT_EQ(decodeText(std::string("\xFF\xFE\x00\xDE"
                                   "A",
                                   5)),
            "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(decodeText("\xEF\xBB\xBF"), "");
}

TEST(HostileGameFile, WhatIsNoGameFileSaysWhatItIs) {
  SavedRace r;
  const auto games = r.s.temp.root() / "Games";
  std::filesystem::create_directory(games / "folder.tmq");
  std::ofstream(games / "huge.tmq") << "";
  std::filesystem::resize_file(games / "huge.tmq", MaxGameFileBytes + 1);
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {{"folder.tmq", "it is a folder, not a file"},
               {"huge.tmq", "it is larger than 16 MB"}};
  for (const Case& c : cases) {
    TestGame other;
    r.s.attach(other);
    std::string reason;
    EXPECT_EQ(gameFileOpen(other.game, games / c.name, &reason), OpenResult::Unreadable);
    EXPECT_EQ(reason, c.reason);
    ASSERT_EQ(other.frontend.messages.size(), 1u);
    EXPECT_EQ(other.frontend.messages[0].title, "Game File Not Readable");
    EXPECT_EQ(other.frontend.messages[0].text, "The game file you specified:\r\n" +
                                                   (games / c.name).string() +
                                                   "\r\ncould not be read: " + c.reason + ".");
  }
  TestGame other;
  r.s.attach(other);
  std::string reason;
  EXPECT_EQ(gameFileOpen(other.game, games / "none.tmq", &reason), OpenResult::NotFound);
  EXPECT_EQ(reason, "it does not exist");
  EXPECT_EQ(gameFileOpen(other.game, r.edited("\r\nGame State\r\n", "\r\nGame Stat\r\n"), &reason),
            OpenResult::Damaged);
  EXPECT_EQ(reason, "the game state is missing");
}

// A start date far beyond any calendar once overflowed the conversion to seconds.
TEST(HostileGameFile, AStartDateBeyondTheCalendarShowsItsLastDay) {
  SavedRace r;
  const std::string numeric = "\r\n46367.5\r\n";
  for (const char* date : {"3.4e38", "-3.4e38"}) {
    TestGame other;
    ASSERT_EQ(r.open(other, r.edited(numeric, std::string("\r\n") + date + "\r\n")),
              OpenResult::Opened);
    const std::string saved = writeGameFile(other.game, std::locale::classic());
    EXPECT_NE(saved.find(date[0] == '-' ? "\"01/01/00 00:00:00\"" : "\"12/31/99 23:59:59\""),
              std::string::npos);
    EXPECT_NE(saved.find(std::string("\r\n") + (date[0] == '-' ? "-3.4e+38" : "3.4e+38")),
              std::string::npos);
  }
  for (double date : {std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300}) {
    const std::tm t = localFromDate(date);
    EXPECT_TRUE(t.tm_year + 1900 == 9999 || t.tm_year + 1900 == 100 || t.tm_year == -1) << date;
  }
  const std::tm last = localFromDate(3.4e38);
  EXPECT_EQ(last.tm_year + 1900, 9999);
  EXPECT_EQ(last.tm_mon, 11);
  EXPECT_EQ(last.tm_mday, 31);
}

TEST(ParseStep, ANumberBeyondAnIntIsNoNumber) {
  EXPECT_EQ(parseStep("ROLL PITS 7"), Step::rolled(StepKind::PitRoll, 7));
  EXPECT_EQ(parseStep("ROLL PITS 99999999999999999999"),
            Step::other("ROLL PITS 99999999999999999999"));
  EXPECT_EQ(parseStep("STAT 99999999999999999999 22").kind, StepKind::Other);
}

// A last step whose number no int holds once overflowed on every open. A roll to resume
// at must be one a die shows; other steps take such a number as none.
TEST(HostileGameFile, AStepArgumentBeyondAnyNumberResumesWithoutOverflow) {
  SavedRace r;
  struct Case {
    const char* step;
    OpenResult result;
  } cases[] = {
      {"ROLL PITS 99999999999999999999", OpenResult::Damaged},
      {"ROLL GEAR 99999999999999999999", OpenResult::Damaged},
      {"ROLL CLSN 99999999999999999999", OpenResult::Damaged},
      {"ROLL POSN 99999999999999999999", OpenResult::Damaged},
      {"ROLL STRT 21", OpenResult::Damaged},
      {"ROLL GEAR 31", OpenResult::Damaged},  // Modern's largest face is 30
      {"ROLL ENGN 0", OpenResult::Damaged},
      {"ROLL ROAD x", OpenResult::Damaged},
      {"ROLL PITS 20", OpenResult::Opened},
      {"ROLL PITS 2147483647", OpenResult::Damaged},
      {"ROLL GEAR 30", OpenResult::Opened},
      {"STAT 99999999999999999999", OpenResult::Opened},
      {"DRVR 99999999999999999999", OpenResult::Opened},
      {"SHFT 99999999999999999999", OpenResult::Opened},
      // Numbers an int holds, far beyond any car, gear, status or space.
      {"STAT 2147483647 2147483647", OpenResult::Opened},
      {"STAT 0 2147483647", OpenResult::Opened},
      {"DRVR 2147483647", OpenResult::Opened},
      {"SHFT 2147483647", OpenResult::Opened},
      {"ROUN 2147483647", OpenResult::Opened},
      {"POSN 2147483647 -2147483648 0", OpenResult::Opened},
      {"MOVE 2147483647   -2147483648", OpenResult::Opened},
  };
  for (const Case& c : cases) {
    TestGame other;
    r.s.attach(other);
    std::string reason;
    const auto file = r.edited("\r\nROLL GEAR WAIT\r\n", std::string("\r\n") + c.step + "\r\n");
    const OpenResult result = gameFileOpen(other.game, file, &reason);
    EXPECT_EQ(result, c.result) << c.step;
    if (result == OpenResult::Damaged) {
      EXPECT_EQ(reason, "the roll it waits at is on no die");
    }
    for (int fired = 0; fired < 20 && fireArmedResultTimer(other.game); ++fired) {
    }
    EXPECT_FALSE(writeGameFile(other.game).empty());
  }
}

// A file whose waiting step is the turn of a car that has finished or retired (a whole
// game pasted into another's log did it) once moved that car off the board on the roll,
// and its next save could not be opened again.
TEST(HostileGameFile, ATurnWaitingForACarThatLeftTheRaceIsDamage) {
  SavedRace r;
  const SavedGame g = *parseSavedGame(r.text, Car{}).game;
  ASSERT_TRUE(g.gameLogArray.back().back().is(StepKind::GearRoll, RollPhase::Wait));
  struct Case {
    Step waiting;
    int status;
    const char* reason;
  } cases[] = {
      {Step::rollWait(StepKind::GearRoll), Finished,
       "the car whose turn it waits at has left the race"},
      {Step::rollWait(StepKind::StartRoll), RetiredCrash,
       "the car whose turn it waits at has left the race"},
      {Step::moveWait(), Finished, "the car whose turn it waits at has left the race"},
      // Resuming at a start roll's result pause goes on to the car's roll for movement.
      {Step::rolled(StepKind::StartRoll, 13), Finished,
       "the car whose turn it waits at has left the race"},
      {Step::rolled(StepKind::PitRoll, 4), RetiredEngine,
       "the car whose turn it waits at has left the race"},
      {Step::rollWait(StepKind::GearRoll), Running, ""},
      // A damage roll of the car's move may be what took it out of the race.
      {Step::rolled(StepKind::CollisionRoll, 3), RetiredCrash, ""},
  };
  for (const Case& c : cases) {
    SavedGame broken = g;
    broken.gameLogArray.back().back() = c.waiting;
    broken.cars.at(static_cast<std::size_t>(broken.currCar)).status = c.status;
    if (c.waiting.is(StepKind::MoveWait))
      broken.moves = {broken.cars.at(static_cast<std::size_t>(broken.currCar)).location};
    EXPECT_EQ(checkRollAndMove(broken, r.s.game.raceClass), c.reason) << formatStep(c.waiting);
  }
}

// A race waiting at a grid roll in round 1 or later (a round-0 log pasted behind a race
// did it) put the car on the space its roll names (lane 0, space 16 for a 16): the game
// saved from there could not be opened again. The grid is set before round 1 begins, so
// such a file is damaged; in round 0 the grid roll goes on.
TEST(HostileGameFile, AGridRollAfterTheStartIsDamage) {
  SavedRace r;
  for (const char* step : {"ROLL POSN WAIT", "ROLL POSN 16"}) {
    TestGame other;
    std::string reason;
    r.s.attach(other);
    const auto file = r.edited("\r\nROLL GEAR WAIT\r\n", std::string("\r\n") + step + "\r\n");
    EXPECT_EQ(gameFileOpen(other.game, file, &reason), OpenResult::Damaged) << step;
    EXPECT_EQ(reason, GridRollInTheRace);
  }

  // Round 0, the last car out of the race (only a doctored file has one): the two others
  // roll, the grid is set, and what is saved then opens again.
  ShippedGame s;
  auto setup = shippedSetup(3, 2);
  setup.grid = GridMode::Roll;
  ASSERT_TRUE(buildNewGame(s.game, setup));
  Car& out = s.game.cars[2];
  out.status = RetiredCrash;
  out.location = OffTrack;
  s.game.results[0] = 2;
  const auto path = s.temp.root() / "Games" / "grid.tmq";
  ASSERT_TRUE(gameFileSave(s.game, path));
  TestGame other;
  s.attach(other);
  ASSERT_EQ(gameFileOpen(other.game, path), OpenResult::Opened);
  for (int v : {12, 5}) {
    other.game.forcedRolls = {v};
    rollCommand(other.game, RollBy::Player);
    ASSERT_TRUE(fireArmedResultTimer(other.game));
  }
  EXPECT_EQ(other.game.currRound, 1);
  EXPECT_EQ(currentStepText(other.game), "ROLL STRT WAIT");
  ASSERT_TRUE(gameFileSave(other.game, path));
  TestGame again;
  s.attach(again);
  std::string reason;
  EXPECT_EQ(gameFileOpen(again.game, path, &reason), OpenResult::Opened) << reason;
}

TEST(HostileGameFile, AMoveListLongerThanAnyMoveIsDamage) {
  SavedRace r;
  const SavedGame g = *parseSavedGame(r.text, Car{}).game;
  const long long longest = longestMove(g, r.s.game.raceClass);
  // Modern's largest face is 30; slipstreams of 3 spaces behind each of the two others.
  EXPECT_EQ(longest, 30 + 2 * 3);
  SavedGame fits = g;
  fits.moves.assign(static_cast<std::size_t>(longest) + 1, 0);
  EXPECT_EQ(checkRollAndMove(fits, r.s.game.raceClass), "");
  fits.moves.push_back(0);
  EXPECT_EQ(checkRollAndMove(fits, r.s.game.raceClass),
            "its planned move is longer than any move can be");
  // A driver who cheated in this turn (the testing dialog) may have any count.
  LogRow cheated;
  cheated.entryType = 29;
  cheated.icon = 9;
  cheated.text = "     Driver 1 has cheated!";
  fits.logRows.push_back(cheated);
  EXPECT_EQ(longestMove(fits, r.s.game.raceClass), 30 + 2 * 3 + 32767);
  EXPECT_EQ(checkRollAndMove(fits, r.s.game.raceClass), "");

  // A file of a hundred thousand planned spaces is refused before anything draws them.
  std::string many;
  for (int i = 0; i < 100000; ++i) many += " 0\r\n";
  TestGame other;
  r.s.attach(other);
  std::string reason;
  EXPECT_EQ(gameFileOpen(other.game, r.edited("Moves()\r\n", "Moves()\r\n" + many), &reason),
            OpenResult::Damaged);
  EXPECT_EQ(reason, "its planned move is longer than any move can be");
}

}  // namespace
}  // namespace tarmaq
