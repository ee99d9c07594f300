// The replay bar's state: where it stands, its buttons, playing; and the moment from
// which "what happened since your last turn" plays.
#include "replay/replay_session.h"

#include <gtest/gtest.h>

#include "model/game_state.h"
#include "replay/race_record.h"
#include "support/auto_race.h"

namespace tarmaq {
namespace {

Game finishedRace() {
  testing::AutoRace race(8, "PortCastellane.trk", "Vintage.cls", 4, 1, testing::allRules());
  EXPECT_TRUE(race.built);
  EXPECT_TRUE(runRace(race.game, race.services.driver).finished);
  Game game = race.game;
  game.services = {};
  return game;
}

TEST(ReplaySession, TheBarMovesByStepAndByRound) {
  const Game game = finishedRace();
  const RaceRecord record = raceRecord(game);
  ReplaySession s(game);
  EXPECT_EQ(s.bar().length, record.length());
  EXPECT_EQ(s.bar().position, record.length());
  EXPECT_FALSE(s.bar().forwardEnabled);
  EXPECT_TRUE(s.bar().backEnabled);
  EXPECT_TRUE(s.bar().stopped.empty());

  s.toStart();
  EXPECT_EQ(s.bar().where, "Before the start");
  EXPECT_FALSE(s.bar().backEnabled);
  EXPECT_EQ(s.lastStep(), nullptr);
  s.stepForward();
  EXPECT_EQ(s.bar().where, "Round 0, step 1 of " + std::to_string(record.stepCount(0)));
  // Round by round: each lands right after the round's own step.
  for (int round = 1; round < record.roundCount(); ++round) {
    s.nextRound();
    EXPECT_EQ(s.bar().position, record.countBeforeRound(round) + 1) << round;
    EXPECT_TRUE(s.lastStep()->is(StepKind::Round)) << round;
    EXPECT_EQ(s.shown().currRound, round);
  }
  s.nextRound();
  EXPECT_EQ(s.bar().position, record.length());
  // Back: to the start of the round shown, then to the round before.
  s.previousRound();
  const int last = record.roundCount() - 1;
  EXPECT_EQ(s.bar().position, record.countBeforeRound(last) + 1);
  s.previousRound();
  EXPECT_EQ(s.bar().position, record.countBeforeRound(last - 1) + 1);
  s.stepBack();
  EXPECT_EQ(s.bar().position, record.countBeforeRound(last - 1));

  // Playing goes one step a tick and stops at the end.
  s.seek(record.length() - 3);
  s.setSpeed(ReplaySpeed::Fast);
  EXPECT_LT(s.stepMs(), ReplaySession(game).stepMs());
  s.play();
  EXPECT_TRUE(s.bar().playing);
  EXPECT_TRUE(s.tick());
  EXPECT_TRUE(s.tick());
  EXPECT_FALSE(s.tick());
  EXPECT_FALSE(s.bar().playing);
  EXPECT_EQ(s.bar().position, record.length());
  s.play();
  EXPECT_FALSE(s.bar().playing);  // nothing left to play
}

TEST(ReplaySession, SinceTheLastTurnStartsJustBeforeTheCarsLastMove) {
  const Game game = finishedRace();
  const RaceRecord record = raceRecord(game);
  for (int car = 0; car < game.carCount(); ++car) {
    const auto from = lastTurnOf(game, {car});
    if (!from) continue;
    ASSERT_TRUE(record.step(*from + 1)->is(StepKind::Move)) << car;
    // The move is the car's, and it has none later.
    int active = -1;
    for (std::size_t k = 1; k <= record.length(); ++k) {
      const Step* s = record.step(k);
      if (s->is(StepKind::Driver)) active = s->value;
      if (k == *from + 1) {
        EXPECT_EQ(active, car);
      }
      if (k > *from + 1 && s->is(StepKind::Move)) {
        EXPECT_NE(active, car) << "step " << k;
      }
    }
  }
  EXPECT_FALSE(lastTurnOf(game, {}));
}

TEST(ReplaySession, ThePlayersCarsInAMailGameAreThoseOfThisAddress) {
  Game game = finishedRace();
  game.gameType = 1;
  for (std::size_t c = 0; c < game.cars.size(); ++c)
    game.cars[c].eMail = c % 2 == 0 ? "Ana@Example.test" : "bo@example.test";
  game.options.localEMail = "ana@example.test";
  EXPECT_EQ(playersCars(game), (std::vector<int>{0, 2}));
  game.options.localEMail = "nobody@example.test";
  EXPECT_TRUE(playersCars(game).empty());
}

}  // namespace
}  // namespace tarmaq
