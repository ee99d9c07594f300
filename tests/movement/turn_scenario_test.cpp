// Whole turns driven through the player's commands only.
#include <gtest/gtest.h>

#include "movement/driver_card.h"
#include "movement/remaining_count.h"
#include "support/oval_board.h"
#include "turn/move_execution.h"
#include "turn/move_input.h"
#include "turn/move_stepping.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::OvalRace;

// An automatic driver: agrees to every question, rolls when asked, steps straight when it
// can (else to a side), accepts complete moves and lets result pauses run out. Returns
// false when the game offers nothing to do.
bool drive(OvalRace& f, int wantedGear) {
  Game& g = f.game;
  // Four Yes answers are put in place before every command, so any question a single command asks
  // up to four times is agreed to, and answers left unused by the last command are replaced rather
  // than piling up.
  f.frontend.answers.assign(4, Answer::Yes);
  const std::string step = f.step();
  // "SHOW RSLT" is the finished race; returning false here is what ends the loop of the results
  // test.
  if (step == "SHOW RSLT") return false;
  if (step == "ROLL GEAR WAIT") {
    const Car* car = g.car(g.currCar);
    // The gear goes up by at most one per roll but drops straight to the wanted gear. For example,
    // gear 2 wanting 5 passes through 3 and 4 on the next rolls, while gear 6 wanting 4 goes to 4
    // at once.
    if (car && car->gear != wantedGear)
      selectGear(g, car->gear < wantedGear ? car->gear + 1 : wantedGear);
    rollCommand(g, RollBy::Player);
    return true;
  }
  if (step == "MOVE WAIT") {
    const MovePanel& panel = g.controls.movePanel;
    if (panel.acceptEnabled) {
      acceptMoveCommand(g);
    } else {
      // The lane buttons are tried in the order 1, 0, 2. When neither 1 nor 0 is enabled, 2 is
      // picked unchecked, and the next line gives up if it is disabled too.
      const int index = panel.laneEnabled[1] ? 1 : panel.laneEnabled[0] ? 0 : 2;
      if (!panel.laneEnabled[static_cast<std::size_t>(index)]) return false;
      moveButtonClick(g, index);
    }
    return true;
  }
  // Any other step ending in "WAIT", such as a collision or start roll, is taken as a roll for the
  // player. The length check keeps `substr` from being asked for more than the string holds.
  if (step.size() > 4 && step.substr(step.size() - 4) == "WAIT") {
    rollCommand(g, RollBy::Player);
    return true;
  }
  // What is left is a pause on a shown result: firing its armed timer moves the game on, and no
  // armed timer means nothing to do.
  return fireArmedResultTimer(g);
}

// Checked after every command: this fails at the first broken rule and names the scenario that
// broke it.
void expectSound(const OvalRace& f, const std::string& where) {
  const Game& g = f.game;
  for (int a = 0; a < g.carCount(); ++a) {
    const Car& car = g.cars[static_cast<std::size_t>(a)];
    for (int b = a + 1; b < g.carCount(); ++b) {
      // Cars out of the race may share a space; two racing cars never may.
      if (car.inRace() && g.cars[static_cast<std::size_t>(b)].inRace()) {
        ASSERT_NE(car.location, g.cars[static_cast<std::size_t>(b)].location) << where;
      }
    }
    ASSERT_GE(car.tires, 0) << where;
    ASSERT_GE(car.brakes, 0) << where;
    ASSERT_GE(car.fuel, 0) << where;
    ASSERT_GE(g.snapshot.brakes, 0) << where;
  }
  // The log holds exactly one round for each of rounds 0 through `currRound`.
  ASSERT_EQ(static_cast<std::size_t>(g.currRound) + 1, g.gameLogArray.size()) << where;
  int inResults = 0;
  for (int r : g.results) inResults += r >= 0;
  int left = 0;
  // Only a count is compared: the non-negative entries of `results` must be as many as the cars no
  // longer racing.
  for (const Car& car : g.cars) left += !car.inRace();
  ASSERT_EQ(inResults, left) << where;
}

