#include <gtest/gtest.h>

#include "driver/club_driver.h"
#include "driver/computer_race.h"
#include "driver/computer_seats.h"
#include "driver/expert_driver.h"
#include "driver/move_plans.h"
#include "gamefile/game_file_writer.h"
#include "gamefile/saved_game.h"
#include "support/computer_race.h"
#include "support/oval_board.h"
#include "support/step_text.h"
#include "turn/move_execution.h"
#include "turn/move_stepping.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::ComputerRace;
using testing::OvalRace;

std::vector<Seat> field(std::initializer_list<Seat> seats) { return seats; }
const Seat Novice = Seat::computerAt(DriverLevel::Novice);
const Seat Club = Seat::computerAt(DriverLevel::Club);
const Seat Expert = Seat::computerAt(DriverLevel::Expert);

// Whole races of computer cars at each level: every invariant after every action, the
// race runs to its results, and the drivers' model of the rules is never caught out.
TEST(ComputerDrivers, WholeRacesAtEveryLevelKeepTheInvariants) {
  struct Case {
    Seat level;
    std::uint64_t seed;
    const char* track;
  };
  for (const Case& c : {Case{Novice, 3, "BrackwoodRing.trk"}, Case{Club, 5, "VelmontPark.trk"},
                        Case{Expert, 8, "BrackwoodRing.trk"}}) {
    ComputerRace race(c.seed, c.track, "Modern.cls", std::vector<Seat>(6, c.level), 1);
    ASSERT_TRUE(race.built);
    const RaceOutcome out = runComputerRace(race.game, 400000, checkInvariants);
    EXPECT_TRUE(out.finished) << seatWord(c.level) << " stuck at " << out.stuckAt;
    EXPECT_EQ(out.broken, "") << seatWord(c.level);
    EXPECT_EQ(race.seats.surprises(), 0) << seatWord(c.level);
    EXPECT_FALSE(race.seats.decisionMs().empty());
  }
}

// An Expert drives by its race's policy: once the policy is built, a whole race of
// Experts on shipped circuits is decided by it, not by the Club driver's judgement the
// Expert keeps for a car off the model. With pit stops in the race the cars
// of other pits see the pit lane from their own garage, and those turns, too, are the
// policy's.
TEST(ComputerDrivers, ExpertsDecideByThePolicyOnShippedCircuits) {
  struct Case {
    const char* track;
    int laps;
  };
  for (const Case& c :
       {Case{"BrackwoodRing.trk", 1}, Case{"ColDeSarvenne.trk", 1}, Case{"VelmontPark.trk", 2}}) {
    const char* track = c.track;
    ComputerRace race(4, track, "Vintage.cls", std::vector<Seat>(5, Expert), c.laps);
    ASSERT_TRUE(race.built);
    ASSERT_TRUE(race.seats.ready());
    const RaceOutcome out = runComputerRace(race.game, 400000, checkInvariants);
    ASSERT_TRUE(out.finished) << track << " stuck at " << out.stuckAt;
    EXPECT_EQ(out.broken, "") << track;
    int choices = 0, asClub = 0;
    for (int car = 0; car < race.game.carCount(); ++car) {
      auto* expert = dynamic_cast<ExpertDriver*>(race.seats.driverOf(car));
      ASSERT_NE(expert, nullptr);
      choices += expert->choices();
      asClub += expert->choicesAsClub();
    }
    EXPECT_GT(choices, 50) << track;
    EXPECT_EQ(asClub, 0) << track;
  }
}

// The computer's cars leave a person's waiting step alone, and a person's commands do
// nothing while the computer drives; the move-on key hurries it instead.
TEST(ComputerDrivers, APersonWaitsForTheComputerAndTheComputerForThePerson) {
  OvalRace race(2);
  ComputerSeats seats;
  race.game.services.computers = &seats;
  race.car(0).seat = Club;
  race.beginTurn(0);
  ASSERT_EQ(race.step(), "ROLL GEAR WAIT");
  ASSERT_TRUE(race.game.timers[TimerId::ComputerMove].enabled);

  const Game before = race.game;
  selectGear(race.game, 4);
  rollCommand(race.game, RollBy::Player);
  moveButtonClick(race.game, 1);
  acceptMoveCommand(race.game);
  EXPECT_EQ(race.step(), "ROLL GEAR WAIT");
  EXPECT_EQ(race.car(0).gear, before.cars[0].gear);
  EXPECT_FALSE(race.game.controls.diePanel.valueVisible);

  moveOnCommand(race.game);
  EXPECT_EQ(race.game.timers[TimerId::ComputerMove].intervalMs, MoveOnMs);

  // The computer plays its car to the person's turn, and no further.
  race.game.forcedRolls = {4, 4, 4, 4};
  EXPECT_GT(runComputerTurns(race.game), 0);
  EXPECT_EQ(race.game.currCar, 1);
  EXPECT_EQ(race.step(), "ROLL GEAR WAIT");
  EXPECT_FALSE(race.game.timers[TimerId::ComputerMove].enabled);
  EXPECT_EQ(runComputerTurns(race.game), 0);
  EXPECT_NE(race.car(0).location, before.cars[0].location);
}

