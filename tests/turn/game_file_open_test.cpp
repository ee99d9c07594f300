/*
 * Tests starting a new game on a shipped circuit and reopening saved game files. Most cases build
 * a game with buildNewGame, advance it with forced rolls and timers, save it with gameFileSave,
 * then open it in a second TestGame attached to the first. They compare cars, snapshot, step text
 * and messages, and check that saving again writes the same bytes. Failing opens are checked for
 * their OpenResult, the message's title and text, and for leaving the current game as it was.
 * SavedAfterStart, in the second namespace block, shares the setup of a saved game just after the
 * first start roll.
 */
#include "turn/game_file_open.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "gamefile/auto_save.h"
#include "gamefile/game_file_writer.h"
#include "support/file_text.h"
#include "support/shipped_game.h"
#include "support/step_text.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::ShippedGame;
using testing::shippedSetup;
using testing::TestGame;

// Without a set grid the new game begins in round 0, waiting for driver 1's grid roll, and the log
// ends on that waiting line.
TEST(NewGame, RollsForTheGridOnAShippedCircuit) {
  ShippedGame s;
  ASSERT_TRUE(buildNewGame(s.game, shippedSetup(3, 2)));
  EXPECT_EQ(s.game.track.info.name.empty(), false);
  EXPECT_EQ(currentStepText(s.game), "ROLL POSN WAIT");
  EXPECT_EQ(s.game.log.rows.front().text, "Round 0 (Pre-Race)");
  EXPECT_EQ(s.game.log.rows.back().text,
            "          Waiting for Driver 1 to roll for grid position");
}

// A manual grid skips round 0, and round 1 starts with the first car of gridOrder.
TEST(NewGame, ASetGridStartsTheRaceAtOnce) {
  ShippedGame s;
  auto setup = shippedSetup(3, 1);
  setup.grid = GridMode::Manual;
  setup.gridOrder = {2, 0, 1};
  ASSERT_TRUE(buildNewGame(s.game, setup));
  EXPECT_EQ(s.game.currRound, 1);
  EXPECT_EQ(s.game.currCar, 2);
  EXPECT_EQ(currentStepText(s.game), "ROLL STRT WAIT");
  EXPECT_EQ(s.game.cars[2].location, s.game.track.gridLocations[1]);
  bool logged = false;
  // The manual-grid line may sit anywhere in the log, so every row is searched.
  for (const auto& row : s.game.log.rows)
    logged |= row.text == "Starting grid positions set manually";
  EXPECT_TRUE(logged);
}

// A forced 9 gives a normal start, and firing the start timer moves on to the gear roll, which is
// where the game is saved.
TEST(GameFileOpen, ResumesAtTheWaitingStepWithTheSameState) {
  ShippedGame s;
  auto setup = shippedSetup(4, 2);
  setup.grid = GridMode::Manual;
  ASSERT_TRUE(buildNewGame(s.game, setup));
  s.game.forcedRolls = {9};
  rollCommand(s.game, RollBy::Player);
  fireTimer(s.game, TimerId::NormalStart);
  ASSERT_EQ(currentStepText(s.game), "ROLL GEAR WAIT");
  const auto path = s.temp.root() / "Games" / "race.tmq";
  ASSERT_TRUE(gameFileSave(s.game, path));

  TestGame other;
  s.attach(other);
  ASSERT_EQ(gameFileOpen(other.game, path), OpenResult::Opened);
  const Game& a = s.game;
  const Game& b = other.game;
  EXPECT_EQ(b.cars, a.cars);
  EXPECT_EQ(b.positions, a.positions);
  EXPECT_EQ(b.snapshot, a.snapshot);
  EXPECT_EQ(b.rules, a.rules);
  EXPECT_EQ(b.currRound, a.currRound);
  EXPECT_EQ(currentStepText(b), "ROLL GEAR WAIT");
  EXPECT_EQ(b.pitColors, a.pitColors);
  EXPECT_EQ(b.track.info.name, a.track.info.name);
  EXPECT_EQ(b.log.rows.back().text, a.log.rows.back().text);  // the waiting line again
  // Right after opening there is nothing new to save, so the Save Game menu item is disabled.
  EXPECT_FALSE(b.controls.menu.get(control::SaveGameMenu).enabled);
  EXPECT_TRUE(other.frontend.messages.empty());
  // Saved again, the file is the same.
  const auto again = s.temp.root() / "Games" / "again.tmq";
  // Saving the loaded game again must give the same bytes, so loading keeps everything the file
  // holds.
  ASSERT_TRUE(gameFileSave(other.game, again));
  EXPECT_EQ(testing::fileText(again), testing::fileText(path));
}

