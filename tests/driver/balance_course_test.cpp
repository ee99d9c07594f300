// The solver's model of a move against the game itself: each case is planned and
// accepted on the small oval through the player's commands, and walked by the model
// from the same place; both must end the move alike.
#include "driver/balance_course.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "movement/move_options.h"
#include "movement/remaining_count.h"
#include "support/oval_board.h"
#include "turn/move_execution.h"
#include "turn/move_stepping.h"

namespace tarmaq {
namespace {

using balance::Ending;
using balance::Node;
using balance::Place;
using testing::OvalRace;

TEST(BalanceCourse, FollowsTheLaneBesideThePitLane) {
  auto built = balance::buildCourse(testing::ovalBoard(), 0);
  ASSERT_TRUE(std::holds_alternative<balance::Course>(built));
  const auto& c = std::get<balance::Course>(built);
  EXPECT_EQ(c.lane, 2);
  EXPECT_EQ(c.sections, testing::OvalSpaces);
  EXPECT_EQ(c.cornerStops, (std::vector<int>{1, 2}));
  EXPECT_EQ(c.cornerAhead[0], 0);  // a straight: the corner ahead
  EXPECT_EQ(c.cornerAhead[7], 0);  // in the corner
  EXPECT_EQ(c.cornerAhead[12], 1);
  EXPECT_EQ(c.cornerAhead[22], 0);  // round the line
  EXPECT_TRUE(c.pits);
  EXPECT_EQ(c.entries, (std::vector<int>{20}));
  EXPECT_EQ(c.exits, (std::vector<int>{3}));
  EXPECT_EQ(c.box, 2);
  EXPECT_EQ(c.garageSpace, 0);
  EXPECT_EQ(c.garageExit, 3);
  EXPECT_EQ(c.maxStops({Place::Track, 17}), 2);
  EXPECT_EQ(c.maxStops({Place::Track, 12}), 0);
  // Another racing lane's space stands level with the followed lane's.
  EXPECT_EQ(c.sectionOf(testing::ovalBoard(), makeLocation(0, 9)), 9);
  EXPECT_EQ(c.sectionOf(testing::ovalBoard(), makeLocation(3, 1)), -1);

  auto other = balance::buildCourse(testing::ovalBoard(), 1);
  ASSERT_TRUE(std::holds_alternative<balance::Course>(other));
  EXPECT_EQ(std::get<balance::Course>(other).box, 3);
  EXPECT_EQ(std::get<balance::Course>(other).garageExit, 4);
}

struct MoveCase {
  const char* what;
  Node from;
  int lap;
  int stops;
  int tires;
  int roll;
  int entry;  // the pit lane's entry the move turns in at, or -1
};

// Where the game leaves the car after planning the case straight on (into the pit lane
// at the entry, towards the garage at the box, off the pit lane's end) and accepting.
struct Played {
  int location = 0, lap = 0, stops = 0, tiresSpent = 0, status = 0, gear = 0;
};

Played playInGame(const MoveCase& m) {
  OvalRace f(1);
  Car& car = f.car(0);
  const bool garage = m.from.place == Place::Garage;
  car.location = garage                         ? makeLocation(testing::GarageLaneIndex, 0)
                 : m.from.place == Place::Track ? makeLocation(2, m.from.index)
                                                : makeLocation(testing::PitLaneIndex, m.from.index);
  car.segment = garage ? 4 : m.from.place == Place::Track ? testing::ovalSegment(m.from.index) : 4;
  car.stops = m.stops;
  car.lap = m.lap;
  car.tires = m.tires;
  car.status = garage || m.from.place == Place::PitOut ? ExitingPits : Running;
  for (int k = 0; k < 6; ++k) f.frontend.answers.push_back(Answer::Yes);
  f.planTurn(0, m.roll);
  for (int guard = 0; guard < 40 && f.step() == "MOVE WAIT" && remainingCount(f.game) > 0;
       ++guard) {
    const int at = lastPlannedSpace(f.game);
    const auto& lanes = f.game.controls.movePanel.laneEnabled;
    if (m.entry >= 0 && at == makeLocation(2, m.entry) && lanes[2])
      moveButtonClick(f.game, 2);
    else if (lanes[1])
      moveButtonClick(f.game, 1);
    else
      moveButtonClick(f.game, lanes[0] ? 0 : 2);
  }
  if (f.step() == "MOVE WAIT") acceptMoveCommand(f.game);
  return {car.location, car.lap, std::max(car.stops, 0), m.tires - car.tires, car.status, car.gear};
}

TEST(BalanceCourse, WalksAMoveAsTheGameDoes) {
  const MoveCase cases[] = {
      {"a plain straight", {Place::Track, 0}, 1, 0, 4, 4, -1},
      {"into a 1-stop corner: the stop counts", {Place::Track, 4}, 1, 0, 4, 3, -1},
      {"through a 1-stop corner: a tire a space after it", {Place::Track, 4}, 1, 0, 4, 7, -1},
      {"into the 2-stop hairpin", {Place::Track, 14}, 1, 0, 4, 4, -1},
      {"out of the hairpin owing one stop", {Place::Track, 18}, 1, 1, 4, 3, -1},
      {"through the hairpin: two stops skipped", {Place::Track, 14}, 1, 0, 4, 7, -1},
      {"across the line: a lap more", {Place::Track, 22}, 1, 0, 4, 4, -1},
      {"the last lap ends at the line", {Place::Track, 22}, 2, 0, 4, 5, -1},
      {"out of tires before the move's end", {Place::Track, 8}, 1, 1, 2, 9, -1},
      {"the last tire on the last space: a spin", {Place::Track, 8}, 1, 1, 2, 3, -1},
      {"owing a stop into the next corner", {Place::Track, 8}, 1, 1, 12, 9, -1},
      {"before the line, no overshooting", {Place::Track, 4}, 0, 0, 4, 7, -1},
      {"into the pit lane and the garage", {Place::Track, 19}, 1, 0, 4, 8, 20},
      {"short of the box", {Place::Track, 19}, 1, 0, 4, 3, 20},
      {"out of the garage onto the track", {Place::Garage, 0}, 1, 0, 4, 5, -1},
      {"out of the pit lane", {Place::PitOut, 4}, 1, 0, 4, 1, -1},
  };
  balance::Course course = std::get<balance::Course>(balance::buildCourse(testing::ovalBoard(), 0));
  const balance::MoveRules rules{true, true, 2};
  std::set<std::string> seen;  // every way a move can end comes up
  for (const MoveCase& m : cases) {
    SCOPED_TRACE(m.what);
    const Played game = playInGame(m);
    const auto o = balance::walkMove(course, rules, m.from, m.lap, m.stops, {m.entry, 0}, m.roll);
    const int c = o.tireCost;
    const bool outOfTires = c > 0 && std::max(m.tires, 1) < c;
    const bool spun = c > 0 && std::max(m.tires, 1) == c;
    seen.insert(outOfTires ? "out of tires" : spun ? "spin" : c > 0 ? "tires" : "");
    seen.insert(std::to_string(static_cast<int>(o.ending)));
    switch (o.ending) {
      case Ending::Eliminated:
        EXPECT_EQ(game.status, RetiredTires);
        continue;
      case Ending::Finished:
        EXPECT_EQ(game.status, Finished);
        continue;
      case Ending::Garage:
        EXPECT_EQ(game.location, makeLocation(testing::GarageLaneIndex, 0));
        EXPECT_EQ(game.status, InThePits);
        continue;
      case Ending::Invalid:
        ADD_FAILURE() << "the model cannot walk the case";
        continue;
      case Ending::Stands:
        break;
    }
    if (outOfTires) {
      EXPECT_EQ(game.status, RetiredTires);
      continue;
    }
    const int lane = o.node.place == Place::Track ? 2 : testing::PitLaneIndex;
    EXPECT_EQ(game.location, makeLocation(lane, o.node.index));
    EXPECT_EQ(game.lap, o.lap);
    EXPECT_EQ(game.stops, o.stops);
    EXPECT_EQ(game.tiresSpent, spun ? m.tires : c);
    EXPECT_EQ(game.gear == 0, spun);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"", "tires", "spin", "out of tires", "0", "1", "2", "3"}));
}

