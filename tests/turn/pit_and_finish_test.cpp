/*
 * Tests the pit stop and the end of the race through the turn controller. PitFixture puts car 0 in
 * the pits in gear 2 on round 5 of a two-lap race, takes the turn snapshot and calls afterMove, so
 * the pit stop begins in the car's own turn. The pit tests force a die value through forcedRolls,
 * call rollCommand and fire the timer that rollCommand enabled, then check the stored step texts,
 * the car's status and the die panel. The finish tests feed advanceGame leave steps and read the
 * results slots, the cars' pos values, the log rows and the podium handed to the frontend.
 */
#include <gtest/gtest.h>

#include "support/race_fixture.h"
#include "turn/pit_stop.h"
#include "turn/race_finish.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::RaceFixture;

struct PitFixture : RaceFixture {
  PitFixture() {
    game.laps = 2;
    game.currRound = 5;
    game.gameLogArray.resize(6);
    game.currStep = -1;
    car(0).status = InThePits;
    car(0).gear = 2;
    car(0).tires = 1;
    // The snapshot is taken before afterMove, so the exit move can be checked against the tires
    // the turn began with.
    takeSnapshot(game);
    game.controls.diePanel.visible = true;  // the car's own turn
    afterMove(game);
  }
};

TEST(PitStop, FreshTiresFourthGearAndTheRoll) {
  PitFixture f;
  EXPECT_EQ(f.car(0).tires, f.game.raceClass.classWear[1].tires);  // the 2-lap value
  // afterMove alone stores the shift into fourth gear and the waiting pit roll, before any die is
  // rolled.
  EXPECT_EQ(f.round(5), (std::vector<std::string>{"SHFT 4", "ROLL PITS WAIT"}));
  EXPECT_EQ(f.car(0).gear, 4);
  EXPECT_EQ(f.game.log.rows[f.game.log.rows.size() - 2].text,
            "          Driver A upshifts from gear 2 into gear 4");
}

TEST(PitStop, QuickStopLeavesAtOnceWithHalfTheRollRoundedUp) {
  struct Case {
    int roll;
    int spaces;
  } cases[] = {{1, 1}, {7, 4}, {10, 5}};
  for (const auto& c : cases) {
    PitFixture f;
    f.game.forcedRolls = {c.roll};
    rollCommand(f.game, RollBy::Player);
    // The roll is streamed so that a failing case names itself.
    ASSERT_TRUE(f.game.timers[TimerId::PitStopQuick].enabled) << c.roll;
    fireTimer(f.game, TimerId::PitStopQuick);
    EXPECT_EQ(f.game.snapshot.move, c.spaces);
    EXPECT_EQ(f.game.controls.diePanel.valueText, std::to_string(c.spaces));
    EXPECT_EQ(f.car(0).status, ExitingPits);
    EXPECT_EQ(currentStepText(f.game), "MOVE WAIT");
    // The exit move starts from the fresh tires, not the tires the turn began with.
    EXPECT_EQ(f.game.snapshot.tires, f.car(0).tires);
  }
}

TEST(PitStop, SlowStopPassesTheTurn) {
  PitFixture f;
  // A roll of 11 takes the slow path: car 0 stays InThePits and car 1 waits for its gear roll.
  f.game.forcedRolls = {11};
  rollCommand(f.game, RollBy::Player);
  ASSERT_TRUE(f.game.timers[TimerId::PitStopSlow].enabled);
  fireTimer(f.game, TimerId::PitStopSlow);
  EXPECT_EQ(f.game.currCar, 1);
  EXPECT_EQ(currentStepText(f.game), "ROLL GEAR WAIT");
  EXPECT_EQ(f.car(0).status, InThePits);
}

TEST(RaceFinish, FinishersFromTheFrontRetirementsFromTheBack) {
  RaceFixture f(4);
  advanceGame(f.game, Step::leaves(2, Finished));
  advanceGame(f.game, Step::leaves(0, RetiredCrash));
  advanceGame(f.game, Step::leaves(3, Finished));
  advanceGame(f.game, Step::leaves(1, RetiredEngine));
  // Finishers fill the results from slot 0 upward, in finishing order, while retirements fill them
  // from slot 19 downward.
  EXPECT_EQ(f.game.results[0], 2);
  EXPECT_EQ(f.game.results[1], 3);
  EXPECT_EQ(f.game.results[19], 0);
  EXPECT_EQ(f.game.results[18], 1);
  // The first finisher gets pos 999 and the second 998, and the first retirement, in slot 19, gets
  // pos -19.
  EXPECT_EQ(f.car(2).pos, 999);
  EXPECT_EQ(f.car(3).pos, 998);
  EXPECT_EQ(f.car(0).pos, -19);
  for (const Car& c : f.game.cars) EXPECT_EQ(c.location, OffTrack);
  EXPECT_EQ(f.game.controls.diePanel.valueText, "0");
  EXPECT_EQ(f.game.controls.flashRequests, 2);
  // A car leaves the race once.
  advanceGame(f.game, Step::leaves(2, RetiredCrash));
  // A second leave step for a car that has already left changes nothing: car 2 stays Finished and
  // slot 17 stays empty at -1.
  EXPECT_EQ(f.car(2).status, Finished);
  EXPECT_EQ(f.game.results[17], -1);
}

TEST(RaceFinish, PodiumIsCompletedByRetiredCarsInReverseOrderOfRetirement) {
  RaceFixture f;
  // Car 0 is the only finisher, so it takes first place; car 2 retired last and takes second, and
  // car 1 retired first and takes third.
  advanceGame(f.game, Step::leaves(1, RetiredTires));
  advanceGame(f.game, Step::leaves(0, Finished));
  advanceGame(f.game, Step::leaves(2, RetiredBlocking));
  advanceGame(f.game, Step::showResults());
  ASSERT_EQ(f.frontend.results.size(), 1u);
  const Podium& p = f.frontend.results[0];
  EXPECT_EQ(p.places, 3);
  EXPECT_EQ(p.cars, (std::array<int, 3>{0, 2, 1}));
  EXPECT_EQ(f.game.controls.standingsCaption, "Race Results");

  // A race with one car gives a podium with one place.
  RaceFixture one(1);
  advanceGame(one.game, Step::leaves(0, Finished));
  EXPECT_EQ(podium(one.game).places, 1);
  EXPECT_EQ(podium(one.game).names[0], "Driver A");
}

TEST(RaceFinish, WinnerIsAnnouncedWithTheTrophies) {
  RaceFixture f(4);
  // Icons and texts are indexed by finishing order, and the fourth finisher gets the plain
  // completion line.
  const int icons[] = {27, 33, 34, 28};
  const char* texts[] = {" has won the race!", " just took second!", " has finished third!",
                         " has completed the race!"};
  for (int c = 0; c < 4; ++c) {
    advanceGame(f.game, Step::leaves(c, Finished));
    const LogRow& row = f.game.log.rows.back();
    EXPECT_EQ(row.icon, icons[c]);
    EXPECT_EQ(row.text, "               " + f.car(c).driverName + texts[c]);
    EXPECT_EQ(row.color, LogGreen);
    EXPECT_EQ(row.entryType, 27);
  }
}

}  // namespace
}  // namespace tarmaq