// Cutting ten bytes from the end lands inside the last log row, which leaves the race state whole
// but the log short.
TEST(GameFileOpen, AFileCutInsideItsLogWarnsAndIsNotWrittenOverAutomatically) {
  ShippedGame s;
  auto setup = shippedSetup(3, 1);
  setup.grid = GridMode::Manual;
  ASSERT_TRUE(buildNewGame(s.game, setup));
  ASSERT_EQ(currentStepText(s.game), "ROLL STRT WAIT");  // the first car of round 1
  const auto games = s.temp.root() / "Games";
  const auto path = games / "race.tmq";
  ASSERT_TRUE(gameFileSave(s.game, path));
  const std::string whole = testing::fileText(path);
  const std::string cut = whole.substr(0, whole.size() - 10);  // inside the last row's text
  std::ofstream(path, std::ios::binary) << cut;

  TestGame other;
  s.attach(other);
  GameFollowUps follow;
  other.game.services.followUps = &follow;
  // Auto-save is on so that opening at the first car of a round triggers a save straight away.
  other.game.options.autoSave = true;  // resuming at the round's first car saves at once
  ASSERT_EQ(gameFileOpen(other.game, path), OpenResult::Opened);
  // The rows are the lines after the marker's, less the row cut off.
  const auto lines =
      std::count(whole.begin() + static_cast<long>(whole.rfind("GameLog Grid")), whole.end(), '\n');
  const auto rows = static_cast<std::size_t>(lines) - 2;
  ASSERT_EQ(other.frontend.messages.size(), 1u);
  EXPECT_EQ(other.frontend.messages[0].title, "Game Log Incomplete");
  EXPECT_EQ(other.frontend.messages[0].text,
            "The game log of this file is incomplete: " + std::to_string(rows) +
                " rows could be read. The race itself is complete.");
  EXPECT_EQ(other.frontend.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(currentStepText(other.game), "ROLL STRT WAIT");
  EXPECT_EQ(other.game.cars, s.game.cars);
  // The automatic save went aside; the player's file is as it was.
  EXPECT_EQ(testing::fileText(path), cut);
  EXPECT_TRUE(std::filesystem::exists(games / "autosave.tmp"));
  EXPECT_EQ(other.game.gameFileName, path.string());

  // A whole file is saved over as before.
  std::ofstream(path, std::ios::binary) << whole;
  TestGame third;
  s.attach(third);
  third.game.services.followUps = &follow;
  third.game.options.autoSave = true;
  // The leftover autosave.tmp is removed first, so its absence afterwards shows the save went to
  // the file itself.
  std::filesystem::remove(games / "autosave.tmp");
  ASSERT_EQ(gameFileOpen(third.game, path), OpenResult::Opened);
  EXPECT_TRUE(third.frontend.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(games / "autosave.tmp"));
}

TEST(GameFileOpen, AFileThatCannotBeUsedLeavesTheCurrentGameAsItWas) {
  ShippedGame s;
  ASSERT_TRUE(buildNewGame(s.game, shippedSetup(2, 1)));
  const auto before = s.game.cars;
  const auto games = s.temp.root() / "Games";
  // A file of another kind is called so, with the reader's reason on a line of its own;
  // a file that begins as a game file does is damaged.
  const struct {
    const char* text;
    const char* title;
    const char* firstLine;
  } files[] = {
      {"\x01\x02\xfe\x90 \x13,\x7f\x80\r\n\xff\x00\x12", "Not a Game File",
       "This is not a game file: "},
      {";Race notes\r\nsome notes, not a game\r\n", "Not a Game File", "This is not a game file: "},
      {"", "Not a Game File", "This is not a game file: "},
      {"Version 0.9.96\r\n", "Game File Damaged", "The game file you specified:"},
      {";Tarmaq Game file\r\n;Following is the stru", "Game File Damaged",
       "The game file you specified:"},
  };
  // Each bad file is written to the same path in turn, and every open must report Damaged.
  for (const auto& f : files) {
    std::ofstream(games / "junk.tmq", std::ios::binary) << f.text;
    EXPECT_EQ(gameFileOpen(s.game, games / "junk.tmq"), OpenResult::Damaged) << f.text;
    const Message& m = s.frontend.messages.back();
    EXPECT_EQ(m.title, f.title);
    EXPECT_EQ(m.text.rfind(f.firstLine, 0), 0u) << m.text;
    // The first letter tells the two titles apart: the not-a-game-file text has one line break,
    // and the damaged text has two.
    EXPECT_EQ(std::count(m.text.begin(), m.text.end(), '\n'), f.title[0] == 'N' ? 1 : 2) << m.text;
    EXPECT_NE(m.text.find("could not be loaded: "), std::string::npos) << m.text;
  }
  // A missing path gives NotFound and a message that names the full path.
  EXPECT_EQ(gameFileOpen(s.game, games / "none.tmq"), OpenResult::NotFound);
  EXPECT_EQ(s.frontend.messages.back().title, "Game File Not Found");
  EXPECT_EQ(s.frontend.messages.back().text,
            "The game file you specified:\r\n" + (games / "none.tmq").string() +
                "\r\ncould not be found. Please check the file location and try again");
  // None of the failed opens touched the running game, which still waits for the grid roll.
  EXPECT_EQ(s.game.cars, before);
  EXPECT_EQ(currentStepText(s.game), "ROLL POSN WAIT");
}

TEST(GameFileOpen, MissingCircuitOrFolderPartsAreRefusedBeforeTheReset) {
  ShippedGame s;
  ASSERT_TRUE(buildNewGame(s.game, shippedSetup(2, 1)));
  const auto path = s.temp.root() / "Games" / "race.tmq";
  ASSERT_TRUE(gameFileSave(s.game, path));
  std::string text = testing::fileText(path);
  // Replaces the first match of from in the saved text and writes the result to edited.tmq. The
  // match must exist, or find returns npos and replace throws.
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    const auto p = s.temp.root() / "Games" / "edited.tmq";
    std::ofstream(p, std::ios::binary) << t;
    return p;
  };
  const auto before = s.game.cars;
  // A track file that does not exist is a critical error, while a class file given with a
  // parent-folder path is treated as damage.
  EXPECT_EQ(gameFileOpen(s.game, edited("\r\nBrackwoodRing.trk\r\n", "\r\nGone.trk\r\n")),
            OpenResult::CriticalError);
  EXPECT_EQ(s.frontend.messages.back().title, "Critical Error - Track File Missing");
  EXPECT_EQ(gameFileOpen(s.game, edited("\r\nModern.cls\r\n", "\r\n../Classes/Modern.cls\r\n")),
            OpenResult::Damaged);
  EXPECT_EQ(s.game.cars, before);
}

