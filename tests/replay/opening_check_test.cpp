// Opening a game: how the copy stands to the copies of its race opened here before (an
// older one, one that departs), the memory of them surviving a damaged settings file,
// and a roll made again after a reload on another gear written into the log in red.
#include "replay/opening_check.h"

#include <gtest/gtest.h>

#include "gamefile/seen_games.h"
#include "model/seeded_dice.h"
#include "support/auto_race.h"
#include "support/fakes.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"

namespace tarmaq::testing {
namespace {

// Each action is either a fired result timer or, failing that, one act of the automatic driver.
// Returns false when neither can act or 50000 actions pass before the round is reached.
bool playTo(AutoRace& race, int round) {
  for (int i = 0; i < 50000 && race.game.currRound < round; ++i)
    if (!fireArmedResultTimer(race.game) && !race.services.driver.act(race.game)) return false;
  return race.game.currRound >= round;
}

// A row matches only if both its text and its colour match.
bool logHas(const Game& game, const std::string& text, std::uint32_t color) {
  for (const LogRow& row : game.log.rows)
    if (row.text == text && row.color == color) return true;
  return false;
}

TEST(OpeningCheck, AnOlderCopyCountsItsMissingStepsAndAForkNamesItsRound) {
  AutoRace race(41, "VelmontPark.trk", "Modern.cls", 3, 1, allRules(), true);
  ASSERT_TRUE(race.built);
  ASSERT_TRUE(playTo(race, 3));
  Game early = race.game;
  ASSERT_TRUE(playTo(race, 5));
  Game late = race.game;

  // The first check stores the race in the memory; only because it ran does the second find the
  // same copy. The order of these two lines matters.
  EXPECT_EQ(checkOpenedGame(late).standing.kind, CopyStanding::Unseen);
  EXPECT_EQ(checkOpenedGame(late).standing.kind, CopyStanding::Same);
  const OpeningCheck older = checkOpenedGame(early);
  EXPECT_TRUE(older.warning.empty()) << older.warning;
  ASSERT_EQ(older.standing.kind, CopyStanding::Older);
  // More than ten steps were played between rounds 3 and 5.
  EXPECT_GT(older.standing.missing, 10u);

  // The player is asked, and may go for the newest copy.
  ScriptedFrontend frontend;
  early.services.frontend = &frontend;
  // The scripted Yes stands for going to the newest copy, which `tellOpeningCheck` reports by
  // returning true.
  frontend.answers = {Answer::Yes};
  EXPECT_TRUE(tellOpeningCheck(early, older));
  ASSERT_EQ(frontend.messages.size(), 1u);
  EXPECT_EQ(frontend.messages[0].text,
            "This is an older copy of the game: " + std::to_string(older.standing.missing) +
                " steps are missing. Open the newest copy instead?");

  // A copy in which round 2 went otherwise.
  Game forked = late;
  for (Step& s : forked.gameLogArray.at(2))
    if (s.is(StepKind::Shift)) {
      // The value always changes and never drops below 1: 1 becomes 2, and any other value goes
      // down by one, so 4 becomes 3.
      s.value = s.value == 1 ? 2 : s.value - 1;
      break;
    }
  const OpeningCheck fork = checkOpenedGame(forked);
  EXPECT_EQ(fork.standing.kind, CopyStanding::Departs);
  EXPECT_EQ(fork.standing.partsRound, 2);
  // The memory keeps the longest record: a newer copy is no fork.
  ASSERT_TRUE(playTo(race, 6));
  // This round-6 copy extends the round-5 record, so the forked copy checked above did not replace
  // that record.
  EXPECT_EQ(checkOpenedGame(race.game).standing.kind, CopyStanding::Newer);
}

TEST(OpeningCheck, AnEditedGameIsWarnedOfAndLoggedInRedOnce) {
  AutoRace race(42, "VelmontPark.trk", "Modern.cls", 2, 1, noRules(), true);
  ASSERT_TRUE(race.built);
  ASSERT_TRUE(playTo(race, 4));
  race.game.cars[0].tires += 1;
  const OpeningCheck first = checkOpenedGame(race.game);
  const std::string line = race.game.cars[0].driverName + ": tires " +
                           std::to_string(race.game.cars[0].tires) + " in the file, " +
                           std::to_string(race.game.cars[0].tires - 1) + " by the race record";
  EXPECT_EQ(first.warning, line);
  EXPECT_TRUE(logHas(race.game, line, LogRed));
  // A second check of the same edited game adds no log row, so the red line appears once.
  const std::size_t rows = race.game.log.rows.size();
  checkOpenedGame(race.game);
  EXPECT_EQ(race.game.log.rows.size(), rows);
}

TEST(OpeningCheck, ADamagedMemoryStartsAfreshAndSaysSo) {
  AutoRace race(43, "VelmontPark.trk", "Modern.cls", 2, 1, noRules(), true);
  ASSERT_TRUE(race.built);
  // A value that cannot be read as an entry damages the memory on purpose.
  race.services.settings.setValue(std::string(SeenGamesSection), "Game0", "not an entry");
  const OpeningCheck check = checkOpenedGame(race.game);
  EXPECT_TRUE(check.memoryStartedAfresh);
  EXPECT_TRUE(logHas(race.game,
                     "The memory of games opened on this computer could not be read; it was "
                     "started afresh.",
                     LogBlack));
  // After the check the memory reads cleanly again and already holds this race.
  EXPECT_FALSE(seenGamesDamaged(race.services.settings));
  EXPECT_TRUE(seenGame(race.services.settings, raceKey(raceIdentity(race.game))));
}

TEST(SeenGames, EntriesReadBackAndTheMemoryKeepsTheLatestGames) {
  MemorySettings store;
  GameRecord record;
  record.entries.push_back({{1, 0}, Step::round(1)});
  record.entries.push_back({{1, 1}, Step::driver(0)});
  // Keys "0" to MaxSeenGames+4 are stored in turn, five more than the memory keeps.
  for (int i = 0; i < MaxSeenGames + 5; ++i)
    rememberSeenGame(store, raceKey(std::to_string(i)), record);
  EXPECT_FALSE(seenGamesDamaged(store));
  EXPECT_FALSE(seenGame(store, raceKey("0")));  // the oldest went
  const auto kept = seenGame(store, raceKey(std::to_string(MaxSeenGames + 4)));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->taken, 2u);
  EXPECT_EQ(kept->rounds.size(), 2u);
  // An entry of a build that kept no rounds still reads.
  store.setValue(std::string(SeenGamesSection), "Game0", raceKey("x") + " 3 0123456789abcdef -");
  EXPECT_FALSE(seenGamesDamaged(store));
  // Each of these three variants alone must mark the memory as damaged.
  for (const char* bad :
       {" 3 0123456789abcdef - 2", " 3 0123456789abcdef - 2 ab,cd 1:2", " x 0123456789abcdef -"}) {
    store.setValue(std::string(SeenGamesSection), "Game0", raceKey("x") + bad);
    EXPECT_TRUE(seenGamesDamaged(store)) << bad;
  }
}

TEST(RolledAgain, AReloadAndAnotherGearIsLoggedInRedTheSameGearIsNot) {
  AutoRace race(44, "VelmontPark.trk", "Modern.cls", 3, 1, allRules(), true);
  ASSERT_TRUE(race.built);
  // Play stops where a gear roll waits with the die shown but not yet rolled. This is the point a
  // saved game is reloaded from.
  for (int i = 0; i < 20000; ++i) {
    Game& g = race.game;
    if (g.currRound >= 3 && g.currentStepIs(StepKind::GearRoll, RollPhase::Wait) &&
        g.controls.diePanel.visible && !g.controls.diePanel.valueVisible)
      break;
    ASSERT_TRUE(fireArmedResultTimer(g) || race.services.driver.act(g));
  }
  const Game saved = race.game;
  const Car& car = race.game.cars[static_cast<std::size_t>(race.game.currCar)];
  const int gear = car.gear;
  int other = 0;
  // The first other gear the driver card offers is chosen; the test needs at least one.
  for (int g = 1; g <= 6 && !other; ++g)
    if (g != gear && race.game.controls.driverCard.gears[static_cast<std::size_t>(g - 1)].enabled)
      other = g;
  ASSERT_NE(other, 0);
  auto roll = [](Game& g, int in) {
    selectGear(g, in);
    rollCommand(g, RollBy::Player);
    return g.controls.diePanel.valueText;
  };
  const std::string first = roll(race.game, gear);
  const std::size_t rows = race.game.log.rows.size();

  Game same = saved;
  EXPECT_EQ(roll(same, gear), first);
  // The search starts three rows before the count left by the first roll, to cover the rows that
  // the repeated roll wrote.
  for (std::size_t r = rows - 3; r < same.log.rows.size(); ++r)
    EXPECT_EQ(same.log.rows[r].text.find("rolled again"), std::string::npos);

  Game again = saved;
  // `now` may equal `first`: the red line is expected because the gear differs, whatever the die
  // shows.
  const std::string now = roll(again, other);
  EXPECT_TRUE(logHas(again,
                     car.driverName + " rolled again after reloading: first gear " +
                         std::to_string(gear) + " for " + first + ", now gear " +
                         std::to_string(other) + " for " + now,
                     LogRed));
}

}  // namespace
}  // namespace tarmaq::testing
