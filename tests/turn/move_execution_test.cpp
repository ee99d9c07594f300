/*
 * Tests acceptMove and acceptMoveCommand on the OvalRace fixture. Most cases plan a turn with
 * planTurn, step it with moveButtonClick or set game.moves directly, then accept. They check the
 * car's location, speed, lap, stops, status and wear, the steps stored for round 2 and the log
 * rows. Two cases first advance the game with Step::leaves so a retired car is accepted: it still
 * completes a lap it crossed and is placed in results, but never enters the pits.
 * acceptMoveCommand ignores a move with spaces still to go and passes the turn on. Elsewhere
 * acceptMove is called directly, after setRemainingCount(0) when the move must count as complete.
 */
#include "turn/move_execution.h"

#include <gtest/gtest.h>

#include "movement/remaining_count.h"
#include "support/oval_board.h"
#include "turn/move_stepping.h"

namespace tarmaq {
namespace {

using testing::OvalRace;
using Steps = std::vector<std::string>;

// Presses lane button 1, the straight-ahead one, k times; each press plans one space along the
// car's lane.
void straight(OvalRace& f, int k) {
  for (int i = 0; i < k; ++i) moveButtonClick(f.game, 1);
}

// Looks for the step anywhere in round 2 of the recorded steps, the round these tests play their
// turns in.
bool stored(const OvalRace& f, const std::string& step) {
  const auto& r = f.round(2);
  return std::find(r.begin(), r.end(), step) != r.end();
}

TEST(AcceptMove, ExecutesTheMoveAndHandsTheTurnOn) {
  OvalRace f;
  f.planTurn(0, 3);
  straight(f, 3);
  acceptMoveCommand(f.game);
  // The car starts at 1003, and three straight spaces end on 1006; the MOVE step lists only the
  // spaces entered, not the start.
  EXPECT_EQ(f.car(0).location, 1006);
  EXPECT_TRUE(stored(f, "MOVE 1004   1005   1006"));
  EXPECT_TRUE(f.logHas("               Driver A moved 3"));
  EXPECT_EQ(f.car(0).speed, 90);  // third gear: 80, 85, 90 for 1, 2, 3 spaces
  EXPECT_EQ(f.car(0).pos, 6);
  EXPECT_FALSE(f.game.controls.movePanel.visible);
  // Accepting passes the turn to car 1, whose turn then waits at the gear roll.
  EXPECT_EQ(f.game.currCar, 1);
  EXPECT_EQ(f.step(), "ROLL GEAR WAIT");
}

TEST(AcceptMove, IgnoredWithSpacesStillToGo) {
  OvalRace f;
  f.planTurn(0, 3);
  straight(f, 2);
  const auto before = f.round(2);
  // Only two of three spaces are planned, so the command changes nothing: round 2 compares equal
  // and the car stays at its start, 1003.
  acceptMoveCommand(f.game);
  EXPECT_EQ(f.round(2), before);
  EXPECT_EQ(f.car(0).location, 1003);
}

TEST(AcceptMove, SpeedFromTheSpeedTable) {
  struct Case {
    const char* name;
    int gear, roll, moved, brakesUsed;
    float speed;
  } cases[] = {
      // Third gear: 4..8 spaces, speeds 80, 85, ... for 1, 2, ... spaces.
      {"the spaces moved", 3, 5, 5, 0, 100},
      {"stopped short without braking: the speed of the roll", 3, 5, 2, 0, 100},
      {"stopped short by braking: the speed of the spaces", 3, 5, 2, 1, 85},
      {"beyond the table: its last speed", 1, 6, 6, 0, 60},
  };
  // Worked case: third gear, roll 5, all 5 spaces moved takes the fifth speed of 80, 85, 90, 95,
  // 100. Stopping after 2 without braking still takes the roll's 100. With one brake point spent,
  // the speed is that of the 2 spaces moved, 85.
  for (const auto& c : cases) {
    OvalRace f;
    f.car(0).gear = c.gear;
    f.planTurn(0, c.roll);
    straight(f, c.moved);
    // A brake point taken off the snapshot marks the move as braked; setRemainingCount(0) lets the
    // short move be accepted.
    f.game.snapshot.brakes -= c.brakesUsed;
    setRemainingCount(f.game, 0);
    acceptMove(f.game);
    EXPECT_FLOAT_EQ(f.car(0).speed, c.speed) << c.name;
    // The displayed speed only has to reach the table speed, while speed and trapSpeed must equal
    // it.
    EXPECT_GE(f.car(0).displaySpeed, c.speed) << c.name;
    EXPECT_FLOAT_EQ(f.game.trapSpeed, c.speed) << c.name;
  }
}

TEST(AcceptMove, CornersAndStops) {
  struct Case {
    const char* name;
    int from;
    int segment, stops;  // the car's at the start
    int spaces;
    int stopsAfter;
    const char* lastLine;
  } cases[] = {
      {"ends in a 2-stop corner it entered", 1013, 2, 0, 4, 1,
       "               Driver A has 1 stop remaining in this corner"},
      {"a second move in a 1-stop corner", 1006, 1, 0, 1, -1,
       "               Driver A has completed stops in this corner"},
      {"ends on a straight", 1008, 1, 1, 4, 0, nullptr},
      {"skipped a stop and entered the next corner", 1009, 1, 1, 8, 2,
       "               Driver A has 2 stops remaining in this corner"},
  };
  // The stops field is what the car still owes in its current corner. Ending inside a 2-stop
  // corner it entered leaves 1. A second stop in a 1-stop corner already met gives -1, and
  // reaching a straight gives 0. Entering the next 2-stop corner with a stop still owed replaces
  // the owed stop with that corner's 2.
  for (const auto& c : cases) {
    OvalRace f;
    f.game.rules[Rule::Overshooting] = 0;  // no tire charges in the way
    f.car(0).location = c.from;
    f.car(0).segment = c.segment;
    f.car(0).stops = c.stops;
    f.planTurn(0, c.spaces);
    straight(f, c.spaces);
    acceptMove(f.game);
    EXPECT_EQ(f.car(0).stops, c.stopsAfter) << c.name;
    if (c.lastLine) {
      EXPECT_TRUE(f.logHas(c.lastLine)) << c.name;
    }
  }
  // From the default start, four spaces reach the First Bend, so both its entry and the stop in it
  // are logged.
  OvalRace f;
  f.planTurn(0, 4);
  straight(f, 4);
  acceptMove(f.game);
  EXPECT_TRUE(f.logHas("               Driver A entered corner #1 (First Bend)"));
  EXPECT_TRUE(f.logHas("               Driver A stopped in corner #1 (First Bend)"));
}

TEST(AcceptMove, LeavingACornerOwingAStopIsCommentedInRed) {
  OvalRace f;
  f.game.rules[Rule::Overshooting] = 0;
  // Two spaces from 1009, the corner's last space, with its one stop still owed, take the car out
  // of the corner.
  f.car(0).location = 1009;
  f.car(0).segment = 1;
  f.car(0).stops = 1;
  f.planTurn(0, 2);
  straight(f, 2);
  acceptMove(f.game);
  // The comment row is looked up by the fixture's two indices. It must be red, indented by 20
  // spaces and open with a quote.
  const LogRow* row = f.logRow(14, 38);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->color, LogRed);
  EXPECT_EQ(row->text.substr(0, 21), "                    '");
}

TEST(AcceptMove, LapsAndTheFinish) {
  {
    OvalRace f;
    // Cars 1 and 2 are parked on space 12 of the other two lanes, so they are out of the way.
    f.car(1).location = 12;
    f.car(2).location = 2012;
    f.car(0).location = 1022;
    f.planTurn(0, 4);
    straight(f, 4);
    acceptMove(f.game);
    // From 1022 the spaces 1023, 1000, 1001 and 1002 cross space 0. One space falls in lap 1 and
    // three in lap 2, as lapLength shows.
    EXPECT_EQ(f.car(0).lap, 2);
    EXPECT_TRUE(f.logHas("               Driver A has completed lap 1!"));
    EXPECT_EQ(f.car(0).lapLength[1], 1);
    EXPECT_EQ(f.car(0).lapLength[2], 3);
    EXPECT_FLOAT_EQ(f.car(0).spacesPerRound, 2);  // 4 spaces in two rounds
  }
  {
    OvalRace f;
    f.car(0).lap = 0;  // the first crossing after the start counts no lap line
    f.car(0).location = 1022;
    f.planTurn(0, 4);
    straight(f, 4);
    acceptMove(f.game);
    EXPECT_EQ(f.car(0).lap, 1);
    // No lap-completion row exists at that position.
    EXPECT_EQ(f.logRow(31, 8), nullptr);
  }
  {
    OvalRace f;
    f.car(0).lap = 2;
    f.car(0).location = 1022;
    f.planTurn(0, 6);
    straight(f, 2);  // the line on the last lap ends the move
    acceptMoveCommand(f.game);
    EXPECT_EQ(f.car(0).status, Finished);
    EXPECT_EQ(f.car(0).lap, 2);
    // Car 0 takes the first place in results and leaves the track.
    EXPECT_EQ(f.game.results[0], 0);
    EXPECT_EQ(f.car(0).location, OffTrack);
    // A status step for car 0 takes index 2. The MOVE step after it stops at 1000, the line.
    EXPECT_EQ(f.round(2)[2], "STAT 0 20");  // in place of the waiting move
    EXPECT_EQ(f.round(2)[3], "MOVE 1023   1000");
    EXPECT_EQ(f.game.currCar, 1);
  }
}

TEST(AcceptMove, PitEntryTheGarageAndLeavingThePits) {
  {
    OvalRace f;
    // One space takes the car along lane 2, and button 2 turns it into the pit lane. Two more
    // spaces reach its own box, and button 2 again enters the garage.
    f.car(0).location = 2019;
    f.planTurn(0, 6);
    straight(f, 1);
    moveButtonClick(f.game, 2);
    straight(f, 2);
    moveButtonClick(f.game, 2);  // the own garage
    acceptMoveCommand(f.game);
    EXPECT_TRUE(f.logHas("               Driver A has entered the pit lane"));
    // In the pits: the stop follows at once.
    EXPECT_EQ(f.car(0).status, InThePits);
    EXPECT_EQ(f.car(0).location, 4000);
    // The pit stop roll comes next, before the turn goes to another car.
    EXPECT_EQ(f.step(), "ROLL PITS WAIT");
  }
  {
    OvalRace f;
    // The car leaves the pit lane from 3004. Button 0 rejoins the track, and one more space is
    // taken on it.
    f.car(0).location = 3004;
    f.car(0).status = ExitingPits;
    f.planTurn(0, 3);
    straight(f, 1);
    moveButtonClick(f.game, 0);  // the end of the pit lane joins Right space 3
    straight(f, 1);
    acceptMove(f.game);
    EXPECT_EQ(f.car(0).status, Running);
    EXPECT_EQ(f.car(0).lap, 2);  // back on the track counts as crossing the line
  }
}

TEST(AcceptMove, AnEliminatedCarWhosePathCrossedThePitEntryStaysOut) {
  OvalRace f;
  // The path goes from lane 2 into the pit lane spaces 3000 and 3001. The car is then put out of
  // the race before accepting, so acceptMove must leave its retired status and log no pit entry.
  f.game.moves = {2020, 3000, 3001};
  f.game.currCar = 0;
  advanceGame(f.game, Step::leaves(0, RetiredTires));
  acceptMove(f.game);
  EXPECT_EQ(f.car(0).status, RetiredTires);
  EXPECT_FALSE(f.logHas("               Driver A has entered the pit lane"));
}

TEST(AcceptMove, ACarOutOfTiresIsChargedTheLastPointItSpent) {
  OvalRace f;
  f.car(0).location = 1009;  // the last space of the 1-stop corner, its stop not made
  f.car(0).segment = 1;
  f.car(0).stops = 1;
  f.car(0).tires = 1;
  f.car(0).brakes = 2;
  // A 3-space roll gives the car spaces to go past the corner with its last tire point, which
  // triggers the elimination warning.
  f.planTurn(0, 3);
  --f.game.snapshot.brakes;                   // a brake point used while planning
  f.frontend.answers.push_back(Answer::Yes);  // "This move will cause your car to be eliminated!"
  // A single space beyond the corner spends the last tire. The queued Yes retires the car at once,
  // without an Accept.
  straight(f, 1);
  EXPECT_EQ(f.car(0).status, RetiredTires);
  const auto r = f.round(2);
  // The tire point and the brake point spent during planning are each stored once as a WEAR step
  // and taken off the car.
  EXPECT_EQ(std::count(r.begin(), r.end(), "WEAR TIRE"), 1);
  EXPECT_EQ(std::count(r.begin(), r.end(), "WEAR BRAK"), 1);
  EXPECT_TRUE(f.logHas("                    Driver A used a tire point!"));
  EXPECT_EQ(f.car(0).tires, 0);
  EXPECT_EQ(f.car(0).brakes, 1);
  // The retired car appears in results exactly once.
  EXPECT_EQ(std::count(f.game.results.begin(), f.game.results.end(), 0), 1);
}

TEST(AcceptMove, ACarOutOfTheRaceStillCompletesTheLapItCrossed) {
  struct Case {
    int lap;
    bool lapLine;
    int lapAfter;
  } cases[] = {{1, true, 2}, {2, false, 2}};  // two laps: the second crossing is the finish
  for (const auto& c : cases) {
    OvalRace f;
    f.game.currCar = 0;
    f.car(0).lap = c.lap;
    f.game.snapshot.lap = c.lap;
    f.game.snapshot.tires = f.car(0).tires;
    f.game.snapshot.brakes = f.car(0).brakes;
    // The moves run 1022, 1023, 1000 and 1001, across space 0, and the car is retired before
    // acceptMove.
    f.game.moves = {1022, 1023, 1000, 1001};
    advanceGame(f.game, Step::leaves(0, RetiredTires));
    acceptMove(f.game);
    // On lap 1 the crossing completes the lap and moves the car to lap 2. On lap 2 of this two-lap
    // race no lap line is logged and the lap stays 2.
    EXPECT_EQ(f.logHas("               Driver A has completed lap 1!"), c.lapLine) << c.lap;
    EXPECT_EQ(f.car(0).lap, c.lapAfter) << c.lap;
    EXPECT_EQ(f.car(0).lapLength[c.lapAfter], c.lap == 1 ? 2 : 3) << c.lap;
    // Out of tires before the line: it is not a finisher as well.
    EXPECT_EQ(f.car(0).status, RetiredTires) << c.lap;
    // A retired car does not take the first place even when it crossed the finish. It appears once
    // in results, and no finishing status step is stored.
    EXPECT_EQ(f.game.results[0], -1) << c.lap;
    EXPECT_EQ(std::count(f.game.results.begin(), f.game.results.end(), 0), 1) << c.lap;
    const auto r = f.round(2);
    EXPECT_EQ(std::count(r.begin(), r.end(), "STAT 0 20"), 0) << c.lap;
  }
}

TEST(AcceptMove, OvertakesNearestFirstAndTheLead) {
  OvalRace f(4);
  // Car 3 starts on lane 0 space 0 and is last in positions, so four spaces can take it past the
  // other three cars.
  f.car(3).location = 0;  // the Left lane, behind everybody
  f.car(3).pos = 0;
  f.game.positions = {0, 1, 2, 3};
  f.planTurn(3, 4);
  straight(f, 4);
  acceptMove(f.game);
  std::vector<const LogRow*> lines;
  // Each pass is a log row of entry type 4. Three must appear, and only the last names the lead
  // and is green.
  for (const auto& row : f.game.log.rows)
    if (row.entryType == 4) lines.push_back(&row);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->text.substr(lines[0]->text.size() - 2), "!'");
  EXPECT_EQ(lines[2]->text.substr(lines[2]->text.size() - 15), " for the lead!'");
  EXPECT_EQ(lines[2]->color, LogGreen);
  // Taking the lead counts one lead change.
  EXPECT_EQ(f.game.leadChange, 1);
}

