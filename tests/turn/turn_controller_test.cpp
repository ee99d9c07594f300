/*
 * Tests the turn controller: how advanceGame stores each step in the current round's list of step
 * texts and applies it to the cars, the log and the controls, together with the running-order
 * sort, shifts and wear, driver changes, the continuations after a move, the follow-ups and the
 * result timers. Most tests take a RaceFixture of three cars, or of the given count, and place the
 * game in a round by setting currRound and sizing gameLogArray one past it. With currStep at -1
 * the next step goes to index 0. A waiting entry such as ROLL ... WAIT or MOVE WAIT is a
 * placeholder that the next shift, wear or result takes the place of. referenceSort is the
 * selection sort whose order sortRunningOrder must reproduce exactly.
 */
#include "turn/turn_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "support/race_fixture.h"

namespace tarmaq {
namespace {

using testing::RaceFixture;
using Steps = std::vector<std::string>;

TEST(StoringSteps, FirstStepOfAGameGoesToIndexZeroOfRoundZero) {
  RaceFixture reset;
  // After a reset currStep is -1, round 0 holds one empty entry, moves holds a single 0, there are
  // no cars, and every results slot is -1.
  initializeVariables(reset.game);
  EXPECT_EQ(reset.game.currStep, -1);
  EXPECT_EQ(reset.round(0), Steps{""});
  EXPECT_EQ(reset.game.moves, std::vector<int>{0});
  EXPECT_TRUE(reset.game.cars.empty());
  EXPECT_EQ(reset.game.results[19], -1);

  RaceFixture f;
  advanceGame(f.game, Step::rollWait(StepKind::GridRoll));
  EXPECT_EQ(f.round(0), Steps{"ROLL POSN WAIT"});
  EXPECT_EQ(f.game.currStep, 0);
  advanceGame(f.game, Step::rolled(StepKind::GridRoll, 7));  // replaces the waiting entry
  advanceGame(f.game, Step::driver(1));
  // GridRoll 7 took the waiting entry's place, and the driver step was appended after it.
  EXPECT_EQ(f.round(0), (Steps{"ROLL POSN 7", "DRVR 1"}));
}

TEST(StoringSteps, ARoundKeepsAnEmptyEntryZeroAndRoundsLedCountsTheLeader) {
  RaceFixture f;
  for (int g = 1; g <= 3; ++g)  // the grid the cars are put on
    f.game.track.gridLocations[static_cast<std::size_t>(g)] = makeLocation(g - 1, 12 - g);
  advanceGame(f.game, Step::gridPositions());
  advanceGame(f.game, Step::round());
  EXPECT_EQ(f.game.currRound, 1);
  // A round step opens the round with an empty entry 0 and then stores ROUN 1 at index 1, which is
  // why currStep is 1.
  EXPECT_EQ(f.round(1), (Steps{"", "ROUN 1"}));
  EXPECT_EQ(f.game.currStep, 1);
  // The car in the lead when the round opens has the round counted in roundsLed.
  EXPECT_EQ(f.car(0).roundsLed, 1);
  EXPECT_EQ(f.game.log.rows.back().text, "Round 1");
  EXPECT_TRUE(f.game.log.rows.back().bold);
  EXPECT_TRUE(f.game.view.visible);
  EXPECT_TRUE(f.game.timers[TimerId::CarBlink].enabled);
}

// A doctored file can roll for the grid with a car already out of the race: it stays off
// the board rather than standing on a grid space.
TEST(StoringSteps, TheGridLeavesACarOutOfTheRaceOffTheBoard) {
  RaceFixture f;
  for (int g = 1; g <= 3; ++g)
    f.game.track.gridLocations[static_cast<std::size_t>(g)] = makeLocation(g - 1, 12 - g);
  // Car 2 is out of the race and already holds results slot 0, as a doctored game would.
  f.car(2).status = RetiredCrash;
  f.car(2).location = OffTrack;
  f.game.results[0] = 2;
  advanceGame(f.game, Step::gridPositions());
  EXPECT_EQ(f.car(2).location, OffTrack);
  // Car 1 is second in the running order and stands on grid place 2; car 2 would have taken place
  // 3.
  EXPECT_EQ(f.car(1).location, f.game.track.gridLocations[2]);
}

TEST(StoringSteps, AShiftReplacesTheWaitingRollAndTheResultFollowsIt) {
  RaceFixture f;
  f.game.currRound = 2;
  f.game.gameLogArray.resize(3);
  f.game.currStep = -1;
  f.car(0).gear = 2;
  // The snapshot already holds the gear that the shift step stores, as selectGear would leave it.
  f.game.snapshot.gear = 3;
  advanceGame(f.game, Step::rollWait(StepKind::GearRoll));
  advanceGame(f.game, Step::shift(3));
  advanceGame(f.game, Step::rolled(StepKind::GearRoll, 5));
  // The shift took the waiting roll's place, and the result was appended after it.
  EXPECT_EQ(f.round(2), (Steps{"SHFT 3", "ROLL GEAR 5"}));
  EXPECT_EQ(f.car(0).gear, 3);
  // The shift's log line comes just before the roll line, so it is the second row from the end.
  const LogRow& shift = f.game.log.rows[f.game.log.rows.size() - 2];
  EXPECT_EQ(shift.text, "          Driver A upshifts from gear 2 into gear 3");
  EXPECT_EQ(shift.icon, 4);
  EXPECT_EQ(f.game.log.rows.back().text, "               Driver A rolled 5 for movement");
  EXPECT_EQ(f.game.snapshot.move, 5);
}

TEST(StoringSteps, MailSentIsKeptBehindTheWaitingEntry) {
  RaceFixture f;
  advanceGame(f.game, Step::rollWait(StepKind::GearRoll));
  advanceGame(f.game, Step::mailSent("bob@example.test"));
  EXPECT_EQ(f.round(0), (Steps{"ROLL GEAR WAIT", "MAIL SENT bob@example.test"}));
  // The first mail step goes behind the waiting entry rather than in its place; the second one is
  // simply appended.
  advanceGame(f.game, Step::mailSent("bob@example.test"));  // not a waiting entry: appended
  EXPECT_EQ(f.round(0).size(), 3u);
}

TEST(StoringSteps, UnknownStepsAreOnlyStoredAndAnEmptyStepReplacesTheWait) {
  RaceFixture f;
  advanceGame(f.game, Step::moveWait());
  f.game.controls.movePanel.visible = false;  // as the move command does before storing
  // The empty step replaces MOVE WAIT with an empty entry.
  advanceGame(f.game, Step{});                // the move of no space
  advanceGame(f.game, Step::other("XYZW 12"));
  // An unknown step is stored word for word and acts on nothing.
  EXPECT_EQ(f.round(0), (Steps{"", "XYZW 12"}));
}

TEST(StoringSteps, NothingIsStoredAfterTheResults) {
  RaceFixture f;
  advanceGame(f.game, Step::showResults());
  advanceGame(f.game, Step::nextDriver());
  advanceGame(f.game, Step::rollWait(StepKind::GearRoll));
  advanceGame(f.game, Step::showResults());  // resuming a finished game shows them again
  // Once SHOW RSLT has been stored, the round takes nothing more, not even a second SHOW RSLT.
  EXPECT_EQ(f.round(0), Steps{"SHOW RSLT"});
}

TEST(RunningOrder, SortsByLapPositionAndGearAndKeepsTiesInPlace) {
  struct CarState {
    int lap;
    float pos;
    int gear;
    int status;
  };
  struct Case {
    const char* name;
    std::vector<CarState> cars;
    std::vector<int> expected;
  } cases[] = {
      {"laps first", {{1, 50, 3, 0}, {2, 10, 3, 0}, {1, 60, 3, 0}}, {1, 2, 0}},
      {"gear breaks a tie of position", {{1, 10, 3, 0}, {1, 10, 5, 0}, {1, 9, 6, 0}}, {1, 0, 2}},
      {"complete tie keeps the earlier place",
       {{1, 10, 3, 0}, {1, 10, 3, 0}, {1, 10, 3, 0}},
       {0, 1, 2}},
      {"retired on a higher lap sorts last",
       {{1, 5, 2, 0}, {3, -19, 0, 22}, {1, 7, 2, 0}},
       {2, 0, 1}},
      {"finishers ahead in finishing order",
       {{1, 60, 4, 0}, {2, 998, 4, 20}, {2, 999, 4, 20}},
       {2, 1, 0}},
      {"two laps down beside the leader stays behind",
       {{3, 40, 1, 0}, {1, 40, 6, 0}, {3, 1, 1, 0}},
       {0, 2, 1}},
  };
  for (const auto& c : cases) {
    RaceFixture f;
    for (int i = 0; i < 3; ++i) {
      f.car(i).lap = c.cars[static_cast<std::size_t>(i)].lap;
      f.car(i).pos = c.cars[static_cast<std::size_t>(i)].pos;
      f.car(i).gear = c.cars[static_cast<std::size_t>(i)].gear;
      f.car(i).status = c.cars[static_cast<std::size_t>(i)].status;
    }
    // Position i starts on car i, and currPos is on car 0, so the check after the sort shows where
    // car 0 ended up.
    f.game.positions = {0, 1, 2};
    f.game.currPos = 0;
    sortRunningOrder(f.game);
    EXPECT_EQ(f.game.positions, c.expected) << c.name;
    // CurrPos follows the car that was at it.
    EXPECT_EQ(f.game.carAtPosition(f.game.currPos), 0) << c.name;
  }
}

// The running order as it has always been sorted: a selection sort that looks each car up
// at every comparison and swaps the car ahead of all that follow into each place. Its
// swaps can carry a car past another it ties with; the quick sort must give the very
// same order, ties and missing cars included.
void referenceSort(Game& game) {
  // ahead tells whether the car at place j belongs in front of the car at place b. A missing car
  // is never ahead, a retired car goes behind a car that has not retired, and otherwise lap, then
  // pos, then gear decides, the greater value winning. A full tie is false. A NaN pos compares
  // unequal to everything and greater than nothing, so a NaN pos is never ahead on either side.
  // 0.0 and -0.0 are equal, so gear decides between them.
  auto ahead = [&](int j, int b) {
    const Car* cj = game.car(game.carAtPosition(j));
    const Car* cb = game.car(game.carAtPosition(b));
    if (!cj || !cb) return false;
    const bool retiredJ = cj->status >= RetiredTires;
    const bool retiredB = cb->status >= RetiredTires;
    if (retiredJ != retiredB) return retiredB;
    if (cj->lap != cb->lap) return cj->lap > cb->lap;
    if (cj->pos != cb->pos) return cj->pos > cb->pos;
    return cj->gear > cb->gear;
  };
  auto& order = game.positions;
  const int n = static_cast<int>(order.size());
  // Each place i takes the car that is ahead of all the others from i on. Because ahead is strict,
  // the earliest of several equal leaders is kept.
  for (int i = 0; i + 1 < n; ++i) {
    int best = i;
    for (int j = i + 1; j < n; ++j)
      if (ahead(j, best)) best = j;
    if (best == i) continue;
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(best)]);
    // currPos follows the swapped car: if it pointed at place i it now points at best, and if it
    // pointed at best it now points at i.
    if (game.currPos == i)
      game.currPos = best;
    else if (game.currPos == best)
      game.currPos = i;
  }
}