TEST(Scenario, ACarDrivesAFullLapInEachGear) {
  for (int gear = 1; gear <= 6; ++gear) {
    OvalRace f(2);
    f.game.rules[Rule::Overshooting] = 0;
    f.game.laps = 3;
    for (int c = 0; c < 2; ++c) {
      f.car(c).gear = gear;
      f.car(c).lapLength.assign(4, 0);
      f.car(c).totalSpeed.assign(4, 0);
      f.car(c).avgSpeed.assign(4, 0);
    }
    f.car(1).location = 2000;
    // Each gear gets its own fixed linear-congruential sequence, so a failing gear replays the
    // same. Each value is a multiple of 0.0001 in [0, 1); a middle value of 4321 gives 0.4321.
    std::uint32_t seed = 12345u + static_cast<std::uint32_t>(gear);
    for (int i = 0; i < 4000; ++i) {
      seed = seed * 1103515245u + 12345u;
      f.random.values.push_back((seed >> 8) % 10000 / 10000.0);
    }
    f.beginTurn(0);
    int commands = 0;
    // The cap of 3000 commands ends a race that never reaches lap 2; a car that left the race ends
    // the loop early and fails the check below.
    while (f.car(0).inRace() && f.car(0).lap < 2 && commands < 3000) {
      ASSERT_TRUE(drive(f, gear)) << "stuck at " << f.step() << " in gear " << gear;
      expectSound(f, "gear " + std::to_string(gear));
      ++commands;
    }
    EXPECT_GE(f.car(0).lap, 2) << "gear " << gear;
  }
}

TEST(Scenario, RacesWithEveryRuleOnRunToTheirResults) {
  for (std::uint32_t seed : {1u, 7u, 42u}) {
    OvalRace f(3);
    f.game.laps = 1;
    for (int c = 0; c < 3; ++c) f.car(c).lap = 0;
    f.car(1).location = 2002;
    for (int i = 0; i < 20000; ++i) {
      seed = seed * 1103515245u + 12345u;
      f.random.values.push_back((seed >> 8) % 10000 / 10000.0);
    }
    f.beginTurn(0);
    int commands = 0;
    // `seed` is here the generator's last state, so each race asks for a fixed gear from 4 to 6
    // for its whole length.
    while (drive(f, 4 + static_cast<int>(seed % 3)) && commands < 20000) {
      expectSound(f, "seed " + std::to_string(seed));
      ++commands;
    }
    // The loop also stops at the command cap; only a race that reached its results passes.
    EXPECT_EQ(f.step(), "SHOW RSLT") << "seed " << seed;
  }
}

// Everything the game stores about the race, to see that a command changed nothing.
struct Fingerprint {
  std::vector<std::vector<Step>> steps;
  std::vector<Car> cars;
  std::vector<int> moves;
  Snapshot snapshot;
  std::string die;
  bool operator==(const Fingerprint&) const = default;
};
Fingerprint fingerprint(const Game& g) {
  return {g.gameLogArray, g.cars, g.moves, g.snapshot, g.controls.diePanel.valueText};
}

