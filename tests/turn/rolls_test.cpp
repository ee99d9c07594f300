/*
 * Tests the die rolls of a turn: the gear choice before the movement roll, rollCommand and the
 * steps it stores, the die animation, the RollHook, the overshoot warning, and the collision and
 * engine damage rolls with their result pauses. RollFixture leaves car 0 in gear 6 in round 2,
 * waiting for its movement roll. CollisionFixture flags car 0 and car 1 for a collision, so
 * afterMove leaves car 1 waiting for its collision roll. Each test forces die values with
 * forcedRolls, calls selectGear, rollCommand or moveOnCommand, and reads the round's step texts,
 * the snapshot, the panels and the timers. fireTimer then runs the step that the timer would
 * continue with.
 */
#include "turn/rolls.h"

#include <gtest/gtest.h>

#include "gamefile/game_file_writer.h"
#include "model/random_source.h"
#include "support/race_fixture.h"
#include "support/step_text.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::RaceFixture;

// A race in round 2 whose first car waits for its movement roll.
struct RollFixture : RaceFixture {
  RollFixture() {
    game.currRound = 2;
    game.gameLogArray.resize(3);
    // With currStep at -1 the driver step lands at index 0 of round 2, so the waiting gear roll is
    // entry 1.
    game.currStep = -1;
    car(0).gear = 6;
    car(0).lap = 1;
    advanceGame(game, Step::driver(0));
    // The gear roll must be waiting here, because selectGear and rollCommand only act on a waiting
    // movement roll.
    advanceGame(game, Step::rollWait(StepKind::GearRoll));
  }
  std::string step() const { return currentStepText(game); }
};

TEST(SelectGear, PreviewsWhatSkippingGearsWillCost) {
  RollFixture f;
  // c is a copy taken before any selection, so each preview below is measured against the car's
  // state before the turn.
  const Car c = f.car(0);
  // Selecting only writes the snapshot and not the car. Going from 6 to 4 skips one gear and costs
  // one fuel point; going to 3 also costs a brake point; going back to 6 costs nothing, because
  // each preview starts again from the car.
  selectGear(f.game, 4);
  EXPECT_EQ(f.game.snapshot.gear, 4);
  EXPECT_EQ(f.game.snapshot.fuel, c.fuel - 1);
  EXPECT_EQ(f.game.snapshot.brakes, c.brakes);
  selectGear(f.game, 3);
  EXPECT_EQ(f.game.snapshot.fuel, c.fuel - 1);
  EXPECT_EQ(f.game.snapshot.brakes, c.brakes - 1);
  selectGear(f.game, 6);
  EXPECT_EQ(f.game.snapshot.fuel, c.fuel);
  EXPECT_EQ(f.game.snapshot.brakes, c.brakes);
  // The gear buttons are indexed from zero, so gear 6 is gears[5].
  EXPECT_TRUE(f.game.controls.driverCard.gears[5].selected);
}

TEST(SelectGear, IgnoredOutsideTheMovementRoll) {
  RollFixture f;
  // Gear 9 is not a gear, so the selection is dropped and the snapshot keeps gear 6.
  selectGear(f.game, 9);
  EXPECT_EQ(f.game.snapshot.gear, 6);
  f.game.controls.diePanel.visible = false;
  selectGear(f.game, 5);
  EXPECT_EQ(f.game.snapshot.gear, 6);
  f.game.controls.diePanel.visible = true;
  f.game.currRound = 1;  // the start round has no gear choice
  selectGear(f.game, 5);
  EXPECT_EQ(f.game.snapshot.gear, 6);
}

TEST(RollCommand, ShiftsRollsAndStartsTheMove) {
  RollFixture f;
  selectGear(f.game, 4);
  f.game.forcedRolls = {9};
  rollCommand(f.game, RollBy::Player);
  // Entry 0 of round 2 is the driver step from the fixture.
  const auto& r = f.round(2);
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r[1], "WEAR FUEL");  // the skipped gear's wear takes the waiting entry's place
  EXPECT_EQ(r[2], "SHFT 4");
  EXPECT_EQ(r[3], "ROLL GEAR 9");
  EXPECT_EQ(r.back(), "MOVE WAIT");
  EXPECT_EQ(f.game.snapshot.move, 9);
  EXPECT_TRUE(f.game.controls.movePanel.visible);
  EXPECT_EQ(f.game.controls.diePanel.valueText, "9");
  // Only a range of frame counts is checked, not an exact number.
  EXPECT_GE(f.frontend.dieFrames.size(), 15u);
  EXPECT_LE(f.frontend.dieFrames.size(), 40u);
}

