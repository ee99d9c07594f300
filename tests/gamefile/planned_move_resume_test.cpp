// A move half planned when the game is saved goes on after a load with the same plan,
// the same spaces still to go and the same choices from its last planned space.
#include <gtest/gtest.h>

#include <functional>

#include "gamefile/game_file_writer.h"
#include "movement/driver_card.h"
#include "movement/planned_move.h"
#include "movement/remaining_count.h"
#include "support/fakes.h"
#include "support/paths.h"
#include "support/round_trip.h"
#include "support/step_text.h"
#include "support/temp_folders.h"
#include "track/track_loader.h"
#include "turn/game_file_open.h"
#include "turn/load_track.h"
#include "turn/move_stepping.h"
#include "turn/rolls.h"

namespace tarmaq {
namespace {

using testing::fixture;
using testing::TempFolders;
using testing::TestGame;

// The hand-written sprint: two straight lanes of twelve spaces, Alice Ash (car 0) on
// space 5 of the right lane to roll in first gear, Bea Birch (car 1) on space 8.
struct Sprint {
  // The temporary Tracks and Classes folders serve both the original game and the game loaded in
  // reload.
  TempFolders temp;
  TestGame player;
  // The folders are filled and assigned before gameFileOpen runs. A failed open is only recorded
  // by the EXPECT, so the case then fails at its later ASSERTs.
  Sprint() {
    temp.add("Tracks", fixture("tracks/sprint.trk"));
    temp.add("Classes", fixture("classes/basic.cls"));
    player.game.services.folders = &temp.folders();
    player.game.options.autoSave = false;
    EXPECT_EQ(gameFileOpen(player.game, fixture("games/sprint.tmq")), OpenResult::Opened);
  }
  // Saves the game and loads the file into another installation.
  std::unique_ptr<TestGame> reload() {
    const auto path = temp.root() / "Games" / "planned.tmq";
    EXPECT_TRUE(gameFileSave(player.game, path));
    // The second game shares the temp folders and the autoSave setting, so only the saved file
    // differs between the two games.
    auto other = std::make_unique<TestGame>();
    other->game.services.folders = &temp.folders();
    other->game.options.autoSave = false;
    EXPECT_EQ(gameFileOpen(other->game, path), OpenResult::Opened);
    return other;
  }
};

// plan takes the freshly opened sprint to a wait in the middle of a move. remaining is the number
// of spaces expected to be left in that move.
struct Case {
  const char* what;
  std::function<void(Game&, testing::ScriptedFrontend&)> plan;
  int remaining;
};

TEST(PlannedMoveResume, TheCountThePlanAndTheChoicesComeBack) {
  const Case cases[] = {
      {"one space of two",
       [](Game& g, auto&) {
         // The forced roll is 2 and one space is planned, so 2 - 1 leaves 1. The next case plans
         // its single space with button 0, the side step, and also expects 1.
         g.forcedRolls = {2};
         rollCommand(g, RollBy::Player);
         moveButtonClick(g, 1);
       },
       1},
      {"a side step",
       [](Game& g, auto&) {
         g.forcedRolls = {2};
         rollCommand(g, RollBy::Player);
         moveButtonClick(g, 0);
       },
       1},
      {"a brake point used before the first space",
       [](Game& g, auto&) {
         // The driver card is shown before the roll so that a brake picture can be clicked. Using
         // the brake point before any space is planned takes the roll of 2 down to 1.
         g.rules[Rule::Braking] = 1;
         showDriverCard(g, g.currCar);
         g.forcedRolls = {2};
         rollCommand(g, RollBy::Player);
         brakePicClick(g, lastAvailableBrakePicture(g));
       },
       1},
      {"a brake point used once the whole roll was planned",
       [](Game& g, auto&) {
         g.rules[Rule::Braking] = 1;
         // With slipstreaming off, two planned spaces finish the roll and the brake point then
         // leaves 0.
         g.rules[Rule::Slipstreaming] = 0;
         showDriverCard(g, g.currCar);
         g.forcedRolls = {2};
         rollCommand(g, RollBy::Player);
         moveButtonClick(g, 1);
         moveButtonClick(g, 1);
         brakePicClick(g, lastAvailableBrakePicture(g));
       },
       0},
      {"a slipstream taken, one space into it",
       [](Game& g, testing::ScriptedFrontend& f) {
         // The queued Yes answers the slipstream question after the second space. One space into
         // the slipstream leaves 2, so it added three spaces.
         f.answers = {Answer::Yes};
         g.forcedRolls = {2};
         rollCommand(g, RollBy::Player);
         moveButtonClick(g, 1);
         moveButtonClick(g, 1);
         moveButtonClick(g, 0);
       },
       2},
      {"a slipstream declined",
       [](Game& g, testing::ScriptedFrontend& f) {
         f.answers = {Answer::No};
         g.forcedRolls = {2};
         rollCommand(g, RollBy::Player);
         moveButtonClick(g, 1);
         moveButtonClick(g, 1);
       },
       0},
      {"the finish line on the last lap",
       [](Game& g, auto&) {
         // From space 10 of a twelve-space lane, a roll of 2 reaches the finish, so nothing
         // remains.
         g.cars[0].location = 10;
         g.forcedRolls = {2};
         rollCommand(g, RollBy::Player);
         moveButtonClick(g, 1);
         moveButtonClick(g, 1);
       },
       0},
  };
  for (const Case& c : cases) {
    // Each case gets a new Sprint, so no case sees another case's planning.
    Sprint s;
    c.plan(s.player.game, s.player.frontend);
    // before refers to the live game, which is kept in s; it is not a copy.
    const Game& before = s.player.game;
    // Each plan must end waiting for a move click, with the live count matching the case.
    ASSERT_EQ(currentStepText(before), "MOVE WAIT") << c.what;
    ASSERT_EQ(remainingCount(before), c.remaining) << c.what;
    auto other = s.reload();
    const Game& after = other->game;
    EXPECT_EQ(after.moves, before.moves) << c.what;
    EXPECT_EQ(after.snapshot, before.snapshot) << c.what;
    EXPECT_EQ(after.controls.diePanel.valueText, before.controls.diePanel.valueText) << c.what;
    EXPECT_EQ(testing::playerView(after), testing::playerView(before)) << c.what;
    EXPECT_EQ(plannedRemainingCount(before), c.remaining) << c.what;
  }
}

// The car starts in its pit box at 2001 with a move of 4. Once the planned path reaches 3000 the
// count is 0. With only the starting location in moves, all 4 spaces remain.
TEST(PlannedMoveResume, TheOwnGarageEndsTheCount) {
  TestGame t;
  ASSERT_TRUE(loadTrack(t.game, fixture("tracks/ring.trk")));
  Car car;
  car.pitSpace = 0;
  car.location = 2001;  // the pit box, beside the garage
  t.game.cars = {car};
  t.game.snapshot.move = 4;
  t.game.moves = {2001, 3000};
  EXPECT_EQ(plannedRemainingCount(t.game), 0);
  t.game.moves = {2001};
  EXPECT_EQ(plannedRemainingCount(t.game), 4);
}

}  // namespace
}  // namespace tarmaq