// What the computer chooses depends on what a player can see, never on the dice still
// to come: the same game with two different future dice streams gets the same gear and
// the same way through the roll.
TEST(ComputerDrivers, TheDiceToComeDoNotChangeAChoice) {
  for (Seat level : {Club, Expert}) {
    ComputerRace race(21, "VelmontPark.trk", "Modern.cls", std::vector<Seat>(4, level), 1);
    ASSERT_TRUE(race.built);
    // Some rounds in, so that gears and lanes are open.
    while (race.game.currRound < 4 && !race.game.currentStepIs(StepKind::ShowResults))
      ASSERT_GT(runComputerRace(race.game, 1).actions, 0);
    int compared = 0;
    for (int n = 0; n < 400 && compared < 30; ++n) {
      if (!waitsForComputer(race.game)) {
        runComputerRace(race.game, 1);
        continue;
      }
      Game a = race.game;
      Game b = race.game;
      SeededRandom ra(1), rb(999);
      a.services.random = &ra;
      b.services.random = &rb;
      a.forcedRolls = {1, 1, 1};
      b.forcedRolls = {6, 5, 4};
      ComputerSeats sa, sb;
      a.services.computers = &sa;
      b.services.computers = &sb;
      sa.seat(a);
      sb.seat(b);
      ComputerDriver* da = sa.driverOf(a.currCar);
      ComputerDriver* db = sb.driverOf(b.currCar);
      ASSERT_TRUE(da && db);
      const DriverAction x = da->decide(a);
      const DriverAction y = db->decide(b);
      EXPECT_EQ(x.kind, y.kind) << currentStepText(a);
      EXPECT_EQ(x.arg, y.arg) << currentStepText(a);
      ++compared;
      runComputerRace(race.game, 1);
    }
    EXPECT_EQ(compared, 30);
  }
}

// A computer car on the oval: the person's car 1 stands aside; car 0 is the computer's.
struct OvalComputer : OvalRace {
  ComputerSeats seats;
  explicit OvalComputer(Seat level = Club) : OvalRace(2) {
    game.services.computers = &seats;
    car(0).seat = level;
    car(1).location = makeLocation(0, 0);
  }
  // Car 0's turn with the roll coming up `value`, played by the computer to its end.
  void computerTurn(int value, int gear) {
    car(0).gear = gear;
    game.forcedRolls = {value};
    beginTurn(0);
    runComputerTurns(game);
  }
};

// Owing two stops in the Hairpin with four to go, a straight run leaves the corner and
// eliminates the car: the computer brakes and stays in the corner.
TEST(ComputerDrivers, BrakesToStayInACorner) {
  for (Seat level : {Club, Expert}) {
    OvalComputer race(level);
    race.car(0).location = makeLocation(1, 17);
    race.car(0).segment = 3;
    race.car(0).stops = 2;
    race.computerTurn(4, 2);
    EXPECT_LT(race.car(0).status, Finished) << seatWord(level);
    EXPECT_EQ(race.game.track.space(race.car(0).location)->segment, 3) << seatWord(level);
    EXPECT_LE(race.car(0).brakes, race.game.raceClass.classWear[1].brakes - 2);
  }
}

// A move that gains the same ground can end beside a car or in a free lane: the computer
// takes the free lane.
TEST(ComputerDrivers, DoesNotEndBesideACarWhenAFreeLaneGainsAsMuch) {
  for (Seat level : {Club, Expert}) {
    OvalComputer race(level);
    race.car(0).location = makeLocation(1, 10);
    race.car(1).location = makeLocation(0, 13);
    race.car(0).segment = 2;
    race.computerTurn(3, 2);
    EXPECT_EQ(race.car(0).location, makeLocation(2, 13)) << seatWord(level);
  }
}

// A slipstream that carries a car without brake points into a corner of three stops is
// declined.
TEST(ComputerDrivers, DeclinesASlipstreamIntoAThreeStopCornerWithoutBrakes) {
  for (Seat level : {Club, Expert}) {
    OvalComputer race(level);
    race.game.track.corners[1].requiredStops = 3;
    race.car(0).location = makeLocation(1, 10);
    race.car(0).segment = 2;
    race.car(0).brakes = 0;
    race.car(1).location = makeLocation(1, 14);
    race.car(1).gear = 4;
    race.computerTurn(3, 4);
    // Three spaces and no more; the lane is the driver's (an Expert moves out from
    // behind the car it would otherwise be blocked by next round).
    EXPECT_EQ(spaceIndexOf(race.car(0).location), 13) << seatWord(level);
    EXPECT_NE(laneOf(race.car(0).location), race.game.track.pitLane) << seatWord(level);
    EXPECT_LT(race.car(0).status, Finished);
  }
}

// A game with computer cars saves their seats in the added section, reads them back and
// plays on to the end; a game of people only has no added section.
TEST(ComputerDrivers, SeatsSurviveSaveAndReload) {
  ComputerRace race(13, "BrackwoodRing.trk", "Modern.cls", field({Novice, Club, Expert, Club}), 1);
  ASSERT_TRUE(race.built);
  runComputerRace(race.game, 300);
  const std::string text = writeGameFile(race.game);
  EXPECT_NE(text.find("\r\nAdded Section\r\nDrivers Novice Club Expert Club"), std::string::npos);
  const SavedGameParse parsed = parseSavedGame(text, Car{});
  ASSERT_TRUE(parsed.game.has_value()) << parsed.damage;
  for (std::size_t c = 0; c < 4; ++c) EXPECT_EQ(parsed.game->cars[c].seat, race.game.cars[c].seat);
}

}  // namespace
}  // namespace tarmaq