TEST(RollCommand, AnAnimationNobodySeesTakesItsDrawsAndRollsTheSame) {
  // The faces of frames that are not shown are not worked out, but their draws are
  // made: the roll and every draw after it are those of an animation that is shown.
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    // Both games draw from the same seed, so any difference in their values comes from the
    // animation setting alone.
    SeededRandom shownDice(seed), unshownDice(seed);
    RollFixture shown, unshown;
    shown.game.services.random = &shownDice;
    unshown.game.services.random = &unshownDice;
    unshown.game.options.showDieAnim = false;
    rollCommand(shown.game, RollBy::Player);
    rollCommand(unshown.game, RollBy::Player);
    ASSERT_FALSE(shown.frontend.dieFrames.empty());
    EXPECT_TRUE(unshown.frontend.dieFrames.empty());
    EXPECT_EQ(std::to_string(shown.frontend.dieFrames.back().second),
              shown.game.controls.diePanel.valueText);
    EXPECT_EQ(unshown.game.controls.diePanel.valueText, shown.game.controls.diePanel.valueText)
        << seed;
    // The next draw is the same in both games only if both used the same number of draws for the
    // roll.
    EXPECT_EQ(unshownDice.uniform(), shownDice.uniform()) << seed;
  }
}

TEST(RollCommand, TheRollHookSeesTheDiceAndDecidesTheValue) {
  struct Hook final : RollHook {
    std::vector<std::pair<int, int>> seen;  // die kind, value given
    // The hook gets the die kind and the forced value, and what it returns replaces the roll in
    // the stored step, the snapshot and the die panel.
    int roll(const Game&, int dieKind, int value) override {
      seen.emplace_back(dieKind, value);
      return 7;
    }
  } hook;
  RollFixture f;
  f.game.services.rolls = &hook;
  selectGear(f.game, 4);
  f.game.forcedRolls = {9};
  rollCommand(f.game, RollBy::Player);
  // After selectGear(4) the hook is passed die kind 4, together with the forced 9.
  EXPECT_EQ(hook.seen, (std::vector<std::pair<int, int>>{{4, 9}}));
  EXPECT_EQ(f.round(2)[3], "ROLL GEAR 7");
  EXPECT_EQ(f.game.snapshot.move, 7);
  EXPECT_EQ(f.game.controls.diePanel.valueText, "7");
}

TEST(RollCommand, IgnoredWhenNoRollIsAwaited) {
  RollFixture f;
  // The second forced value, 3, must stay unused if the second command is ignored.
  f.game.forcedRolls = {9, 3};
  rollCommand(f.game, RollBy::Player);
  ASSERT_EQ(f.step(), "MOVE WAIT");
  // Space during the move, after looking at another car's card, must not reroll.
  f.game.controls.diePanel.valueVisible = false;
  rollCommand(f.game, RollBy::Player);
  EXPECT_EQ(f.step(), "MOVE WAIT");
  EXPECT_EQ(f.game.snapshot.move, 9);

  RollFixture hidden;
  hidden.game.controls.diePanel.visible = false;
  // With the die panel hidden the roll is not made, and the gear roll still waits.
  rollCommand(hidden.game, RollBy::Player);
  EXPECT_EQ(hidden.step(), "ROLL GEAR WAIT");
  hidden.game.controls.diePanel.visible = true;
  // With the die value showing as well, the command is still ignored and the gear roll keeps
  // waiting.
  hidden.game.controls.diePanel.valueVisible = true;
  rollCommand(hidden.game, RollBy::Player);
  EXPECT_EQ(hidden.step(), "ROLL GEAR WAIT");
}