TEST(AcceptMove, WearSpentWhilePlanningIsChargedAsSteps) {
  OvalRace f;
  f.car(0).location = 1009;
  f.car(0).segment = 1;
  f.car(0).stops = 1;
  f.planTurn(0, 3);
  // Three spaces beyond the corner with its stop owed, plus one brake point spent during planning.
  straight(f, 3);  // three spaces beyond the corner: three tire points
  --f.game.snapshot.brakes;
  acceptMove(f.game);
  const auto& r = f.round(2);
  // Each point is stored as its own WEAR step. The tires fall by 3 from the race class's wear
  // entry 1.
  EXPECT_EQ(std::count(r.begin(), r.end(), "WEAR TIRE"), 3);
  EXPECT_EQ(std::count(r.begin(), r.end(), "WEAR BRAK"), 1);
  EXPECT_EQ(f.car(0).tires, f.game.raceClass.classWear[1].tires - 3);
}

TEST(AcceptMove, EngineDangerFromTheHighestFaces) {
  struct Case {
    const char* name;
    int gear, roll;
    int comments;
  } cases[] = {
      {"fifth gear at its highest face", 5, 20, 1},
      {"fifth gear below it", 5, 19, 0},
      {"sixth gear reaching both dice's highest faces", 6, 30, 2},
  };
  for (const auto& c : cases) {
    OvalRace f;
    // Collisions and overshooting are turned off so that only the engine check can add steps or
    // comments.
    f.game.rules[Rule::Collisions] = 0;
    f.game.rules[Rule::Overshooting] = 0;
    f.car(0).gear = c.gear;
    f.car(1).gear = 5;
    f.car(2).gear = 2;
    f.planTurn(0, c.roll);
    // The path is set directly, and setRemainingCount(0) makes it acceptable whatever the roll.
    f.game.moves = {1003, 1004};
    setRemainingCount(f.game, 0);
    acceptMove(f.game);
    int comments = 0;
    // Each engine comment is a log row of entry type 16. Fifth gear's top face gives one; sixth
    // gear's 30 gives two.
    for (const auto& row : f.game.log.rows) comments += row.entryType == 16;
    EXPECT_EQ(comments, c.comments) << c.name;
    if (c.comments > 0) {
      EXPECT_EQ(f.step(), "ROLL ENGN WAIT") << c.name;
      // After an engine comment, car 1 in fifth gear is flagged for the engine roll and car 2 in
      // second gear is not.
      EXPECT_EQ(f.car(1).engnFlag, True) << c.name;   // every car in a high gear
      EXPECT_EQ(f.car(2).engnFlag, False) << c.name;  // but not in a low one
    } else {
      EXPECT_EQ(f.step(), "ROLL GEAR WAIT") << c.name;
    }
  }
}