TEST(RunningOrder, GivesTheOrderOfTheSelectionSortInEveryCase) {
  // Fields drawn from few values, so that ties are common: shuffled, nearly sorted (one car
  // moved), with retired cars, a place that is no number, a position naming no car, and
  // more positions than a race has cars.
  std::mt19937 draw(18);
  auto pick = [&](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
  const float positions[] = {0.0f, 1.0f, 2.5f, -0.0f, std::numeric_limits<float>::quiet_NaN()};
  // The field is built once with MaxCars + 2 cars, and each trial copies the first cars of it.
  RaceFixture f(MaxCars + 2);
  const std::vector<Car> field = f.game.cars;
  for (int trial = 0; trial < 3000; ++trial) {
    // Trial kinds: 0 is shuffled, 1 moves one car on, 2 also puts a car a lap ahead, 3 allows a
    // NaN pos, 4 gives a position naming no car, and 5 uses more cars than MaxCars.
    const int kind = trial % 6;
    const int cars = kind == 5 ? MaxCars + 2 : 1 + pick(MaxCars);
    f.game.cars.assign(field.begin(), field.begin() + cars);
    for (int i = 0; i < cars; ++i) {
      Car& car = f.car(i);
      car.lap = pick(3);
      // Only kind 3 draws from all five values, the fifth being NaN; the other kinds stop at -0.0.
      car.pos = positions[pick(kind == 3 ? 5 : 4)];
      car.gear = pick(3);
      // About one car in four gets a retired status from RetiredTires to two above it; of the
      // rest, one in five is Finished and the others get status 0.
      car.status = pick(4) == 0 ? RetiredTires + pick(3) : (pick(5) == 0 ? Finished : 0);
    }
    std::vector<int> order(static_cast<std::size_t>(cars));
    for (int i = 0; i < cars; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), draw);
    Game reference = f.game;
    reference.positions = order;
    referenceSort(reference);
    if (kind == 1 || kind == 2) {
      // An order the sort left, then one car moved on.
      order = reference.positions;
      // The bump comes after sorting, so only this car is out of place when the sort under test
      // runs.
      f.car(order[static_cast<std::size_t>(pick(cars))]).pos += 1.0f;
      if (kind == 2) f.car(order[static_cast<std::size_t>(pick(cars))]).lap += 1;
    }
    // The bad entry is either -1 or cars + 3, a number past every car.
    if (kind == 4) order[static_cast<std::size_t>(pick(cars))] = pick(2) == 0 ? -1 : cars + 3;
    f.game.positions = order;
    // currPos may be one past the last place, where no car stands.
    f.game.currPos = pick(cars + 1);
    // The reference is copied again after the changes, so that both sorts start from the same
    // cars, order and currPos.
    reference = f.game;
    referenceSort(reference);
    sortRunningOrder(f.game);
    ASSERT_EQ(f.game.positions, reference.positions) << "trial " << trial;
    ASSERT_EQ(f.game.currPos, reference.currPos) << "trial " << trial;
  }
}