TEST(RollCommand, OvershootWarningCanStopTheRoll) {
  RollFixture f;
  // Spaces 12-14 of the car's lane are a corner (segment 1), 15 on a straight (segment 2).
  for (auto& lane : f.game.track.lanes)
    for (int s = 12; s < 20; ++s) lane.spaces[static_cast<std::size_t>(s)].segment = s < 15 ? 1 : 2;
  // From lane 1 space 8, the lowest face of gear 5, which is 11, reaches space 19. That is past
  // corner spaces 12 to 14 and onto the straight, two segments on.
  f.car(0).location = makeLocation(1, 8);
  selectGear(f.game, 5);  // lowest face 11: space 19, two segments on
  // Answering No cancels the roll: the step keeps waiting and no die value is shown.
  f.frontend.answers = {Answer::No};
  rollCommand(f.game, RollBy::Player);
  ASSERT_EQ(f.frontend.messages.size(), 1u);
  const Message& m = f.frontend.messages[0];
  EXPECT_EQ(m.title, "Overtshoot Warning");
  EXPECT_EQ(m.icon, MessageIcon::Warning);
  EXPECT_EQ(m.text,
            "A minimum roll in the current gear will cause you to overshoot the next corner!\n"
            "Perhaps you should rethink your gear selection.\n"
            "Are you sure you want to roll in gear 5?");
  EXPECT_EQ(f.step(), "ROLL GEAR WAIT");
  EXPECT_FALSE(f.game.controls.diePanel.valueVisible);

  // Owing stops in the corner, any minimum roll that leaves it warns about this corner.
  f.game.snapshot.stops = 1;
  f.game.snapshot.segment = 1;
  f.car(0).location = makeLocation(1, 12);
  selectGear(f.game, 2);  // lowest face 2: space 14, still the corner
  // An empty string means no warning. Gear 2's lowest face, 2, goes from space 12 to space 14,
  // still inside the corner.
  EXPECT_EQ(overshootWarning(f.game), "");
  selectGear(f.game, 3);  // lowest face 4: space 16, past it
  EXPECT_NE(overshootWarning(f.game).find("overshoot the current corner!"), std::string::npos);
  f.frontend.answers = {Answer::Yes};
  // After a Yes the forced roll goes ahead and the move begins.
  f.game.forcedRolls = {5};
  rollCommand(f.game, RollBy::Player);
  EXPECT_EQ(f.step(), "MOVE WAIT");
}

struct CollisionFixture : RaceFixture {
  CollisionFixture() {
    game.currRound = 2;
    game.gameLogArray.resize(3);
    // With the collision threshold at 1, only a roll of 1 costs the victim a body point.
    game.rules[Rule::CollisionRoll] = 1;
    car(0).clsnFlag = True;
    car(1).clsnFlag = True;
    game.snapshot.clsn = 1;
    // The collision is set up through the flags and snapshot.clsn, so no real move is made.
    afterMove(game);  // car 1, the victim, waits for its roll
  }
};

TEST(CollisionRoll, ThresholdDecidesCollisionBarelyAvoidedAndAvoided) {
  struct Case {
    int roll;
    int bodyLost;
    int icon;
  } cases[] = {{1, 1, 38}, {2, 0, 39}, {3, 0, 39}, {20, 0, 39}};
  for (const auto& c : cases) {
    CollisionFixture f;
    ASSERT_EQ(currentStepText(f.game), "ROLL CLSN WAIT");
    const int body = f.car(1).body;
    f.game.forcedRolls = {c.roll};
    rollCommand(f.game, RollBy::Player);
    EXPECT_EQ(body - f.car(1).body, c.bodyLost) << c.roll;
    EXPECT_EQ(f.car(1).clsnFlag, False);
    EXPECT_TRUE(f.game.timers[TimerId::CollisionRoll].enabled);
    // Takes the last log row of entry type 29, the line that comments on the collision roll.
    const LogRow* comment = nullptr;
    for (const auto& row : f.game.log.rows)
      if (row.entryType == 29) comment = &row;
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->icon, c.icon) << c.roll;
  }
}

TEST(CollisionRoll, RoadHoldingLaysDebrisAfterACollision) {
  CollisionFixture f;
  f.game.rules[Rule::RoadHolding] = 1;
  f.car(0).location = makeLocation(0, 6);
  // Car 2 stands directly ahead of car 1, and the debris hazard is checked at lane 1 space 9, the
  // space behind car 2.
  f.car(2).location = makeLocation(1, 10);  // directly ahead of car 1
  f.game.forcedRolls = {1};
  rollCommand(f.game, RollBy::Player);
  ASSERT_EQ(f.game.hazards.size(), 1u);
  EXPECT_EQ(f.game.hazards[0], (Hazard{makeLocation(1, 9), 0, 1}));
}