// Versions are compared number by number, not as text. Compared as text, 0.9.100 sorts below
// 0.9.96, but here 100 beats 96 and warns, while 0.9.9 and 0.8.99 stay silent. A newer last number
// warns, and a newer first number shows an error icon.
TEST(GameFileOpen, VersionWarningsCompareNumbers) {
  struct Case {
    const char* version;
    int warnings;
    MessageIcon icon;
  } cases[] = {{"Version 0.9.96", 0, MessageIcon::None},
               {"Version 0.9.9", 0, MessageIcon::None},
               {"Version 0.8.99", 0, MessageIcon::None},
               {"Version 0.9.100", 1, MessageIcon::Warning},
               {"Version 1.0.0", 1, MessageIcon::Error}};
  ShippedGame s;
  ASSERT_TRUE(buildNewGame(s.game, shippedSetup(2, 1)));
  const auto path = s.temp.root() / "Games" / "race.tmq";
  ASSERT_TRUE(gameFileSave(s.game, path));
  const std::string text = testing::fileText(path);
  for (const auto& c : cases) {
    std::string t = text;
    // 14 is the length of the version line being replaced.
    t.replace(t.find("Version 0.9.96"), 14, c.version);
    std::ofstream(path, std::ios::binary) << t;
    TestGame other;
    s.attach(other);
    ASSERT_EQ(gameFileOpen(other.game, path), OpenResult::Opened) << c.version;
    ASSERT_EQ(static_cast<int>(other.frontend.messages.size()), c.warnings) << c.version;
    if (c.warnings) {
      EXPECT_EQ(other.frontend.messages[0].title, "Version Warning");
      EXPECT_EQ(other.frontend.messages[0].icon, c.icon);
    }
  }
}