TEST(RunningOrder, NextRunningPosition) {
  RaceFixture f(4);
  f.car(0).status = Finished;
  f.car(2).status = RetiredEngine;
  // Cars 0 and 2 are out of the race, so from 0 the answer is 1 and from 2 it is 3. From 4 or 9,
  // at or past the end, the position given comes back unchanged.
  EXPECT_EQ(nextRunningPosition(f.game, 0), 1);
  EXPECT_EQ(nextRunningPosition(f.game, 2), 3);
  EXPECT_EQ(nextRunningPosition(f.game, 4), 4);
  EXPECT_EQ(nextRunningPosition(f.game, 9), 9);
  f.car(1).status = Finished;
  f.car(3).status = RetiredCrash;
  // With all cars but car 2 out, where car 2 itself has retired, no place runs, and the search
  // from 0 ends at 4, one past the last place.
  EXPECT_EQ(nextRunningPosition(f.game, 0), 4);
}

struct ShiftCase {
  int from, to;
  Steps wear;
  int fuel, brakes, engine;
};

TEST(Shift, SkippedGearsCostFuelThenBrakesThenEngine) {
  // Down one gear is free. Each further gear skipped adds one point of wear: fuel first, then
  // brakes, then the engine. Upshifts cost nothing.
  const ShiftCase cases[] = {
      {6, 5, {}, 0, 0, 0},
      {6, 4, {"WEAR FUEL"}, 1, 0, 0},
      {6, 3, {"WEAR FUEL", "WEAR BRAK"}, 1, 1, 0},
      {6, 2, {"WEAR FUEL", "WEAR BRAK", "WEAR ENGN"}, 1, 1, 1},
      {6, 1, {}, 0, 0, 0},  // five gears down: the gear buttons never offer it
      {2, 6, {}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    RaceFixture f;
    f.game.currRound = 2;
    f.game.gameLogArray.resize(3);
    f.game.currStep = -1;
    f.car(0).gear = c.from;
    const Car before = f.car(0);
    advanceGame(f.game, Step::rollWait(StepKind::GearRoll));
    // The shift step takes its gear from the snapshot, as selectGear would have left it.
    f.game.snapshot.gear = c.to;
    advanceGame(f.game, Step::shift(c.to));
    Steps expected = c.wear;
    expected.push_back("SHFT " + std::to_string(c.to));
    // The wear entries come before the shift, and the shift takes the waiting roll's place.
    EXPECT_EQ(f.round(2), expected) << c.from << "->" << c.to;
    EXPECT_EQ(before.fuel - f.car(0).fuel, c.fuel);
    EXPECT_EQ(before.brakes - f.car(0).brakes, c.brakes);
    EXPECT_EQ(before.engine - f.car(0).engine, c.engine);
    EXPECT_EQ(f.car(0).gear, c.to);
  }
}

TEST(Wear, EachKindUsesOnePointAndWritesItsLine) {
  struct Case {
    WearKind step;
    // A pointer to a Car member, so one loop can read each kind of wear from its own field.
    int Car::*field;
    int entryType;
    const char* text;
  } cases[] = {
      {WearKind::Tires, &Car::tires, 18, "                    Driver A used a tire point!"},
      {WearKind::Engine, &Car::engine, 22, "                    Driver A used an engine point!"},
      {WearKind::Body, &Car::body, 21, "                    Driver A used a bodywork point"},
      {WearKind::RoadHolding, &Car::roadHold, 23,
       "                    Driver A used a road holding point"},
      {WearKind::Brakes, &Car::brakes, 19, nullptr},
      {WearKind::Fuel, &Car::fuel, 20, nullptr},
  };
  for (const auto& c : cases) {
    RaceFixture f;
    const int before = f.car(0).*c.field;
    const std::string name = formatStep(Step::wearPoint(c.step));
    advanceGame(f.game, Step::wearPoint(c.step));
    EXPECT_EQ(f.car(0).*c.field, before - 1) << name;
    const LogRow& row = f.game.log.rows.back();
    EXPECT_EQ(row.entryType, c.entryType) << name;
    // For every kind of wear the icon number equals the entry type, and the line is red.
    EXPECT_EQ(row.icon, c.entryType) << name;
    EXPECT_EQ(row.color, LogRed) << name;
    // The brakes and fuel lines are not checked word for word; only their entry type, icon and
    // colour are.
    if (c.text) {
      EXPECT_EQ(row.text, c.text) << name;
    }
    // Each wear point asks the frontend for one flash.
    EXPECT_EQ(f.game.controls.flashRequests, 1);
  }
}

TEST(Wear, LastBrakePointSaysTheCarCannotBrake) {
  RaceFixture f;
  // With one brake point left, using it gives the no-braking line with icon 40 instead of the
  // usual brake line.
  f.car(0).brakes = 1;
  advanceGame(f.game, Step::wearPoint(WearKind::Brakes));
  EXPECT_EQ(f.lastLogText(), "                    'Driver A no longer has the ability to brake!'");
  EXPECT_EQ(f.game.log.rows.back().icon, 40);
}

TEST(Wear, BodyPointThatDestroysAVictimDamagesTheMoverToo) {
  RaceFixture f;
  f.game.currPos = 0;  // the mover is car 0
  f.game.currCar = 2;  // car 2 rolled for the collision and lost
  // Victim car 2 loses its last body point, so a STAT step for it is stored ahead of the wear
  // entry.
  f.car(2).body = 1;
  f.car(0).body = 3;
  // A clsn of 2 makes the mover share the damage: car 0 loses a point and clsn falls to 1.
  f.game.snapshot.clsn = 2;
  advanceGame(f.game, Step::wearPoint(WearKind::Body));
  EXPECT_EQ(f.round(0), (Steps{"STAT 2 22", "WEAR BODY"}));
  EXPECT_EQ(f.car(0).body, 2);
  EXPECT_EQ(f.game.snapshot.clsn, 1);
  bool damageLine = false;
  for (const auto& row : f.game.log.rows)
    damageLine |= row.text == "                    Driver A took damage as well!";
  EXPECT_TRUE(damageLine);
}

TEST(Wear, MoverDestroyedByTheChainLeavesTooAndRollsNoMore) {
  RaceFixture f;
  f.game.currCar = 2;
  f.car(2).body = 1;
  // The mover's last point goes too, so it leaves with its own STAT step, and clsn drops to 0 so
  // that no roll is left.
  f.car(0).body = 1;
  f.game.snapshot.clsn = 2;
  advanceGame(f.game, Step::wearPoint(WearKind::Body));
  EXPECT_EQ(f.round(0), (Steps{"STAT 2 22", "STAT 0 22", "WEAR BODY"}));
  EXPECT_EQ(f.car(0).body, 0);
  EXPECT_EQ(f.game.snapshot.clsn, 0);
}

TEST(Wear, AMoverAlreadyOutOfTheRaceTakesNoDamage) {
  RaceFixture f;
  f.game.currCar = 2;
  f.car(2).body = 1;
  f.car(0).body = 2;
  // A mover that has already retired takes no damage and gets no STAT step.
  f.car(0).status = RetiredEngine;
  advanceGame(f.game, Step::wearPoint(WearKind::Body));
  EXPECT_EQ(f.car(0).body, 2);
  EXPECT_EQ(f.round(0), (Steps{"STAT 2 22", "WEAR BODY"}));
}

TEST(DriverAdvance, PassesTheTurnAndOpensTheNextRoundAfterTheLastCar) {
  RaceFixture f;
  f.game.currRound = 1;
  f.game.gameLogArray.resize(2);
  f.game.currStep = -1;
  // From currPos 0 the turn passes to position 1. Because currStep is -1, DRVR 1 is the whole of
  // round 1.
  advanceGame(f.game, Step::nextDriver());
  EXPECT_EQ(f.game.currPos, 1);
  EXPECT_EQ(f.game.currCar, 1);
  EXPECT_EQ(f.round(1), Steps{"DRVR 1"});
  EXPECT_EQ(f.lastLogText(), "     Current Driver: Driver B");
  EXPECT_EQ(f.game.controls.driverCard.car, 1);
  EXPECT_TRUE(f.game.controls.diePanel.visible);

  f.car(2).status = SpunOut;
  // Car 2 becomes current, and at the start of its turn a SpunOut status goes back to Running.
  advanceGame(f.game, Step::nextDriver());
  EXPECT_EQ(f.car(2).status, Running);
  // Car 0 has moved ahead on a later lap: the new round re-sorts the order.
  f.car(1).lap = 1;
  // After the last car a new round opens: an empty entry, ROUN 2, the re-sorted order stored as
  // POSN 1 0 2, and then the first driver in that order.
  advanceGame(f.game, Step::nextDriver());
  EXPECT_EQ(f.game.currRound, 2);
  ASSERT_EQ(f.round(2).size(), 4u);
  EXPECT_EQ(f.round(2)[0], "");
  EXPECT_EQ(f.round(2)[1], "ROUN 2");
  EXPECT_EQ(f.round(2)[2], "POSN 1 0 2");
  EXPECT_EQ(f.round(2)[3], "DRVR 1");
  // lastRoundPos records each car's place in the order the new round stored.
  EXPECT_EQ(f.car(1).lastRoundPos, 0);
  EXPECT_EQ(f.car(0).lastRoundPos, 1);
  // From round 2 on the round opens with the leader line.
  bool leaderLine = false;
  for (const auto& row : f.game.log.rows) leaderLine |= row.entryType == 3 && row.icon == 39;
  EXPECT_TRUE(leaderLine);
}

TEST(DriverAdvance, EndsTheRaceWhenNoCarRunsAndStoresNothingElse) {
  RaceFixture f(2);
  f.game.currRound = 3;
  f.game.gameLogArray.resize(4);
  f.game.currStep = -1;
  f.car(0).status = Finished;
  f.car(1).status = RetiredCrash;
  // With no car running, nextDriver stores only SHOW RSLT and no driver or round step.
  advanceGame(f.game, Step::nextDriver());
  EXPECT_EQ(f.round(3), Steps{"SHOW RSLT"});
}

TEST(DriverAdvance, ACarInThePitsIsExitingAtItsNextTurn) {
  RaceFixture f;
  f.game.currRound = 2;
  f.game.gameLogArray.resize(3);
  f.car(1).status = InThePits;
  // A car InThePits becomes ExitingPits when its turn comes.
  advanceGame(f.game, Step::nextDriver());
  EXPECT_EQ(f.car(1).status, ExitingPits);
}

TEST(DriverAdvance, DriverCommentIsLoggedAndCanBeSwitchedOff) {
  RaceFixture f;
  f.game.currRound = 1;
  f.game.options.driverComment = true;
  // The frontend's answer for this comment turns the option off, and the change is written to the
  // DriverComm setting as "0".
  f.frontend.comments.push_back({"Brakes are fading", true});
  advanceGame(f.game, Step::nextDriver());
  ASSERT_GE(f.game.log.rows.size(), 2u);
  const LogRow& comment = f.game.log.rows[f.game.log.rows.size() - 2];
  EXPECT_EQ(comment.text, "     Driver A: Brakes are fading");
  EXPECT_EQ(comment.color, LogBlue);
  EXPECT_FALSE(f.game.options.driverComment);
  EXPECT_EQ(f.settings.value("Settings", "DriverComm"), "0");
}

TEST(DriverAdvance, EMailGameNamesTheAddressAndEnablesSendMailForARemotePlayer) {
  RaceFixture f;
  f.game.gameType = 1;
  // The local address differs from car 0's only in case, so car 0 counts as the local player.
  f.game.options.localEMail = "ALICE@example.test";
  f.car(0).eMail = "alice@example.test";
  f.car(1).eMail = "bob@example.test";
  advanceGame(f.game, Step::driver(1));
  EXPECT_EQ(f.lastLogText(), "     Current Driver: Driver B (bob@example.test)");
  EXPECT_TRUE(f.game.controls.toolbar.get(control::SendMailButton).enabled);
  EXPECT_FALSE(f.game.controls.diePanel.visible);  // the die is the other player's
  advanceGame(f.game, Step::driver(0));
  // Back on the local player's own car, Send Mail is disabled again and the die is shown.
  EXPECT_FALSE(f.game.controls.toolbar.get(control::SendMailButton).enabled);
  EXPECT_TRUE(f.game.controls.diePanel.visible);
}

TEST(ShowTurn, LookingAtAnotherCarKeepsTheActiveCarsPendingGear) {
  RaceFixture f;
  f.game.currCar = 0;
  f.game.snapshot.gear = 4;
  f.car(1).gear = 2;
  // Showing car 1's card marks its gear 2 (button index 1) and hides the die, but leaves the
  // active car's pending gear 4 in the snapshot.
  showTurn(f.game, 1);
  EXPECT_EQ(f.game.snapshot.gear, 4);
  EXPECT_TRUE(f.game.controls.driverCard.gears[1].selected);
  EXPECT_FALSE(f.game.controls.diePanel.visible);
  showTurn(f.game, 0);
  // Back on car 0, the pending gear 4 is shown on button index 3, not the car's stored gear.
  EXPECT_TRUE(f.game.controls.driverCard.gears[3].selected);
  EXPECT_EQ(f.game.snapshot.gear, 4);
}

TEST(ExecutedMove, LabelsMaxSpeedBoggedAndClearsOldLabels) {
  struct Case {
    int gear;
    int spaces;
    int statusBefore;
    int round;
    int expected;
  } cases[] = {
      {5, 20, 0, 2, MaxSpeed},  // as many spaces as the die has faces
      {3, 8, 0, 2, 0},          // never in third gear
      {4, 7, 0, 2, Bogged},     // no more than the lowest face (7)
      {4, 9, -2, 2, 0},         // an old label is cleared from round 2 on
      {4, 9, -2, 1, -2},        // but not in the start round
      {5, 20, 10, 2, 10},       // in the pit lane the status stays
  };
  for (const auto& c : cases) {
    RaceFixture f;
    f.game.currRound = c.round;
    f.game.gameLogArray.resize(3);
    f.car(0).gear = c.gear;
    f.car(0).status = c.statusBefore;
    f.game.track.pitLane = 2;
    // Only the case that starts EnteringPits moves along pit lane 2; the others move along lane 0.
    const int lane = c.statusBefore == EnteringPits ? 2 : 0;
    f.game.moves = {f.car(0).location};
    // moves starts at the car's own location and adds one space per step. k % 20 turns space 20
    // into 0.
    for (int k = 1; k <= c.spaces; ++k) f.game.moves.push_back(makeLocation(lane, k % 20));
    advanceGame(f.game, Step::move({1}));
    EXPECT_EQ(f.car(0).status, c.expected) << c.gear << " " << c.spaces;
    // The car ends on the last location in moves, and the move panel is closed.
    EXPECT_EQ(f.car(0).location, f.game.moves.back());
    EXPECT_FALSE(f.game.controls.movePanel.visible);
  }
}

// Counts the follow-up calls instead of saving or mailing.
struct CountingFollowUps : FollowUps {
  int saves = 0;
  int mails = 0;
  void autoSave(Game&) override { ++saves; }
  void autoMail(Game&) override { ++mails; }
};

TEST(FollowUps, AutoSaveAtTheFirstCarsWaitingRollAndAutoMailToARemotePlayer) {
  RaceFixture f;
  CountingFollowUps follow;
  f.game.services.followUps = &follow;
  f.game.options.autoSave = true;
  advanceGame(f.game, Step::rollWait(StepKind::GearRoll));
  EXPECT_EQ(follow.saves, 1);
  // Each waiting gear roll at currPos 0 saves again, even when it repeats; at currPos 1 nothing is
  // saved.
  advanceGame(f.game, Step::rollWait(StepKind::GearRoll));  // re-run at CurrPos 0: saved again
  EXPECT_EQ(follow.saves, 2);
  f.game.currPos = 1;
  advanceGame(f.game, Step::rollWait(StepKind::GearRoll));
  EXPECT_EQ(follow.saves, 2);

  f.game.options.autoMail = true;
  f.game.gameType = 1;
  f.game.options.localEMail = "me@example.test";
  // This address differs from the local one only in case, so the player counts as local and no
  // mail is sent.
  f.car(0).eMail = "ME@example.test";
  f.game.currCar = 0;
  advanceGame(f.game, Step::rollWait(StepKind::GearRoll));
  EXPECT_EQ(follow.mails, 0);
  f.car(0).eMail = "you@example.test";
  advanceGame(f.game, Step::rollWait(StepKind::GearRoll));
  EXPECT_EQ(follow.mails, 1);
  // A result step is not a waiting step, so it sends no mail.
  advanceGame(f.game, Step::rolled(StepKind::GearRoll, 3));  // not a waiting step
  EXPECT_EQ(follow.mails, 1);
}

TEST(Positions, GridPlacesTheCarsOnTheirGridSpaces) {
  RaceFixture f;
  f.game.track.gridLocations[1] = makeLocation(1, 5);
  f.game.track.gridLocations[2] = makeLocation(0, 4);
  f.game.track.gridLocations[3] = makeLocation(2, 3);
  f.game.positions = {2, 0, 1};
  advanceGame(f.game, Step::gridPositions());
  EXPECT_EQ(f.round(0), Steps{"POSN 2 0 1"});
  EXPECT_EQ(f.car(2).startGrid, 1);
  // The location is the lane times 1000 plus the space: lane 1 space 5 gives 1005, and pos takes
  // the space, 5. Car 2 is first in {2, 0, 1} and gets grid place 1; car 1 is third and gets lane
  // 2 space 3, or 2003.
  EXPECT_EQ(f.car(2).location, 1005);
  EXPECT_EQ(f.car(2).pos, 5);
  EXPECT_EQ(f.car(1).location, 2003);
}

TEST(Continuations, VictimsRollFirstThenTheMoverThenTheTurnPasses) {
  RaceFixture f;
  f.game.currRound = 2;
  f.game.gameLogArray.resize(3);
  f.game.currPos = 0;
  f.game.currCar = 0;
  f.car(0).clsnFlag = True;
  f.car(2).clsnFlag = True;
  f.game.snapshot.clsn = 1;
  // Flagged victims roll first, so car 2 waits for its roll, and the mover's count of collisions
  // it may have caused goes up by one.
  afterMove(f.game);
  EXPECT_EQ(f.game.currCar, 2);
  EXPECT_EQ(f.round(2).back(), "ROLL CLSN WAIT");
  EXPECT_EQ(f.car(0).possCollCaused, 1);

  f.car(2).clsnFlag = False;  // the victim has rolled
  collisionContinuation(f.game);
  EXPECT_EQ(f.game.currCar, 0);
  EXPECT_EQ(f.round(2).back(), "ROLL CLSN WAIT");

  f.game.snapshot.clsn = 0;  // the mover has rolled
  // With clsn at 0 the mover has no roll left, and the turn passes to the car at position 1.
  collisionContinuation(f.game);
  EXPECT_EQ(f.game.currCar, 1);
  EXPECT_EQ(f.round(2).back(), "ROLL GEAR WAIT");
}

TEST(Continuations, AutoRollForOtherPlayersButNeverForTheMover) {
  RaceFixture f;
  f.game.currRound = 2;
  f.game.gameLogArray.resize(3);
  f.game.options.autoRoll = true;
  f.car(0).clsnFlag = True;
  f.car(1).clsnFlag = True;
  f.game.snapshot.clsn = 1;
  f.random.values.assign(16, 0.99);
  f.random.values[0] = 0.0;  // fifteen frames of 20s: avoided
  // With autoRoll on, victim car 1 rolls by itself in the mover's turn: its DRVR step, the AUTO
  // marker and the result are all stored.
  afterMove(f.game);
  const auto& r = f.round(2);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], "DRVR 1");
  EXPECT_EQ(r[1], "ROLL CLSN AUTO");
  EXPECT_EQ(r[2], "ROLL CLSN 20");
  EXPECT_EQ(f.game.log.rows[f.game.log.rows.size() - 3].icon, 35);
  EXPECT_TRUE(f.game.timers[TimerId::CollisionRoll].enabled);
  EXPECT_EQ(f.car(1).clsnFlag, False);
  fireTimer(f.game, TimerId::CollisionRoll);
  // The mover's roll is never automatic and waits for the player.
  EXPECT_EQ(f.round(2).back(), "ROLL CLSN WAIT");  // the mover's own roll waits
  EXPECT_EQ(f.game.currCar, 0);
}

