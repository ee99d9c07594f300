// The balance solver on the small oval: what it expects of the race agrees with itself
// walked forwards, more wear points are never worth less, the answers a driver asks for
// are sound, and what it cannot solve it refuses with the reason.
#include "driver/balance_policy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/oval_board.h"
#include "support/paths.h"

namespace tarmaq {
namespace {

using balance::CarState;
using balance::Place;
using balance::Policy;

Track ovalWithGrid() {
  Track t = testing::ovalBoard();
  t.gridLocations[1] = makeLocation(2, 22);
  t.gridLocations[2] = makeLocation(0, 21);
  return t;
}

RaceClass basicClass() {
  RaceClass c;
  readRaceClass(testing::fixture("classes/basic.cls"), c);
  return c;
}

Policy solved(int laps, const Rules& rules = Rules{}) {
  auto p = Policy::solve(ovalWithGrid(), basicClass(), rules, laps);
  if (auto* reason = std::get_if<std::string>(&p)) ADD_FAILURE() << *reason;
  return std::move(std::get<Policy>(p));
}

CarState carAt(int lap, int space, int gear, balance::Wear wear, int stops = 0) {
  return {lap, makeLocation(2, space), stops, gear, 0, wear};
}

TEST(BalancePolicy, TheRaceWalkedForwardsCostsWhatTheSolutionExpects) {
  for (int laps : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(laps) + " laps");
    const Policy policy = solved(laps);
    const balance::Report r = policy.report();
    EXPECT_NEAR(r.expectedValue, policy.startValue(), 1e-3 * policy.startValue());
    EXPECT_GT(r.finishProbability, 0.5);
    EXPECT_LE(r.finishProbability, 1.0 + 1e-9);
    const double retired = r.retiredTires + r.retiredStops + r.retiredEngine;
    EXPECT_NEAR(r.finishProbability + retired, 1.0, 1e-4);
    EXPECT_GT(r.roundsPerLap, 1.0);
    EXPECT_LT(r.roundsPerLap * laps,
              policy.startValue() + 1e-6 + retired * policy.retirementCost());
    // Pit stops only where a race has them: never in one lap.
    if (laps == 1) {
      EXPECT_EQ(r.pitStops, 0.0);
    }
    ASSERT_EQ(r.corners.size(), 2u);
    EXPECT_GE(r.corners[0].points, r.corners[1].points);
  }
}

TEST(BalancePolicy, MoreWearPointsAreNeverWorthLess) {
  const Policy policy = solved(2);
  for (int space : {2, 8, 15, 18})
    for (int gear : {1, 3, 5}) {
      const balance::Wear some{3, 2, 2, 2};
      const double v = *policy.value(carAt(1, space, gear, some));
      for (balance::Wear more :
           {balance::Wear{4, 2, 2, 2}, {3, 3, 2, 2}, {3, 2, 3, 2}, {3, 2, 2, 3}})
        EXPECT_LE(*policy.value(carAt(1, space, gear, more)), v + 1e-4)
            << "space " << space << " gear " << gear;
    }
}

TEST(BalancePolicy, AnswersADriversQuestions) {
  const Policy policy = solved(2);
  const balance::Wear full{8, 4, 4, 4};
  // The value of a state is its best gear's: one round and the expected rest.
  const CarState straight = carAt(1, 2, 3, full);
  const int gear = policy.bestGear(straight);
  EXPECT_GE(gear, 2);
  EXPECT_LE(gear, 4);
  // Seven spaces from the hairpin's first space would leave it owing both stops: the
  // best move brakes short of that, or stops within it.
  const CarState hairpin = carAt(1, 15, 4, full);
  const balance::MovePlan plan = policy.bestMove(hairpin, 7);
  ASSERT_TRUE(plan.possible);
  EXPECT_EQ(plan.spaces + plan.brakes, 7);
  EXPECT_LE(15 + plan.spaces, 19);
  EXPECT_FALSE(plan.retires);
  EXPECT_EQ(plan.ending, balance::Ending::Stands);
  // Its value is what standing at its end is worth.
  CarState end = carAt(1, 15 + plan.spaces, 4, {8, 4 - plan.brakes, 4, 4}, 1);
  EXPECT_NEAR(*policy.valueAfterMove(end, 7), plan.value, 1e-4);
  // A finished car is worth nothing more; a retired one its cost.
  end.status = Finished;
  EXPECT_EQ(*policy.valueAfterMove(end, 7), 0.0);
  end.status = RetiredTires;
  EXPECT_EQ(*policy.valueAfterMove(end, 7), policy.retirementCost());
  // Off the model: no value, no gear.
  EXPECT_FALSE(policy.value(carAt(0, 3, 1, full)));
  EXPECT_EQ(policy.bestGear({1, makeLocation(9, 0), 0, 1, 0, full}), 0);
  // In the pit lane, and in the garage after a slow stop (out in fourth gear or lower).
  EXPECT_TRUE(policy.value({1, makeLocation(testing::PitLaneIndex, 1), 0, 4, EnteringPits, full}));
  const CarState garage{1, makeLocation(testing::GarageLaneIndex, 0), 0, 4, ExitingPits, full};
  ASSERT_TRUE(policy.value(garage));
  EXPECT_LE(policy.bestGear(garage), 4);
}

TEST(BalancePolicy, ARaceWithoutTheDangerousRulesIsNoSlower) {
  Rules none;
  for (int& v : none.values()) v = 0;
  none[Rule::FinishNose] = -1;
  const Policy free = solved(2, none);
  const Policy ruled = solved(2);
  EXPECT_LE(free.startValue(), ruled.startValue() + 1e-4);
  const balance::Report r = free.report();
  EXPECT_NEAR(r.finishProbability, 1.0, 1e-6);
  EXPECT_EQ(r.tires, 0.0);  // nothing to overshoot
}

TEST(BalancePolicy, RefusesWhatItCannotSolve) {
  balance::SolveOptions small;
  small.stateLimit = 1000;
  auto tooLarge = Policy::solve(ovalWithGrid(), basicClass(), Rules{}, 3, small);
  ASSERT_TRUE(std::holds_alternative<std::string>(tooLarge));
  EXPECT_NE(std::get<std::string>(tooLarge).find("states, more than the limit of 1000"),
            std::string::npos);

  RaceClass zero = basicClass();
  zero.gearDice[0].faces[0] = 0;
  auto standstill = Policy::solve(ovalWithGrid(), zero, Rules{}, 1);
  ASSERT_TRUE(std::holds_alternative<std::string>(standstill));
  EXPECT_EQ(std::get<std::string>(standstill), "gear 1 has a face below 1");

  Track empty;
  auto noLane = Policy::solve(empty, basicClass(), Rules{}, 1);
  ASSERT_TRUE(std::holds_alternative<std::string>(noLane));
  EXPECT_EQ(std::get<std::string>(noLane), "the circuit has no racing lane");
}

}  // namespace
}  // namespace tarmaq