TEST(CollisionRoll, TheMoversNextRollAfterBodyDamageCanBeMade) {
  CollisionFixture f;
  // Clearing car 1's flag marks the victim as having rolled, so the continuation hands the roll to
  // the mover, car 0.
  f.car(1).clsnFlag = False;
  f.game.currCar = 1;
  collisionContinuation(f.game);  // the mover rolls
  ASSERT_EQ(f.game.currCar, 0);
  // A clsn of 2 leaves the mover a second collision roll after the first one has cost it a body
  // point.
  f.game.snapshot.clsn = 2;
  f.game.forcedRolls = {1, 1};
  rollCommand(f.game, RollBy::Player);
  EXPECT_EQ(currentStepText(f.game), "WEAR BODY");
  fireTimer(f.game, TimerId::CollisionRoll);
  EXPECT_EQ(currentStepText(f.game), "ROLL CLSN WAIT");
  // The second roll waits with its die value hidden, as a fresh roll does.
  EXPECT_FALSE(f.game.controls.diePanel.valueVisible);
  rollCommand(f.game, RollBy::Player);
  EXPECT_EQ(currentStepText(f.game), "WEAR BODY");
}

TEST(EngineRoll, DamageCostsAnEngineAndNoEngineLeftCratersTheCar) {
  struct Case {
    int engine;
    int roll;
    bool cratered;
  } cases[] = {{3, 4, false}, {3, 5, false}, {1, 2, true}, {0, 20, true}};
  for (const auto& c : cases) {
    RaceFixture f;
    f.game.currRound = 2;
    f.game.gameLogArray.resize(3);
    // A roll of 4 or less damages the engine. The engine-0 case shows that a car with no engine
    // left retires even when the roll does no damage: 20 takes no point, yet status becomes
    // RetiredEngine.
    f.game.rules[Rule::EngineDamageRoll] = 4;
    f.car(0).engine = c.engine;
    f.car(0).engnFlag = True;
    engineContinuation(f.game);
    ASSERT_EQ(currentStepText(f.game), "ROLL ENGN WAIT");
    f.game.forcedRolls = {c.roll};
    rollCommand(f.game, RollBy::Player);
    // For example, engine 3 rolling 4 drops to 2, and engine 3 rolling 5 stays at 3.
    const int expected = c.roll <= 4 ? c.engine - 1 : c.engine;
    EXPECT_EQ(f.car(0).engine, expected) << c.roll;
    EXPECT_EQ(f.car(0).status == RetiredEngine, c.cratered) << c.engine << " " << c.roll;
    EXPECT_EQ(f.car(0).engnFlag, False);
    EXPECT_TRUE(f.game.timers[TimerId::EngineRoll].enabled);
  }
}

TEST(MoveOn, CutsOnlyAResultPauseShort) {
  CollisionFixture f;
  // During a waiting step there is no result pause, so moveOnCommand starts no timer.
  moveOnCommand(f.game);  // a waiting step: nothing
  EXPECT_FALSE(f.game.timers[TimerId::CollisionRoll].enabled);
  f.game.forcedRolls = {1};
  rollCommand(f.game, RollBy::Player);
  ASSERT_EQ(currentStepText(f.game), "WEAR BODY");
  moveOnCommand(f.game);
  // Moving on only shortens the pause, and firing the timer puts the interval back.
  EXPECT_EQ(f.game.timers[TimerId::CollisionRoll].intervalMs, MoveOnMs);
  fireTimer(f.game, TimerId::CollisionRoll);
  EXPECT_EQ(f.game.timers[TimerId::CollisionRoll].intervalMs, ResultPauseMs);
}

TEST(ResultPauses, TheOptionSetsTheTimersAndNothingElse) {
  const struct {
    int option;
    int ms;
  } cases[] = {{0, ResultPauseMs}, {1, 2000}, {2, 1000}, {3, MoveOnMs}};
  std::vector<std::string> files;
  for (const auto& c : cases) {
    CollisionFixture f;
    f.game.options.resultPauses = c.option;
    f.game.forcedRolls = {1};
    rollCommand(f.game, RollBy::Player);
    EXPECT_EQ(f.game.timers[TimerId::CollisionRoll].intervalMs, c.ms) << c.option;
    // Cut short, the pause comes back at the chosen length.
    moveOnCommand(f.game);
    fireTimer(f.game, TimerId::CollisionRoll);
    EXPECT_EQ(f.game.timers[TimerId::CollisionRoll].intervalMs, c.ms) << c.option;
    files.push_back(writeGameFile(f.game));
  }
  // The race goes the same way, and is saved the same, whatever the pause.
  for (const auto& file : files) EXPECT_EQ(file, files.front());
}

}  // namespace
}  // namespace tarmaq
