/*
 * Tests game records, the lists of race steps taken from a game's step log that leave out mail
 * steps, empty steps and waits that were later resolved. It checks that a game in memory and the
 * file it writes give the same record, hash and race identity, and which changes alter the race
 * key. It also checks how compareRecords orders two records and where they part, and how the
 * seen-games store keeps the longest record per race key for a bounded number of races. Steps are
 * written as file text and turned into steps with parseStep, so the cases read like log lines.
 */
#include "gamefile/game_record.h"

#include <gtest/gtest.h>

#include "gamefile/game_file_writer.h"
#include "gamefile/saved_game.h"
#include "gamefile/seen_games.h"
#include "model/settings_store.h"
#include "support/race_fixture.h"
#include "support/step_text.h"

namespace tarmaq {
namespace {

using Rounds = std::vector<std::vector<std::string>>;

// A step list written as the game file writes its steps.
std::vector<std::vector<Step>> steps(const Rounds& rounds) {
  // Each inner list of texts becomes one round of parsed steps.
  std::vector<std::vector<Step>> out;
  for (const auto& round : rounds) {
    out.emplace_back();
    for (const std::string& text : round) out.back().push_back(parseStep(text));
  }
  return out;
}

GameRecord record(const Rounds& rounds) { return gameRecord(steps(rounds)); }

std::vector<std::string> texts(const GameRecord& r) {
  std::vector<std::string> out;
  for (const auto& e : r.entries) out.push_back(formatStep(e.step));
  return out;
}

struct RecordGame : ::testing::Test, testing::RaceFixture {
  // Two cars with e-mail addresses and game type 1, the type whose car blocks carry the address
  // line.
  RecordGame() : RaceFixture(2) {
    game.gameType = 1;
    game.startDate = 45123.2571234;  // to the second: the file keeps fewer digits
    car(0).eMail = "alice@example.test";
    car(1).eMail = "bob@example.test";
  }
  SavedGame reread() {
    // The game is written and parsed back. A failed parse reports its damage text and returns an
    // empty SavedGame, so the remaining checks still run.
    SavedGameParse p = parseSavedGame(writeGameFile(game), Car{});
    EXPECT_TRUE(p.game) << p.damage;
    return p.game ? *p.game : SavedGame{};
  }
};

// The record of a game in memory is the record of the file it writes: mail entries,
// empty entries and resolved waits are not steps of the race.
TEST_F(RecordGame, AGameInMemoryAndTheFileItWritesHaveTheSameRecordAndIdentity) {
  game.gameLogArray =
      steps({{"", "DRVR 0", "ROLL GEAR WAIT", "MAIL SENT bob@example.test", "ROLL GEAR 4",
              "MOVE WAIT", "MOVE 12"},
             {"", "ROUN 1", "DRVR 1", "ROLL GEAR WAIT", "MAIL SENT alice@example.test"}});
  game.currRound = 1;
  game.currStep = 4;
  const GameRecord mine = gameRecord(game);
  // Dropped: the empty steps, both mail steps, and the gear and move waits resolved by "ROLL GEAR
  // 4" and "MOVE 12". The round-1 gear wait stays because nothing resolves it.
  EXPECT_EQ(texts(mine), (std::vector<std::string>{"DRVR 0", "ROLL GEAR 4", "MOVE 12", "ROUN 1",
                                                   "DRVR 1", "ROLL GEAR WAIT"}));
  // {1, 2} is the round-1 gear wait as the third record entry of that round, counted after the
  // empty step was dropped.
  EXPECT_EQ(mine.last(), (RecordStep{1, 2}));
  const SavedGame saved = reread();
  EXPECT_EQ(texts(gameRecord(saved)), texts(mine));
  EXPECT_EQ(recordHash(gameRecord(saved)), recordHash(mine));
  EXPECT_EQ(raceIdentity(saved), raceIdentity(game));
  // The race key is 16 characters long.
  EXPECT_EQ(raceKey(raceIdentity(game)).size(), 16u);
}

TEST_F(RecordGame, TheIdentityIsMoreThanTheStartDate) {
  const std::string key = raceKey(raceIdentity(game));
  // Builds a copy of the fixture's game, applies one change and reports whether its key differs
  // from `key`.
  auto differs = [&](auto change) {
    testing::RaceFixture other(2);
    other.game.gameType = 1;
    other.game.startDate = 45123.2571234;
    other.car(0).eMail = "alice@example.test";
    other.car(1).eMail = "bob@example.test";
    change(other.game);
    return raceKey(raceIdentity(other.game)) != key;
  };
  EXPECT_FALSE(differs([](Game&) {}));
  // Upper or lower case in an address or a file name is the same race.
  EXPECT_FALSE(differs([](Game& g) { g.cars[1].eMail = "Bob@Example.test"; }));
  EXPECT_TRUE(differs([](Game& g) { g.startDate += 1; }));
  EXPECT_TRUE(differs([](Game& g) { g.trackFile = "VelmontPark.trk"; }));
  EXPECT_TRUE(differs([](Game& g) { g.classFile = "Vintage.cls"; }));
  EXPECT_TRUE(differs([](Game& g) { g.laps = 3; }));
  // 1 - v swaps 0 and 1, so the rule takes its other value.
  EXPECT_TRUE(differs([](Game& g) { g.rules.values()[4] = 1 - g.rules.values()[4]; }));
  EXPECT_TRUE(differs([](Game& g) { g.cars[0].driverName = "Ana Vale"; }));
  EXPECT_TRUE(differs([](Game& g) { g.cars[1].eMail = "carol@example.test"; }));
  // Flipping the lowest bit of one color is enough to change the key.
  EXPECT_TRUE(differs([](Game& g) { g.cars[1].color[0] ^= 1u; }));
  EXPECT_TRUE(differs([](Game& g) { g.cars.pop_back(); }));
  // The race goes on: its identity does not change.
  EXPECT_FALSE(differs([](Game& g) {
    g.cars[0].tires -= 1;
    g.gameLogArray[0].push_back(Step::driver(0));
  }));
}

TEST(CompareRecords, SameLaterEarlierOrDepartingAtAStep) {
  struct Case {
    const char* what;
    Rounds mine, other;
    RecordOrder order;
    RecordStep partsAt;
    std::size_t missing;
  };
  const Rounds base = {{"DRVR 0", "ROLL GEAR 4", "MOVE 3"}, {"ROUN 1", "DRVR 1", "ROLL GEAR WAIT"}};
  // partsAt is the {round, entry} where the records first differ. A copy whose round 1 is folded
  // into round 0 parts at {1, 0}. A longer copy that differs before my end counts as Departs, not
  // Later. For an earlier wait, missing = 4 counts my entries past that wait: MOVE 3, ROUN 1, DRVR
  // 1 and the last wait.
  const std::vector<Case> cases = {
      {"same", base, base, RecordOrder::Same, {}, 0},
      {"empty", {}, {}, RecordOrder::Same, {}, 0},
      {"the wait resolved and more",
       base,
       {{"DRVR 0", "ROLL GEAR 4", "MOVE 3"}, {"ROUN 1", "DRVR 1", "ROLL GEAR 9", "MOVE 8"}},
       RecordOrder::Later,
       {},
       0},
      {"an earlier wait", base, {{"DRVR 0", "ROLL GEAR WAIT"}}, RecordOrder::Earlier, {}, 4},
      {"the wait resolved, nothing more",
       base,
       {{"DRVR 0", "ROLL GEAR 4", "MOVE 3"}, {"ROUN 1", "DRVR 1", "ROLL GEAR 9"}},
       RecordOrder::Later,
       {},
       0},
      {"another roll",
       base,
       {{"DRVR 0", "ROLL GEAR 5", "MOVE 3"}, {"ROUN 1", "DRVR 1", "ROLL GEAR WAIT"}},
       RecordOrder::Departs,
       {0, 1},
       0},
      {"another round boundary",
       base,
       {{"DRVR 0", "ROLL GEAR 4", "MOVE 3", "ROUN 1", "DRVR 1", "ROLL GEAR WAIT"}},
       RecordOrder::Departs,
       {1, 0},
       0},
      {"a longer copy that departs before my end",
       {{"DRVR 0", "ROLL GEAR 4", "MOVE 3", "DRVR 1", "ROLL GEAR WAIT"}},
       {{"DRVR 0", "ROLL GEAR 4", "MOVE 2", "DRVR 1", "ROLL GEAR 3", "MOVE 2"}},
       RecordOrder::Departs,
       {0, 2},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordComparison r = compareRecords(record(c.mine), record(c.other));
    EXPECT_EQ(r.order, c.order);
    if (c.order == RecordOrder::Departs) {
      EXPECT_EQ(r.partsAt, c.partsAt);
    }
    EXPECT_EQ(r.missing, c.missing);
  }
  // Steps are described by round and entry number.
  EXPECT_EQ(describeStep({13, 4}), "round 13 step 4");
}

TEST(SeenGames, TheLongestRecordOfEachRaceIsKeptForTheLatestGames) {
  MemorySettings store;
  const GameRecord early = record(Rounds{{"DRVR 0", "ROLL GEAR WAIT"}});
  const GameRecord later = record(Rounds{{"DRVR 0", "ROLL GEAR 3", "MOVE 2", "ROLL GEAR WAIT"}});
  const std::string key = raceKey("race");
  EXPECT_FALSE(seenBefore(store, key, early));
  rememberSeenGame(store, key, later);
  EXPECT_TRUE(seenBefore(store, key, later));
  // The later record resolved early's wait, so early's position counts as one this race has
  // already passed.
  EXPECT_TRUE(seenBefore(store, key, early));  // a position this race has passed
  // Remembering a shorter record does not replace the longer one already stored.
  rememberSeenGame(store, key, early);         // never back in time
  EXPECT_EQ(seenGame(store, key)->steps, later.size());
  const GameRecord other = record(Rounds{{"DRVR 0", "ROLL GEAR 5", "MOVE 2", "ROLL GEAR WAIT"}});
  // A record of the same length that differs in one roll is not a position that was seen.
  EXPECT_FALSE(seenBefore(store, key, other));  // as long, but another position

  // Sent records are kept apart from seen ones. Unlike seenBefore, an earlier position of a sent
  // record does not count as sent.
  EXPECT_FALSE(sentBefore(store, key, later));
  rememberSentGame(store, key, later);
  EXPECT_TRUE(sentBefore(store, key, later));
  EXPECT_FALSE(sentBefore(store, key, early));

  // MaxSeenGames new race keys push out the oldest one, `key`, while the first of the new ones is
  // kept.
  for (int i = 0; i < MaxSeenGames; ++i) rememberSeenGame(store, raceKey(std::to_string(i)), early);
  EXPECT_FALSE(seenGame(store, key));  // the oldest went
  EXPECT_TRUE(seenGame(store, raceKey("0")));
  // A damaged entry is passed over, not taken for a game.
  store.setValue(std::string(SeenGamesSection), "Game0", "garbage");
  EXPECT_FALSE(seenGame(store, "garbage"));
  EXPECT_TRUE(seenGame(store, raceKey("1")));
}

}  // namespace
}  // namespace tarmaq
