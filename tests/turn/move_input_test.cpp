/*
 * Tests keyboard and pointer input while a turn is played. keyDown rolls the die, steps the car
 * through the lanes, takes a step back, resets and accepts. It also changes gear, brakes, and
 * opens the die-setting dialog, which logs a cheating row. pointerPress on a screen point works
 * through spaceAt: it shows a driver card or a corner, takes one step or a straight run of steps,
 * and accepts with the right button. InputRace adds click, which maps a space's track coordinates
 * through the view. Keys do nothing while the view is hidden.
 */
#include "turn/move_input.h"

#include <gtest/gtest.h>

#include "movement/remaining_count.h"
#include "support/oval_board.h"

namespace tarmaq {
namespace {

using testing::OvalRace;

struct InputRace : OvalRace {
  // A press on the centre of a space, wherever the view stands.
  void click(int location, PointerButton b = PointerButton::Left) {
    // The point is the space's track centre, mapped through the view's current zoom and offset.
    const Space* s = game.track.space(location);
    pointerPress(game, b, game.view.toScreenX(s->x), game.view.toScreenY(s->y));
  }
};

TEST(Keys, PlanStepBackResetAndAcceptAMove) {
  InputRace f;
  f.beginTurn(0);
  // The queued forced roll makes the Space key roll a 3.
  f.game.forcedRolls = {3};
  keyDown(f.game, key::Space, 0);
  ASSERT_EQ(f.step(), "MOVE WAIT");
  keyDown(f.game, key::Delete, 0);  // Step Back is disabled: the start stays
  EXPECT_EQ(f.game.moves, std::vector<int>{1003});
  // Left steps diagonally ahead to lane 0 space 4. With Right refused, the Up after it gives 5.
  keyDown(f.game, key::Left, 0);
  keyDown(f.game, key::Right, 0);  // back into a lane used in this move: closed
  keyDown(f.game, key::Up, 0);
  EXPECT_EQ(f.game.moves, (std::vector<int>{1003, 4, 5}));
  // Backspace takes back one space, and Escape returns to the start alone.
  keyDown(f.game, key::Backspace, 0);
  EXPECT_EQ(f.game.moves, (std::vector<int>{1003, 4}));
  keyDown(f.game, key::Escape, 0);
  EXPECT_EQ(f.game.moves, std::vector<int>{1003});
  keyDown(f.game, key::Up, 0);
  keyDown(f.game, key::Enter, 0);  // spaces still to go: ignored
  EXPECT_EQ(f.step(), "MOVE WAIT");
  keyDown(f.game, key::Up, 0);
  keyDown(f.game, key::Up, 0);
  // The third space completes the roll, so Enter accepts: the car ends on 1006 and the turn passes
  // to car 1.
  keyDown(f.game, key::Enter, 0);
  EXPECT_EQ(f.car(0).location, 1006);
  EXPECT_EQ(f.game.currCar, 1);
}

TEST(Keys, UpOnTheLastSpaceOfALaneGoesToSpaceZero) {
  InputRace f;
  f.car(0).location = 1023;
  f.planTurn(0, 4);
  // 1023 is the last space of lane 1, so the next one straight ahead wraps to space 0, 1000.
  keyDown(f.game, key::Up, 0);
  EXPECT_EQ(f.game.moves.back(), 1000);
}

TEST(Keys, GearKeysOnlyWhileTheGearIsChosen) {
  InputRace f;
  f.car(0).gear = 4;
  f.beginTurn(0);
  // A digit sets that gear directly, U raises it by one and D lowers it by one, but only before
  // the roll.
  keyDown(f.game, '3', 0);
  EXPECT_EQ(f.game.snapshot.gear, 3);
  keyDown(f.game, key::U, 0);
  EXPECT_EQ(f.game.snapshot.gear, 4);
  keyDown(f.game, key::D, 0);
  EXPECT_EQ(f.game.snapshot.gear, 3);
  f.roll(5);
  keyDown(f.game, '5', 0);  // during the move: nothing
  EXPECT_EQ(f.game.snapshot.gear, 3);
}

TEST(Keys, TheBKeyBrakesOnlyWhereAClickWould) {
  InputRace f;
  f.beginTurn(0);
  // Before a roll there is nothing to brake, so the snapshot keeps every brake point.
  keyDown(f.game, key::B, 0);  // no move planned yet
  EXPECT_EQ(f.game.snapshot.brakes, f.car(0).brakes);
  f.roll(5);
  // After a roll of 5, B spends one brake point. The die drops to 4 and the driver card tags the
  // spent point "1".
  keyDown(f.game, key::B, 0);
  EXPECT_EQ(f.game.snapshot.brakes, f.car(0).brakes - 1);
  EXPECT_EQ(f.game.controls.diePanel.valueText, "4");
  EXPECT_EQ(f.game.controls.driverCard.picture(WearRow::Brakes, f.car(0).brakes - 1).tag, "1");
  f.game.rules[Rule::Braking] = 0;
  // With the Braking rule off, B does nothing and the die stays at 4.
  keyDown(f.game, key::B, 0);
  EXPECT_EQ(f.game.controls.diePanel.valueText, "4");
}

TEST(Keys, TheTestingDialogSetsTheDieValueAndTellsOnTheDriver) {
  struct Case {
    const char* name;
    std::optional<std::string> reply;
    std::string text;
    int move;
  } cases[] = {
      {"OK with a number", std::string("7"), "7", 7},
      {"Cancel keeps the value", std::nullopt, "5", 5},
      {"text that is not a number", std::string("lots"), "lots", 5},
  };
  for (const auto& c : cases) {
    InputRace f;
    f.planTurn(0, 5);
    f.frontend.cheatReply = c.reply;
    // Shift+D opens the dialog with the current die value, 5, as its only prompt.
    keyDown(f.game, key::D, ShiftKey);
    EXPECT_EQ(f.frontend.cheatPrompts, std::vector<std::string>{"5"}) << c.name;
    // A numeric reply sets both the text and the move. Cancel keeps 5, and text that is not a
    // number is shown but leaves the move at 5.
    EXPECT_EQ(f.game.controls.diePanel.valueText, c.text) << c.name;
    EXPECT_EQ(f.game.snapshot.move, c.move) << c.name;
    const LogRow& row = f.game.log.rows.back();
    // Every outcome logs the same red cheating row, entry type 29 with icon 9.
    EXPECT_EQ(row.text, "     Driver A has cheated!") << c.name;
    EXPECT_EQ(row.entryType, 29);
    EXPECT_EQ(row.icon, 9);
    EXPECT_EQ(row.color, LogRed);
  }
  // During the gear choice the key then also shifts one gear down.
  InputRace f;
  f.car(0).gear = 4;
  f.beginTurn(0);
  keyDown(f.game, key::D, ShiftKey);
  EXPECT_EQ(f.game.snapshot.gear, 3);
}

TEST(Keys, NothingWhileNoGameIsShown) {
  InputRace f;
  f.beginTurn(0);
  f.game.view.visible = false;
  f.game.forcedRolls = {3};
  // With the view hidden, Space neither rolls nor leaves the gear wait.
  keyDown(f.game, key::Space, 0);
  EXPECT_EQ(f.step(), "ROLL GEAR WAIT");
}

TEST(Pointer, OneStepARunOfStepsAndTheirLimits) {
  struct Case {
    const char* name;
    int roll;
    int target;
    int blocker;
    int edge4;
    std::vector<int> moves;
  } cases[] = {
      {"the space ahead", 5, 1004, -1, -1, {1003, 1004}},
      {"diagonally ahead-left", 5, 4, -1, -1, {1003, 4}},
      {"three ahead", 5, 1006, -1, -1, {1003, 1004, 1005, 1006}},
      {"a car on the second stops the run after the first", 5, 1006, 1005, -1, {1003, 1004}},
      {"a lane end stops the run", 5, 1007, -1, 1004, {1003, 1004}},
      {"beyond the roll", 3, 1007, -1, -1, {1003}},
      {"behind the car", 3, 1002, -1, -1, {1003}},
      {"across the line", 4, 1001, -1, -1, {1003}},
  };
  for (const auto& c : cases) {
    InputRace f;
    // Car 1 stands on the case's blocker or, if there is none, on space 12 of lane 0. Car 2 stays
    // on 2012, so only the blocker can stop a run.
    f.car(1).location = c.blocker >= 0 ? c.blocker : 12;
    f.car(2).location = 2012;
    // Edge type 4 on that space makes it end the run, as the lane-end case expects.
    if (c.edge4 >= 0) f.game.track.space(c.edge4)->edgeType = 4;
    f.planTurn(0, c.roll);
    f.click(c.target);
    // Targets beyond the roll, behind the car or past the line add nothing, so the moves keep only
    // the start.
    EXPECT_EQ(f.game.moves, c.moves) << c.name;
  }
  // A run across the line of a lane.
  InputRace f;
  // From 1022 a click on 1001 runs through 1023 and 1000, so a run continues over space 0.
  f.car(0).location = 1022;
  f.car(1).location = 12;
  f.car(2).location = 2012;
  f.planTurn(0, 5);
  f.click(1001);
  EXPECT_EQ(f.game.moves, (std::vector<int>{1022, 1023, 1000, 1001}));
}

TEST(Pointer, CarsCornerSignsAndTheRightButton) {
  InputRace f;
  f.beginTurn(0);
  // Before a roll, clicking car 1's space shows its card and leaves the current car at 0.
  f.click(1002);  // no move planned: car 1's card
  EXPECT_EQ(f.game.controls.driverCard.car, 1);
  EXPECT_EQ(f.game.currCar, 0);
  const Corner& bend = f.game.track.corners[0];
  const ViewState& v = f.game.view;
  // A press at the middle of the first corner's sign shows corner 0.
  pointerPress(f.game, PointerButton::Left, v.toScreenX((bend.signLeft + bend.signRight) / 2),
               v.toScreenY((bend.signTop + bend.signBottom) / 2));
  EXPECT_EQ(f.frontend.cornersShown, std::vector<int>{0});
  pointerPress(f.game, PointerButton::Left, -50000, -50000);  // nothing there
  f.click(1003);  // the own car again: its die comes back
  EXPECT_TRUE(f.game.controls.diePanel.visible);
  f.roll(2);
  f.click(1004);
  // The right button accepts only once the move is complete: after one of two spaces it is
  // ignored, and after the second it accepts.
  f.click(1004, PointerButton::Right);  // not complete yet
  EXPECT_EQ(f.step(), "MOVE WAIT");
  f.click(1005);
  f.click(1005, PointerButton::Right);
  EXPECT_EQ(f.car(0).location, 1005);
}

TEST(Pointer, TheHitSpaceIsTheOneUnderThePoint) {
  InputRace f;
  // Track point 400, 100 lies in space 1002, and 400, 150 lies on the edge between two lanes.
  EXPECT_EQ(spaceAt(f.game, 400, 100), 1002);
  EXPECT_EQ(spaceAt(f.game, 400, 150), NoSpace);  // on the edge between two lanes
  f.game.view.zoom = 2;
  f.game.view.offsetX = 100;
  // 900 and 200 are 400 and 100 scaled by the zoom of 2, with x shifted by the offset of 100, so
  // the same space is hit.
  EXPECT_EQ(spaceAt(f.game, 900, 200), 1002);
}

}  // namespace
}  // namespace tarmaq