TEST(BalanceCourse, RoutesThatNeverReachTheirForkAreNoRoutes) {
  balance::Course course = std::get<balance::Course>(balance::buildCourse(testing::ovalBoard(), 0));
  const balance::MoveRules twoLaps{true, true, 2};
  // Stopping on the entry itself: the turn into the pit lane is the next move's.
  EXPECT_EQ(balance::walkMove(course, twoLaps, {Place::Track, 18}, 1, 0, {20, 0}, 2).ending,
            Ending::Invalid);
  // No pit lane on the last lap, nor before the first crossing, nor without pit stops.
  EXPECT_EQ(balance::walkMove(course, twoLaps, {Place::Track, 19}, 2, 0, {20, 0}, 4).ending,
            Ending::Invalid);
  EXPECT_EQ(balance::walkMove(course, twoLaps, {Place::Track, 19}, 0, 0, {20, 0}, 4).ending,
            Ending::Invalid);
  EXPECT_EQ(
      balance::walkMove(course, {true, false, 2}, {Place::Track, 19}, 1, 0, {20, 0}, 4).ending,
      Ending::Invalid);
  // Braked to a standstill in a corner: the stop counts all the same.
  auto still = balance::walkMove(course, twoLaps, {Place::Track, 17}, 1, 2, {-1, 0}, 0);
  EXPECT_EQ(still.ending, Ending::Stands);
  EXPECT_EQ(still.node, (Node{Place::Track, 17}));
  EXPECT_EQ(still.stops, 1);
}

}  // namespace
}  // namespace tarmaq
