/*
 * Checks the driver card panel that showDriverCard fills for one car: enabled gear buttons, gear
 * tooltips, wear picture rows with their labels, and stop lights. It also covers the brake actions
 * brakePicClick and useBrakePoint take while a move is planned. Tests build an OvalRace, set the
 * car and rules, call showDriverCard or the fixture's beginTurn/planTurn, then read
 * game.controls.driverCard, the die panel text and game.snapshot. The snapshot holds the car's
 * wear counts during the planned move.
 */
#include "movement/driver_card.h"

#include <gtest/gtest.h>

#include "movement/remaining_count.h"
#include "support/oval_board.h"
#include "turn/move_stepping.h"

namespace tarmaq {
namespace {

using testing::OvalRace;

// Gear g is button g - 1. Each enabled button adds its digit, so gears 3 to 5 give "345".
std::string availableGears(const Game& game) {
  std::string s;
  for (int g = 1; g <= 6; ++g)
    if (game.controls.driverCard.gears[static_cast<std::size_t>(g - 1)].enabled)
      s += static_cast<char>('0' + g);
  return s;
}

// Without over-revving, only one gear down or up is offered. With it, dropping two gears needs
// fuel, dropping three needs a brake point as well, and dropping four (fifth to first) also needs
// an engine point. Sixth never offers first, a car with no gear yet gets only first, and location
// 4000 takes fifth and sixth away.
TEST(DriverCard, GearAvailability) {
  struct Case {
    const char* name;
    int gear;
    int overRevving;
    int fuel, brakes, engine;
    int location;
    const char* expected;
  } cases[] = {
      {"without over-revving: one down, one up", 4, 0, 4, 4, 4, 1003, "345"},
      {"with it: down to four gears", 4, 1, 4, 4, 4, 1003, "12345"},
      {"skipping two needs fuel", 4, 1, 0, 4, 4, 1003, "345"},
      {"skipping three needs a brake point too", 4, 1, 4, 0, 4, 1003, "2345"},
      {"fifth down to first needs an engine point", 5, 1, 4, 4, 0, 1003, "23456"},
      {"fifth down to first", 5, 1, 1, 1, 1, 1003, "123456"},
      {"sixth never offers first", 6, 1, 4, 4, 4, 1003, "23456"},
      {"before the first gear: only first", 0, 1, 4, 4, 4, 1003, "1"},
      {"in the garages: no fifth or sixth", 4, 1, 4, 4, 4, 4000, "1234"},
  };
  for (const auto& c : cases) {
    OvalRace f;
    f.game.rules[Rule::OverRevving] = c.overRevving;
    f.car(0).gear = c.gear;
    f.car(0).fuel = c.fuel;
    f.car(0).brakes = c.brakes;
    f.car(0).engine = c.engine;
    f.car(0).location = c.location;
    f.game.currCar = 0;
    showDriverCard(f.game, 0);
    EXPECT_EQ(availableGears(f.game), c.expected) << c.name;
  }
}

TEST(DriverCard, GearTooltipsFollowTheClassWhenItChanges) {
  // The card remembers which dice its tooltips were written for: a class with other
  // dice or fewer gears must not leave the old texts behind.
  OvalRace f;
  RaceClass& raceClass = f.game.raceClass;
  raceClass.gearCount = 4;
  for (int g = 1; g <= 4; ++g)
    raceClass.gearDice[static_cast<std::size_t>(g - 1)].faces = {g, 2 * g};
  auto tooltips = [&] {
    std::string all;
    for (const GearButton& button : f.game.controls.driverCard.gears) all += button.tooltip + "|";
    return all;
  };
  showDriverCard(f.game, 0);
  // Gear g with faces {g, 2g} shows "g-2g". Gears five and six have no die, so their tooltips stay
  // empty.
  EXPECT_EQ(tooltips(), "1st Gear, 1-2|2nd Gear, 2-4|3rd Gear, 3-6|4th Gear, 4-8|||");

  raceClass.gearDice[1].faces = {5, 9};
  raceClass.gearCount = 3;
  showDriverCard(f.game, 0);
  // Gear 2's new faces show, and the fourth tooltip is cleared once the class has three gears.
  EXPECT_EQ(tooltips(), "1st Gear, 1-2|2nd Gear, 5-9|3rd Gear, 3-6||||");

  f.game.controls.driverCard.gears[0].tooltip.clear();  // as a card newly made
  showDriverCard(f.game, 0);
  // Clearing one tooltip rebuilds it from the current dice while the rest stay the same.
  EXPECT_EQ(tooltips(), "1st Gear, 1-2|2nd Gear, 5-9|3rd Gear, 3-6||||");
}

TEST(DriverCard, WearRowsOnePicturePerStartingPoint) {
  OvalRace f;  // two laps: 8 tire points
  f.car(0).tires = 6;
  showDriverCard(f.game, 0);
  const DriverCard& card = f.game.controls.driverCard;
  for (int i = 0; i < WearPictureCount; ++i)
    EXPECT_EQ(card.picture(WearRow::Tires, i).visible, i < 8) << i;
  EXPECT_EQ(card.picture(WearRow::Tires, 0).key, "Spinout");
  EXPECT_EQ(card.picture(WearRow::Tires, 5).key, "Tire");
  // With 6 of 8 points left, pictures 0..5 stand for points still held and 6..7 for points used.
  EXPECT_EQ(card.picture(WearRow::Tires, 6).key, "SlashedTire");
  EXPECT_EQ(card.picture(WearRow::Tires, 7).tag, "1");
  EXPECT_EQ(card.picture(WearRow::Body, 0).key, "Explosion");
  f.car(0).body = 0;
  showDriverCard(f.game, 0);
  // With body at 0, the first body picture is the slashed form.
  EXPECT_EQ(card.picture(WearRow::Body, 0).key, "SlashedExplosion");
  EXPECT_TRUE(card.tireTypeVisible[0]);
  EXPECT_FALSE(card.tireTypeVisible[1]);
  EXPECT_TRUE(card.repairVisible[0]);
  EXPECT_EQ(card.teamName, "Team 1");
  EXPECT_TRUE(card.teamNameWhite);  // on a black team colour

  // A row whose rules are all off is not touched.
  f.game.rules[Rule::RoadHolding] = 0;
  f.game.controls.driverCard.picture(WearRow::RoadHold, 0).key = "untouched";
  showDriverCard(f.game, 0);
  EXPECT_EQ(card.picture(WearRow::RoadHold, 0).key, "untouched");
}

TEST(DriverCard, TheSecondRowShowsPointsTheCarStillHas) {
  OvalRace f;
  // The class gives 12 brake points, so pictures 0..11 show and 12 is hidden.
  f.game.raceClass.classWear[1].brakes = 12;
  f.car(0).brakes = 12;
  showDriverCard(f.game, 0);
  const DriverCard& card = f.game.controls.driverCard;
  EXPECT_TRUE(card.picture(WearRow::Brakes, 11).visible);
  EXPECT_FALSE(card.picture(WearRow::Brakes, 12).visible);
  f.car(0).brakes = 11;
  showDriverCard(f.game, 0);
  // A used point keeps its picture, drawn slashed.
  EXPECT_TRUE(card.picture(WearRow::Brakes, 11).visible);  // stays, slashed
  EXPECT_EQ(card.picture(WearRow::Brakes, 11).key, "SlashedBrake");
}

TEST(DriverCard, StopLights) {
  OvalRace f;
  f.car(0).stops = 2;
  showDriverCard(f.game, 0);
  const auto& stops = f.game.controls.driverCard.stops;
  EXPECT_EQ(stops[0].key, "Stop");
  EXPECT_EQ(stops[1].key, "Stop");
  // Two stops owed light the first two stop lights. The third stays visible, greyed.
  EXPECT_EQ(stops[2].key, "GreyStop");
  EXPECT_TRUE(stops[2].visible);
}

TEST(DriverCard, SelectingAGearPreviewsTheWearOnTheCard) {
  OvalRace f;
  f.car(0).gear = 6;
  // A drop from sixth to third skips gears, so the card tags the top fuel and brake pictures "1"
  // as points the change would use.
  f.beginTurn(0);
  selectGear(f.game, 3);
  const DriverCard& card = f.game.controls.driverCard;
  const int fuel = f.car(0).fuel;
  const int brakes = f.car(0).brakes;
  EXPECT_EQ(card.picture(WearRow::Fuel, fuel - 1).tag, "1");
  EXPECT_EQ(card.picture(WearRow::Brakes, brakes - 1).tag, "1");
  selectGear(f.game, 6);
  // Going back to sixth clears both tags to "0".
  EXPECT_EQ(card.picture(WearRow::Fuel, fuel - 1).tag, "0");
  EXPECT_EQ(card.picture(WearRow::Brakes, brakes - 1).tag, "0");
}

TEST(Braking, UsingAndGivingBackBrakePoints) {
  OvalRace f;
  // The planned roll is 5.
  f.planTurn(0, 5);
  const int brakes = f.car(0).brakes;  // 4 in a two-lap race
  // Using a point makes the move one space shorter.
  brakePicClick(f.game, brakes - 1);
  // Using the top unused brake picture shortens the move to 4 and takes one point from the
  // snapshot.
  EXPECT_EQ(f.game.controls.diePanel.valueText, "4");
  EXPECT_EQ(f.game.snapshot.brakes, brakes - 1);
  brakePicClick(f.game, brakes - 1);  // used, and the count is below the roll: back
  EXPECT_EQ(f.game.controls.diePanel.valueText, "5");
  EXPECT_EQ(f.game.snapshot.brakes, brakes);
  EXPECT_EQ(f.game.controls.driverCard.picture(WearRow::Brakes, brakes - 1).key, "Brake");

  // A point used in an earlier turn does nothing.
  markWearPicture(f.game, WearRow::Brakes, brakes, true);
  f.game.controls.driverCard.picture(WearRow::Brakes, brakes).visible = true;
  brakePicClick(f.game, brakes);
  EXPECT_EQ(f.game.controls.diePanel.valueText, "5");
}

TEST(Braking, OnAFullyPlannedMoveTakesBackASpaceAndItsTirePoint) {
  OvalRace f;
  f.car(0).location = 1009;
  f.car(0).segment = 1;
  f.car(0).stops = 1;
  f.planTurn(0, 2);
  // Starting from space 9 with a stop owed in segment 1, each step past the corner costs a tire
  // point.
  moveButtonClick(f.game, 1);
  moveButtonClick(f.game, 1);  // two spaces beyond the corner: two tire points
  ASSERT_EQ(f.game.controls.diePanel.valueText, "0");
  const int tires = f.car(0).tires;
  ASSERT_EQ(f.game.snapshot.tires, tires - 2);
  // Braking on a fully planned move drops its last space. The moves list falls back to the start
  // 1009 plus one step, and one tire point returns.
  useBrakePoint(f.game, 3);
  EXPECT_EQ(f.game.moves, (std::vector<int>{1009, 1010}));
  EXPECT_EQ(f.game.snapshot.tires, tires - 1);
  EXPECT_EQ(f.game.controls.driverCard.picture(WearRow::Tires, tires - 2).key, "Tire");
  EXPECT_EQ(f.game.controls.driverCard.picture(WearRow::Brakes, 3).key, "SlashedBrake");
  EXPECT_EQ(f.game.controls.driverCard.picture(WearRow::Brakes, 3).tag, "1");
}

TEST(Braking, OnlyWithTheRuleAndWhileAMoveIsPlanned) {
  OvalRace f;
  f.game.rules[Rule::Braking] = 0;
  f.planTurn(0, 5);
  // With the Braking rule off, the click leaves the roll of 5 unchanged.
  brakePicClick(f.game, 3);
  EXPECT_EQ(f.game.controls.diePanel.valueText, "5");
  f.game.rules[Rule::Braking] = 1;
  OvalRace g;
  g.beginTurn(0);
  // After beginTurn alone no move is planned, so no brake point is taken.
  brakePicClick(g.game, 3);
  EXPECT_EQ(g.game.snapshot.brakes, g.car(0).brakes);
}

TEST(DriverCard, EachWearRowIsLabelledWithItsPointsLeft) {
  OvalRace f;
  f.car(0).tires = 6;
  f.car(0).brakes = 1;
  showDriverCard(f.game, 0);
  const DriverCard& card = f.game.controls.driverCard;
  EXPECT_TRUE(card.label(WearRow::Tires).visible);
  EXPECT_EQ(card.label(WearRow::Tires).text, "T 6");
  EXPECT_EQ(card.label(WearRow::Tires).tooltip, "Tires: 6 points left");
  EXPECT_EQ(card.label(WearRow::Brakes).text, "B 1");
  // A single point gives "point" rather than "points" in the tooltip.
  EXPECT_EQ(card.label(WearRow::Brakes).tooltip, "Brakes: 1 point left");
  EXPECT_EQ(card.label(WearRow::Body).text.substr(0, 3), "Bo ");
  EXPECT_EQ(card.label(WearRow::RoadHold).text.substr(0, 2), "R ");
  // A point used while the move is planned comes off at once, and back with it.
  f.car(0).brakes = 4;
  f.planTurn(0, 5);
  EXPECT_EQ(card.label(WearRow::Brakes).text, "B 4");
  brakePicClick(f.game, 3);
  EXPECT_EQ(card.label(WearRow::Brakes).text, "B 3");
  brakePicClick(f.game, 3);
  EXPECT_EQ(card.label(WearRow::Brakes).text, "B 4");
  // A row whose rules are off has no pictures and no label.
  OvalRace off;
  off.game.rules[Rule::OverRevving] = 0;
  showDriverCard(off.game, 0);
  // With over-revving off, the fuel row has no label.
  EXPECT_FALSE(off.game.controls.driverCard.label(WearRow::Fuel).visible);
}

}  // namespace
}  // namespace tarmaq
