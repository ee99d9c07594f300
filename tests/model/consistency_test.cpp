/*
 * Tests inconsistency(), which names in words each broken rule of a race's state, and, when
 * TARMAQ_CHECK_CONSISTENCY is on, the check that stops the program after a command. Every test
 * builds a RacePlanningAMove: an automatic race played until a car waits to plan its move in round
 * three. The table's cases each break one rule on that state and expect its phrase in the report.
 * The death test expects a command that breaks the game to abort, and the last test expects a game
 * that was already broken to keep playing.
 */
#include "model/consistency.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/auto_race.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::AutoRace;

// A 6-car race with every rule, played by the automatic drivers until a car plans its
// move in the third round.
struct RacePlanningAMove : AutoRace {
  RacePlanningAMove() : AutoRace(4, "VelmontPark.trk", "Modern.cls", 6, 1, testing::allRules()) {
    // The loop is capped at 5000 actions, so a race that never reaches a third-round "MOVE WAIT"
    // still ends; the tests then assert the step. A pending result timer is fired first, and the
    // driver acts only when none was armed.
    for (int n = 0; n < 5000 && !(game.currRound >= 3 && step() == "MOVE WAIT"); ++n)
      if (!fireArmedResultTimer(game)) services.driver.act(game);
  }
  // Empty when there is no current step, so a comparison with "MOVE WAIT" fails instead of
  // dereferencing nothing.
  std::string step() const { return game.currentStep() ? formatStep(*game.currentStep()) : ""; }
  // Another car still in the race.
  int otherIndex() const {
    // Takes the first car by index that is not the current one and is still in the race.
    for (int c = 0; c < game.carCount(); ++c)
      if (c != game.currCar && game.cars[static_cast<std::size_t>(c)].inRace()) return c;
    // -1 means there is no such car. The tests assert against it before calling other(), whose
    // at() would throw on the converted index.
    return -1;
  }
  Car& other() { return game.cars.at(static_cast<std::size_t>(otherIndex())); }
};

TEST(Consistency, EachBrokenRuleOfTheRaceIsNamed) {
  struct Case {
    const char* broken;
    std::function<void(RacePlanningAMove&)> breakIt;
  };
  // A case's phrase only has to appear somewhere in the report, so "a grid roll in round " matches
  // whatever round number follows it.
  const Case cases[] = {
      {"two running cars on space",
       [](RacePlanningAMove& r) { r.other().location = r.game.car(r.game.currCar)->location; }},
      {"negative wear points", [](RacePlanningAMove& r) { r.other().brakes = -1; }},
      {"in the results twice",
       [](RacePlanningAMove& r) {
         const int c = r.otherIndex();
         Car& finished = r.other();
         // The car is made finished and taken off the track before it is listed, so the break lies
         // in the duplicate entry rather than in the car's own state.
         finished.status = Finished;
         finished.location = OffTrack;
         r.game.results[0] = c;
         r.game.results[1] = c;
       }},
      {"a running car is in the results",
       [](RacePlanningAMove& r) { r.game.results[0] = r.game.currCar; }},
      {"left the race but stands on the track",
       [](RacePlanningAMove& r) { r.other().status = RetiredCrash; }},
      {"CurrRound is not the last round",
       [](RacePlanningAMove& r) { r.game.gameLogArray.emplace_back(); }},
      {"each car once", [](RacePlanningAMove& r) { r.game.positions[1] = r.game.positions[0]; }},
      {"does not hold every car", [](RacePlanningAMove& r) { r.game.positions.pop_back(); }},
      {"the move panel is hidden",
       [](RacePlanningAMove& r) { r.game.controls.movePanel.visible = false; }},
      {"does not start where the car stands",
       [](RacePlanningAMove& r) { r.game.moves.front() = r.other().location; }},
      {"the move panel is shown while no move is planned",
       [](RacePlanningAMove& r) {
         r.game.gameLogArray.back().at(static_cast<std::size_t>(r.game.currStep)) =
             Step::rollWait(StepKind::CollisionRoll);
       }},
      {"a grid roll in round ",
       [](RacePlanningAMove& r) {
         r.game.controls.movePanel.visible = false;
         r.game.gameLogArray.back().at(static_cast<std::size_t>(r.game.currStep)) =
             Step::rollWait(StepKind::GridRoll);
       }},
  };
  for (const Case& c : cases) {
    RacePlanningAMove race;
    // Each case gets a fresh race that is first checked to be consistent, so a failing case points
    // at its own break and not at one left behind by an earlier case.
    ASSERT_EQ(race.step(), "MOVE WAIT");
    ASSERT_GE(race.otherIndex(), 0);
    ASSERT_EQ(inconsistency(race.game), "");
    c.breakIt(race);
    EXPECT_NE(inconsistency(race.game).find(c.broken), std::string::npos)
        << c.broken << ": " << inconsistency(race.game);
  }
}

#if TARMAQ_CHECK_CONSISTENCY

// A command that breaks a consistent game stops the program at once, saying what broke.
TEST(ConsistencyDeathTest, ACommandThatBreaksTheGameStopsTheProgram) {
  // Under the "threadsafe" style the child re-runs the test binary for the death statement, which
  // avoids forking a process that has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RacePlanningAMove race;
  ASSERT_EQ(race.step(), "MOVE WAIT");
  // The move runs over the planned spaces, so plan one that ends on the other car.
  const int onOther = race.other().location;
  // The planned path starts where the current car stands (its front) and ends on the other car, so
  // the move command leaves two running cars on one space.
  race.game.moves = {race.game.moves.front(), onOther};
  EXPECT_DEATH(advanceGame(race.game, Step::move({onOther})),
               "inconsistent after a command .*two running cars");
}

// A game that came in broken is not the command's fault: it plays on.
TEST(ConsistencyAssertion, AGameThatCameInBrokenIsNotStopped) {
  RacePlanningAMove race;
  // The game is broken before the driver acts. The test expects the action to return and the break
  // to stay reported.
  race.other().brakes = -3;
  race.services.driver.act(race.game);
  EXPECT_NE(inconsistency(race.game), "");
}

#endif

}  // namespace
}  // namespace tarmaq