TEST(AcceptMove, AMoveOfNoSpaceEndsTheMove) {
  OvalRace f;
  f.game.rules[Rule::Blocking] = 0;
  f.game.rules[Rule::Collisions] = 0;
  // Car 1 at 1004, car 2 at lane 0 space 4 and an added fourth car at 2004 fill all three spaces
  // ahead of 1003.
  f.car(1).location = 1004;  // ahead of car 0
  f.car(2).location = 4;
  f.game.cars.push_back(f.car(2));
  f.game.cars.back().location = 2004;
  // The added car needs a place in positions as well.
  f.game.positions.push_back(3);
  // With every way ahead closed, planTurn accepts the move at once. The move step at index 2 is
  // empty and the log reads "moved 0".
  f.planTurn(0, 4);  // blocked at once: accepted where it stands
  const auto& r = f.round(2);
  EXPECT_EQ(r[2], "");
  EXPECT_TRUE(f.logHas("               Driver A moved 0"));
  EXPECT_EQ(f.car(0).location, 1003);
  EXPECT_FALSE(f.game.controls.movePanel.visible);
  EXPECT_FALSE(f.game.controls.movePanel.acceptEnabled);
  EXPECT_EQ(f.step(), "ROLL GEAR WAIT");
  EXPECT_EQ(f.game.currCar, 1);
}

}  // namespace
}  // namespace tarmaq