// The game is mailed to the second driver. The opening installation has no local address matching
// any car, so it is asked once, and choice 1 picks the second driver's address. That address is
// stored in the options and the settings, and the mail entry is dropped.
TEST(GameFileOpen, EMailGameAsksForTheLocalAddressWhenNoCarIsOurs) {
  ShippedGame s;
  auto setup = shippedSetup(2, 1);
  setup.gameType = 1;
  setup.teams[0].drivers[0].eMail = "alice@example.test";
  setup.teams[0].drivers[1].eMail = "bob@example.test";
  ASSERT_TRUE(buildNewGame(s.game, setup));
  advanceGame(s.game, Step::mailSent("bob@example.test"));
  const auto path = s.temp.root() / "Games" / "mailed.tmq";
  ASSERT_TRUE(gameFileSave(s.game, path));
  TestGame bob;
  s.attach(bob);
  bob.frontend.localAddressChoice = 1;
  ASSERT_EQ(gameFileOpen(bob.game, path), OpenResult::Opened);
  ASSERT_EQ(bob.frontend.localAddressPrompts.size(), 1u);
  EXPECT_EQ(bob.game.options.localEMail, "bob@example.test");
  EXPECT_EQ(bob.settings.value("Settings", "LocalEMail"), "bob@example.test");
  EXPECT_EQ(currentStepText(bob.game), "ROLL POSN WAIT");  // the mail entry is gone
  TestGame alice;
  s.attach(alice);
  // This address differs from the first driver's only in letter case, yet no prompt appears, so
  // the match ignores case.
  alice.game.options.localEMail = "ALICE@example.test";
  ASSERT_EQ(gameFileOpen(alice.game, path), OpenResult::Opened);
  EXPECT_TRUE(alice.frontend.localAddressPrompts.empty());
}

// The game is saved during the pause after the start roll shows 9. Loading turns the start timer
// on again without applying the start a second time, and firing the timer leads to the gear roll.
TEST(GameFileOpen, AGameSavedDuringAResultPauseResumesThePause) {
  ShippedGame s;
  auto setup = shippedSetup(2, 1);
  setup.grid = GridMode::Manual;
  ASSERT_TRUE(buildNewGame(s.game, setup));
  s.game.forcedRolls = {9};
  rollCommand(s.game, RollBy::Player);
  ASSERT_EQ(currentStepText(s.game), "ROLL STRT 9");
  const auto path = s.temp.root() / "Games" / "pause.tmq";
  ASSERT_TRUE(gameFileSave(s.game, path));
  TestGame other;
  s.attach(other);
  ASSERT_EQ(gameFileOpen(other.game, path), OpenResult::Opened);
  EXPECT_EQ(currentStepText(other.game), "ROLL STRT 9");
  EXPECT_TRUE(other.game.timers[TimerId::NormalStart].enabled);
  EXPECT_EQ(other.game.cars[0].gear, 1);  // not shifted twice
  fireTimer(other.game, TimerId::NormalStart);
  EXPECT_EQ(currentStepText(other.game), "ROLL GEAR WAIT");
}

}  // namespace
}  // namespace tarmaq