TEST(Continuations, EngineRollsOfEveryFlaggedCarThenTheTurnGoesOn) {
  RaceFixture f;
  f.game.currRound = 2;
  f.game.gameLogArray.resize(3);
  f.car(0).engnFlag = True;
  f.car(2).engnFlag = True;
  // Flagged cars roll in order, car 0 and then car 2, before the turn passes on to car 1.
  engineContinuation(f.game);
  EXPECT_EQ(f.game.currCar, 0);
  EXPECT_EQ(f.round(2).back(), "ROLL ENGN WAIT");
  f.car(0).engnFlag = False;
  engineContinuation(f.game);
  EXPECT_EQ(f.game.currCar, 2);
  f.car(2).engnFlag = False;
  engineContinuation(f.game);
  EXPECT_EQ(f.game.currCar, 1);
  EXPECT_EQ(f.round(2).back(), "ROLL GEAR WAIT");
}

TEST(Continuations, AMoverThatLeftTheRaceRollsNoMoreAndTheRaceEnds) {
  RaceFixture f(1);
  f.game.currRound = 2;
  f.game.gameLogArray.resize(3);
  f.car(0).clsnFlag = True;
  f.car(0).status = RetiredCrash;
  f.game.snapshot.clsn = 2;
  // The mover has retired, so it rolls no more, and with no car left running the round takes only
  // SHOW RSLT.
  collisionContinuation(f.game);
  EXPECT_EQ(f.round(2), Steps{"SHOW RSLT"});
}

TEST(Timers, FiringAResultTimerStopsItAndRestoresItsInterval) {
  RaceFixture f;
  f.game.currRound = 2;
  f.game.gameLogArray.resize(3);
  startTimer(f.game, TimerId::EngineRoll, ResultPauseMs);
  shortenResultTimers(f.game);
  EXPECT_EQ(f.game.timers[TimerId::EngineRoll].intervalMs, MoveOnMs);
  // Firing a result timer stops it, puts back the interval that was started, and runs its
  // continuation.
  fireTimer(f.game, TimerId::EngineRoll);
  EXPECT_FALSE(f.game.timers[TimerId::EngineRoll].enabled);
  EXPECT_EQ(f.game.timers[TimerId::EngineRoll].intervalMs, ResultPauseMs);
  EXPECT_EQ(f.round(2).back(), "ROLL GEAR WAIT");  // the engine continuation ran
  fireTimer(f.game, TimerId::EngineRoll);          // a stopped timer does nothing
  EXPECT_EQ(f.round(2).back(), "ROLL GEAR WAIT");
}

}  // namespace
}  // namespace tarmaq
