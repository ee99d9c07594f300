/*
 * Tests the help scenes, each set up as a real game from the shipped data folder. Every scene must
 * build, have no frontend, show at least two racing cars inside the W by H picture, and draw a
 * board. Some scenes must also stand at a given step, with given moves, die value or car position.
 * Scene keeps the folder tree beside the game because the game holds only a pointer to it.
 */
#include "setup/help_scenes.h"

#include <gtest/gtest.h>

#include "model/folders.h"
#include "model/game_state.h"
#include "support/recording_canvas.h"
#include "support/step_text.h"
#include "view/canvas.h"
#include "view/refresh_view.h"

namespace tarmaq {
namespace {

constexpr int W = 520, H = 260;

struct Scene {
  // Declared before game, so it is built first and outlives the game that points at it.
  FolderTree folders{TARMAQ_DATA};
  Game game;
  explicit Scene(HelpScene scene) {
    game.services.folders = &folders;
    built = setUpHelpScene(game, scene, W, H);
  }
  bool built = false;
  // The cars whose space lies in the picture.
  int carsInSight() const {
    int n = 0;
    for (const Car& car : game.cars) {
      const Space* s = game.track.space(car.location);
      // Cars with no space on the track, or out of the race, are not counted.
      if (!s || !car.inRace()) continue;
      // Screen coordinates are divided by 15 before the check against W and H, and a car exactly
      // on an edge counts as out of sight.
      const float x = game.view.toScreenX(s->x) / 15, y = game.view.toScreenY(s->y) / 15;
      if (x > 0 && x < W && y > 0 && y < H) ++n;
    }
    return n;
  }
  std::string step() const { return currentStepText(game); }
};

TEST(HelpScenes, EachSceneIsARealSituationInSight) {
  for (HelpScene which : AllHelpScenes) {
    SCOPED_TRACE(std::string(helpSceneName(which)));
    EXPECT_EQ(helpSceneNamed(helpSceneName(which)), which);
    Scene s(which);
    ASSERT_TRUE(s.built);
    EXPECT_EQ(s.game.services.frontend, nullptr);
    EXPECT_GE(s.carsInSight(), 2);
    RecordingCanvas canvas;
    refreshView(s.game, canvas, false);
    // The board counts as drawn when refreshView records more than 100 polygons.
    EXPECT_GT(canvas.ofKind(CanvasCall::Kind::Polygon).size(), 100u);
  }
  EXPECT_FALSE(helpSceneNamed("nothing"));
}

TEST(HelpScenes, TheMovesArePlannedByTheRules) {
  Scene gears(HelpScene::Gears);
  EXPECT_EQ(gears.step(), "ROLL GEAR WAIT");
  int offered = 0;
  for (const GearButton& g : gears.game.controls.driverCard.gears) offered += g.enabled ? 1 : 0;
  EXPECT_EQ(offered, 4);  // in third with over-revving: first to fourth on offer

  Scene planning(HelpScene::Planning);
  EXPECT_EQ(planning.step(), "MOVE WAIT");
  EXPECT_EQ(planning.game.moves.size(), 3u);
  EXPECT_EQ(laneOf(planning.game.moves[1]), 0);  // the step into the left lane
  EXPECT_EQ(planning.game.controls.diePanel.valueText, "4");
  int next = 0, final = 0;
  for (const auto& [location, shade] : planning.game.view.shadedSpaces) {
    next += shade.color == Blue ? 1 : 0;
    final += shade.color == Green ? 1 : 0;
  }
  EXPECT_GE(next, 1);
  EXPECT_EQ(final, 1);

  Scene corner(HelpScene::Corner);
  const Space* end = corner.game.track.space(corner.game.moves.back());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->segment % 2, 1);
  EXPECT_EQ(corner.game.controls.diePanel.valueText, "1");

  Scene slip(HelpScene::Slipstream);
  EXPECT_EQ(slip.game.snapshot.slipstream, 1);
  EXPECT_EQ(slip.game.controls.diePanel.valueText,
            std::to_string(slip.game.rules[Rule::SlipstreamMove]));

  Scene pits(HelpScene::Pits);
  EXPECT_EQ(laneOf(pits.game.cars[0].location), pits.game.track.garageLane);
}

TEST(HelpScenes, WithoutTheCircuitThereIsNoScene) {
  FolderTree empty{"/nonexistent"};
  Game game;
  game.services.folders = &empty;
  EXPECT_FALSE(setUpHelpScene(game, HelpScene::Board, W, H));
  // setUpHelpScene returns false both for a folder tree without the circuit and for no folder tree
  // at all.
  game.services.folders = nullptr;
  EXPECT_FALSE(setUpHelpScene(game, HelpScene::Board, W, H));
}

}  // namespace
}  // namespace tarmaq