TEST(BadInput, CommandsInTheWrongStateChangeNothing) {
  OvalRace f;
  f.car(1).location = 1004;  // ahead of car 0: no straight step
  f.beginTurn(0);
  // Every command is sent with an out-of-range argument or in a state that cannot take it. The
  // fields are then compared one by one, so a failure names which part of the race changed.
  auto wrongAnywhere = [&](const char* where) {
    const Fingerprint before = fingerprint(f.game);
    acceptMoveCommand(f.game);
    moveButtonClick(f.game, 1);
    moveButtonClick(f.game, 7);
    moveButtonClick(f.game, -1);
    stepTo(f.game, -1);
    stepTo(f.game, 99999);
    stepBackCommand(f.game);
    undoStep(f.game);
    brakePicClick(f.game, -1);
    brakePicClick(f.game, 99);
    useBrakePoint(f.game, 99);
    keyDown(f.game, key::Enter, 0);
    keyDown(f.game, key::Delete, 0);
    keyDown(f.game, key::Up, 0);
    keyDown(f.game, 0, 0);
    keyDown(f.game, 255, ShiftKey);
    pointerPress(f.game, PointerButton::Left, -1e6f, -1e6f);
    pointerPress(f.game, PointerButton::Right, 0, 0);
    const Fingerprint after = fingerprint(f.game);
    EXPECT_EQ(after.steps, before.steps) << where;
    EXPECT_EQ(after.cars, before.cars) << where;
    EXPECT_EQ(after.moves, before.moves) << where;
    EXPECT_EQ(after.snapshot, before.snapshot) << where;
    EXPECT_EQ(after.die, before.die) << where;
  };
  wrongAnywhere("waiting for the roll");
  const Fingerprint beforeGear = fingerprint(f.game);
  // Gears 0 and 9 lie outside the 1 to 6 of the driver card.
  selectGear(f.game, 0);
  selectGear(f.game, 9);
  EXPECT_EQ(fingerprint(f.game), beforeGear);

  f.roll(5);
  ASSERT_EQ(f.step(), "MOVE WAIT");
  wrongAnywhere("planning with spaces to go");
  const Fingerprint beforeMove = fingerprint(f.game);
  // A roll, a shift or moving on while spaces are still to be planned must all be ignored.
  rollCommand(f.game, RollBy::Player);
  keyDown(f.game, key::Space, 0);
  keyDown(f.game, '2', 0);
  selectGear(f.game, 4);
  moveOnCommand(f.game);
  EXPECT_EQ(fingerprint(f.game), beforeMove);

  // A collision roll waiting for the victim.
  moveButtonClick(f.game, 0);
  // Together with the side step above this makes the five spaces of the roll, since car 1 at 1004
  // blocks going straight at once.
  for (int i = 0; i < 4; ++i) moveButtonClick(f.game, 1);
  f.car(2).location = 1009;  // diagonally ahead of the end of the move
  acceptMoveCommand(f.game);
  ASSERT_EQ(f.step(), "ROLL CLSN WAIT");
  wrongAnywhere("waiting for a collision roll");
}

TEST(TurnEnd, StaleCollisionFlagsAreClearedWhenTheTurnPasses) {
  OvalRace f;
  f.car(2).clsnFlag = True;  // left over from a move before
  f.car(1).location = 12;
  f.planTurn(0, 4);
  for (int i = 0; i < 4; ++i) moveButtonClick(f.game, 1);
  acceptMoveCommand(f.game);
  EXPECT_EQ(f.game.currCar, 1);
  EXPECT_EQ(f.step(), "ROLL GEAR WAIT");
  EXPECT_EQ(f.car(2).clsnFlag, False);
}

TEST(TurnEnd, AFlyingStartBlockedAtOnceWaitsForTheNextCar) {
  OvalRace f;
  f.game.rules[Rule::Blocking] = 0;
  f.game.rules[Rule::Collisions] = 0;
  // Round 1 needs two rounds in the log to keep the one-log-entry-per-round rule.
  f.game.currRound = 1;
  f.game.gameLogArray.resize(2);
  f.car(0).location = 1003;
  f.car(1).location = 1004;
  f.car(2).location = 4;
  // With its second link cut and 1004 taken, space 1003 leaves car 0 nowhere to go.
  f.game.track.space(1003)->nextLink2 = NoSpace;
  advanceGame(f.game, Step::driver(0));
  advanceGame(f.game, Step::rollWait(StepKind::StartRoll));
  // The forced start roll of 20 is what gives car 0 its flying start.
  f.game.forcedRolls = {20};
  rollCommand(f.game, RollBy::Player);
  ASSERT_EQ(f.car(0).status, FlyingStart);
  fireTimer(f.game, TimerId::FlyingStart);
  const auto& r = f.round(1);
  EXPECT_EQ(std::count(r.begin(), r.end(), "MOVE WAIT"), 0);
  EXPECT_EQ(std::count(r.begin(), r.end(), ""), 1);  // the move of no space
  EXPECT_EQ(f.step(), "ROLL STRT WAIT");
  EXPECT_EQ(f.game.currCar, 1);
}

}  // namespace
}  // namespace tarmaq
