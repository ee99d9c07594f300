/*
 * Checks that the track view widget renders a move-planning frame and zooms about the wheel
 * position, and that frames drawn over its kept board picture match a full repaint. `planningGame`
 * builds the shared state. Each test sizes the widget and the view's twips extent together,
 * centres the view on car 0, requests a redraw, calls `render` and reads `picture()`. The second
 * test applies a series of changes and, after each one, checks whether the board cache was reused
 * and compares the result pixel for pixel with `paintedAfresh`.
 */
#include "app/track_view_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWheelEvent>
#include <filesystem>
#include <functional>
#include <tuple>

#include "app/qt_canvas.h"
#include "model/game_state.h"
#include "track/track_loader.h"
#include "turn/load_track.h"
#include "view/refresh_view.h"

namespace tarmaq {
namespace {

// Brackwood Ring in round 1, car 0 planning a move: two spaces planned, options shaded.
Game planningGame() {
  Game game;
  readRaceClass(std::filesystem::path(TARMAQ_DATA) / "Classes" / "Modern.cls", game.raceClass);
  loadTrack(game, std::filesystem::path(TARMAQ_DATA) / "Tracks" / "BrackwoodRing.trk");
  for (int c = 0; c < 4; ++c) {
    Car car;
    // Colours alternate by parity: cars 0 and 2 get 0xD00000, cars 1 and 3 get 0x0000D0.
    car.color = {c % 2 ? 0x0000D0u : 0xD00000u, 0x00FFFFu};
    car.location = game.track.gridLocations[static_cast<std::size_t>(c + 1)];
    game.cars.push_back(car);
    game.positions.push_back(c);
  }
  game.currRound = 1;
  game.currCar = 0;
  // The second log row lists round, driver, rolled and moveWait, so `currStep` 3 points at the
  // moveWait step.
  game.gameLogArray = {
      {Step{}},
      {Step::round(), Step::driver(0), Step::rolled(StepKind::GearRoll, 4), Step::moveWait()}};
  game.currStep = 3;
  const int start = game.cars[0].location;
  const int lane = laneOf(start), n = game.track.spaceCount(lane);
  auto ahead = [&](int k, int toLane) {
    // Wraps around the lane: with `n` = 40 spaces and the start at index 39, `ahead(1)` lands on
    // index 0.
    return makeLocation(toLane, (spaceIndexOf(start) + k) % n);
  };
  game.moves = {start, ahead(1, lane), ahead(2, lane)};
  // The shaded options are three spaces ahead in the same lane and in a neighbouring lane: lane 0
  // steps to lane 1, any other lane to `lane - 1`.
  game.view.shading.next = {ahead(3, lane), ahead(3, lane == 0 ? 1 : lane - 1)};
  game.view.shading.final = ahead(4, lane);
  game.controls.diePanel.valueText = "2";
  game.view.visible = true;
  game.view.zoom = 6;
  return game;
}

TEST(TrackViewWidget, DrawsTheRequestedFrameAndZoomsAboutTheWheel) {
  Game game = planningGame();
  TrackViewWidget view(game);
  view.resize(900, 600);
  const Space* start = game.track.space(game.cars[0].location);
  ASSERT_NE(start, nullptr);
  // The view's extent is kept in twips, so the pixel size is scaled by `twipsPerPixel` to make the
  // screen conversions agree with the widget.
  game.view.width = 900 * game.view.twipsPerPixelX;
  game.view.height = 600 * game.view.twipsPerPixelY;
  // Screen position is offset plus track x times zoom, so this offset puts car 0's space at the
  // centre of the view.
  game.view.offsetX = game.view.width / 2 - start->x * game.view.zoom;
  game.view.offsetY = game.view.height / 2 - start->y * game.view.zoom;
  game.view.requestRedraw();
  view.render();
  ASSERT_FALSE(view.picture().isNull());
  const QString out = QStringLiteral(TARMAQ_BUILD_DIR "/move_wait.png");
  view.picture().save(out);
  // The next spaces are hatched in blue.
  bool blueShading = false;
  // Samples every second pixel in both directions.
  for (int x = 0; x < 900 && !blueShading; x += 2)
    for (int y = 0; y < 600 && !blueShading; y += 2)
      blueShading = view.picture().pixel(x, y) == qRgb(0, 0, 255);
  EXPECT_TRUE(blueShading);
  // Rendering consumes the redraw request.
  EXPECT_FALSE(game.view.redrawRequested);
  EXPECT_GT(game.view.lastFullFrameMs, 0);

  const QPointF at(200, 150);
  // The track x under pixel 200 before the wheel turns, used as the fixed point of the zoom.
  const float tx = game.view.toTrackX(200 * game.view.twipsPerPixelX);
  // An angle delta of 120 is one notch upward, which takes zoom from 6 to 6.25.
  QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &wheel);
  EXPECT_FLOAT_EQ(game.view.zoom, 6.25f);
  // Zooming about the pointer leaves the track point under pixel 200 where it was, within 0.01.
  EXPECT_NEAR(game.view.toTrackX(200 * game.view.twipsPerPixelX), tx, 0.01f);
}

// The frame as it is drawn without a kept board: every shape painted on a new picture.
QImage paintedAfresh(Game game, const QImage& like) {
  // The same size, format and pixel ratio let `QImage ==` compare the two images, and the magenta
  // fill exposes any pixel left unpainted.
  QImage image(like.size(), like.format());
  image.setDevicePixelRatio(like.devicePixelRatio());
  image.fill(Qt::magenta);
  QtCanvas canvas(image, game.view.twipsPerPixelX, game.view.twipsPerPixelY);
  // Uses the view's own `lastRedrawWithoutShading` flag, so the reference draws with the same
  // shading choice the widget made.
  refreshView(game, canvas, game.view.lastRedrawWithoutShading);
  return image;
}

// The view keeps the board's picture between frames; a kept picture that outlived what
// it shows would leave the old board under the cars.
TEST(TrackViewWidget, AFrameOnTheKeptBoardIsTheFramePaintedAfresh) {
  Game game = planningGame();
  TrackViewWidget view(game);
  auto sizeTo = [&](int w, int h) {
    view.resize(w, h);
    game.view.width = static_cast<float>(w) * game.view.twipsPerPixelX;
    game.view.height = static_cast<float>(h) * game.view.twipsPerPixelY;
  };
  sizeTo(900, 600);
  const Space* start = game.track.space(game.cars[0].location);
  ASSERT_NE(start, nullptr);
  game.view.offsetX = game.view.width / 2 - start->x * game.view.zoom;
  game.view.offsetY = game.view.height / 2 - start->y * game.view.zoom;

  // Each entry holds a name, a change, and whether the kept board should be reused afterwards.
  // Moves of cars and planned steps reuse it; zoom, scroll, resize, track colour and detail redraw
  // it.
  const std::vector<std::tuple<const char*, std::function<void()>, bool>> frames = {
      {"the first frame", [] {}, false},
      {"the same frame again", [] {}, true},
      {"a car moves",
       [&] {
         Car& car = game.cars[1];
         car.location = makeLocation(laneOf(car.location), spaceIndexOf(car.location) + 1);
       },
       true},
      {"the car shown sliding along its move",
       [&] {
         view.carShownAt = {2, game.cars[0].location};
       },
       true},
      {"zoom", [&] { game.view.zoom = 7; }, false},
      {"a car moves after the zoom", [&] { game.cars[3].status = SpunOut; }, true},
      {"a scroll by one pixel", [&] { game.view.offsetX += game.view.twipsPerPixelX; }, false},
      {"a resize", [&] { sizeTo(700, 520); }, false},
      {"the circuit's colour", [&] { game.track.backColor = 0x225522; }, false},
      {"the detail", [&] { game.options.trackDetail = 0; }, false},
      {"the planned move is done", [&] { game.moves.clear(); }, true},
  };
  for (const auto& [name, change, reused] : frames) {
    change();
    game.view.requestRedraw();
    view.render();
    ASSERT_FALSE(view.picture().isNull()) << name;
    EXPECT_EQ(view.boardCache().lastReused, reused) << name;
    // The widget draws a car shown elsewhere only for its frame: so does the reference.
    Game shown = game;
    if (view.carShownAt.car >= 0)
      shown.cars[static_cast<std::size_t>(view.carShownAt.car)].location = view.carShownAt.location;
    EXPECT_TRUE(view.picture() == paintedAfresh(shown, view.picture())) << name;
  }
}

}  // namespace
}  // namespace tarmaq