namespace tarmaq {
namespace {

using testing::ShippedGame;
using testing::shippedSetup;
using testing::TestGame;

// A game on the shipped circuit with a set grid, its first car's start rolled (9, a
// normal start) and the game saved, and a second installation that loads it.
struct SavedAfterStart {
  ShippedGame s;
  TestGame other;
  std::filesystem::path path;
  // firePause decides whether the start timer fires before saving: false saves during the result
  // pause, and true saves at the gear roll. Non-fatal EXPECT checks are used because googletest's
  // fatal assertions cannot be used in a constructor.
  explicit SavedAfterStart(bool firePause) {
    auto setup = shippedSetup(3, 1);
    setup.grid = GridMode::Manual;
    EXPECT_TRUE(buildNewGame(s.game, setup));
    s.game.forcedRolls = {9};
    rollCommand(s.game, RollBy::Player);
    if (firePause) fireTimer(s.game, TimerId::NormalStart);
    path = s.temp.root() / "Games" / "start.tmq";
    EXPECT_TRUE(gameFileSave(s.game, path));
    s.attach(other);
  }
};

// Loaded during the pause, the die panel shows the same die kind and the rolled 9 as the saved
// game.
TEST(GameFileOpen, AResultPauseShowsTheEventDieWithTheRolledValue) {
  SavedAfterStart f(false);
  ASSERT_EQ(gameFileOpen(f.other.game, f.path), OpenResult::Opened);
  const DiePanel& die = f.other.game.controls.diePanel;
  EXPECT_EQ(die.dieKind, 0);
  EXPECT_EQ(die.valueText, "9");
  EXPECT_TRUE(die.valueVisible);
  EXPECT_EQ(die.dieKind, f.s.game.controls.diePanel.dieKind);
  EXPECT_EQ(die.valueText, f.s.game.controls.diePanel.valueText);
}

// In the first round only first gear may be chosen, and the loaded game must enable the gear
// buttons just as the saved one does.
TEST(GameFileOpen, TheFirstRoundOffersFirstGearOnlyAlsoAfterALoad) {
  SavedAfterStart f(true);
  ASSERT_EQ(currentStepText(f.s.game), "ROLL GEAR WAIT");
  ASSERT_EQ(f.s.game.cars[static_cast<std::size_t>(f.s.game.currCar)].gear, 1);
  ASSERT_EQ(gameFileOpen(f.other.game, f.path), OpenResult::Opened);
  for (const Game* g : {&f.s.game, &f.other.game}) {
    const auto& gears = g->controls.driverCard.gears;
    EXPECT_TRUE(gears[0].enabled);
    for (std::size_t i = 1; i < gears.size(); ++i) EXPECT_FALSE(gears[i].enabled) << i + 1;
  }
  // The loaded game rolls the first-gear die, as the one that was saved would.
  selectGear(f.other.game, 2);
  EXPECT_EQ(f.other.game.snapshot.gear, 1);
}

// With auto-collapse on, the pre-race header row is not collapsed on load, and the last row, where
// the game waits, keeps a visible height. Saving again still gives the same bytes.
TEST(GameFileOpen, ThePreRaceLogStaysOpenWhenLoadedWithAutoCollapse) {
  ShippedGame s;
  ASSERT_TRUE(buildNewGame(s.game, shippedSetup(3, 1)));  // rolling for the grid
  const auto path = s.temp.root() / "Games" / "grid.tmq";
  ASSERT_TRUE(gameFileSave(s.game, path));
  TestGame other;
  s.attach(other);
  other.game.options.autoCollapse = true;
  ASSERT_EQ(gameFileOpen(other.game, path), OpenResult::Opened);
  const auto& rows = other.game.log.rows;
  EXPECT_EQ(rows.front().text, "Round 0 (Pre-Race)");
  EXPECT_NE(rows.front().icon, 42);
  EXPECT_GT(rows.back().height, 0);  // the line the game waits at is shown
  const auto again = s.temp.root() / "Games" / "again.tmq";
  ASSERT_TRUE(gameFileSave(other.game, again));
  EXPECT_EQ(testing::fileText(again), testing::fileText(path));
}

}  // namespace
}  // namespace tarmaq
