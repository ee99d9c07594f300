/*
 * Draws the game board onto a canvas, and decides from flags held by the view whether a full
 * redraw, a quick redraw or nothing runs. refreshView paints in layers. The static layer holds the
 * background, the decorative shapes, the gap fillers and every space with its marks. Over that
 * come hazards, cars, the planned move, corner signs, die icons, the lap path and the current
 * car's blink, so later items cover earlier ones. quickRedraw only clears the view and traces up
 * to two lanes with XOR lines. renderRequested reads and clears the three request flags on each
 * call, so one request is served at most once.
 */
#include "view/refresh_view.h"

#include <charconv>
#include <vector>

#include "model/game_state.h"
#include "view/car_drawing.h"
#include "view/draw_primitives.h"
#include "view/lap_path.h"
#include "view/track_drawing.h"

namespace tarmaq {

namespace {

// Cross-hatches one space and then repaints its marks over the hatch; a location that names no
// space draws nothing.
void drawShadedSpace(Game& game, Canvas& canvas, int location, Color color) {
  if (!game.track.space(location)) return;
  drawSpace(game, canvas, laneOf(location), spaceIndexOf(location), color, FillStyle::CrossHatch);
  drawSpaceMarks(game, canvas, laneOf(location), spaceIndexOf(location));
}

void drawPlannedMove(Game& game, Canvas& canvas, bool skipMoveOptions) {
  // Entry 0 of the move list is skipped; each later entry is drawn as a car in the current car's
  // two colours with the last flag set, unlike the plain car drawing in refreshView.
  if (const Car* car = game.car(game.currCar)) {
    for (std::size_t i = 1; i < game.moves.size(); ++i)
      drawCar(game, canvas, car->status, game.moves[i], car->color[0], car->color[1], true);
  }
  // With skipMoveOptions the planned cars still show but no option shading does; renderRequested
  // passes the view's redrawWithoutShading flag here.
  if (skipMoveOptions) return;
  // The die's figure, as a number; a text that is none (or far too long for one: it may
  // come from a damaged file) counts as 0.
  const std::string& figure = game.controls.diePanel.valueText;
  int remaining = 0;
  // On failure from_chars leaves `remaining` at 0. For example "4" gives 4 and "12x" gives 12,
  // while "" gives 0 and "-2" gives -2, and both of those stop at the next line.
  std::from_chars(figure.data(), figure.data() + figure.size(), remaining);
  if (remaining <= 0) return;
  // Order matters: blue next spaces, then the green final space, then each shaded entry, so a
  // space that sits in several lists shows the colour drawn last.
  for (int location : game.view.shading.next) drawShadedSpace(game, canvas, location, Blue);
  if (game.view.shading.final >= 0) drawShadedSpace(game, canvas, game.view.shading.final, Green);
  // The options as the move code shaded them, each space in its own colour.
  for (const auto& [location, shade] : game.view.shadedSpaces)
    drawShadedSpace(game, canvas, location, shade.color);
}

// The icons need the option switched on and the driver card set to the current car. A nonzero
// dieIconsKind then forces them; otherwise they show only while the card is visible and the step
// waits on a gear roll or a move.
bool dieIconsShown(const Game& game) {
  const auto& card = game.controls.driverCard;
  if (!game.options.drawDieIcons || card.car != game.currCar) return false;
  if (game.view.dieIconsKind != 0) return true;
  return card.visible && (game.currentStepIs(StepKind::GearRoll, RollPhase::Wait) ||
                          game.currentStepIs(StepKind::MoveWait));
}

// Repaints the current car's space yellow or silver as blink.lit() decides, then its marks, its
// car and its number over it. It draws nothing until a tick has happened, the blink timer is
// enabled and the car is in the race on a real space.
void drawBlink(Game& game, Canvas& canvas) {
  const CarBlink& blink = game.view.blink;
  if (!blink.ticked || !game.timers[TimerId::CarBlink].enabled) return;
  const Car* car = game.car(game.currCar);
  if (!car || !car->inRace() || !game.track.space(car->location)) return;
  const int lane = laneOf(car->location), space = spaceIndexOf(car->location);
  drawSpace(game, canvas, lane, space, blink.lit() ? Yellow : Silver, FillStyle::Solid);
  drawSpaceMarks(game, canvas, lane, space);
  drawCar(game, canvas, car->status, car->location, car->color[0], car->color[1], false);
  drawCarNumber(game, canvas, game.currCar);
}

// "Very Low" detail draws the board on white, every other level on the circuit's colour.
Color viewBackground(const Game& game) {
  return game.options.trackDetail == 0 ? White : game.track.backColor;
}

}  // namespace

void refreshView(Game& game, Canvas& canvas, bool skipMoveOptions) {
  // Set on every call, before any early return, so it is raised even when the view is hidden or
  // flashing.
  game.controls.standingsStale = true;
  ViewState& v = game.view;
  if (!v.visible) return;
  // A flash replaces the board with one colour, red when showsRed is set and otherwise the plain
  // background, and nothing else is drawn on that pass.
  if (v.flash.showsRed || v.flash.showsBack) {
    canvas.setBackgroundColor(v.flash.showsRed ? Red : viewBackground(game));
    return;
  }
  // Only what comes from the track and the options is drawn into the static layer; everything
  // after endStaticLayer goes to the canvas itself.
  Canvas& board = canvas.beginStaticLayer();
  board.setBackgroundColor(viewBackground(game));
  drawTrackShapes(game, board);
  drawGapFillers(game, board);
  for (int lane = 0; lane < game.track.laneCount(); ++lane) {
    for (int s = 0; s < game.track.spaceCount(lane); ++s) {
      drawSpace(game, board, lane, s, Silver, FillStyle::Solid);
      drawSpaceMarks(game, board, lane, s);
    }
  }
  canvas.endStaticLayer();
  for (int i = 0; i < static_cast<int>(game.hazards.size()); ++i) drawHazard(game, canvas, i);
  // Cars are drawn in game.positions order, so where two overlap the one later in the list ends up
  // on top; ids that name no car are skipped.
  for (int c : game.positions) {
    if (const Car* car = game.car(c)) {
      drawCar(game, canvas, car->status, car->location, car->color[0], car->color[1], false);
      drawCarNumber(game, canvas, c);
    }
  }
  if (game.currentStepIs(StepKind::MoveWait)) drawPlannedMove(game, canvas, skipMoveOptions);
  for (int k = 0; k < static_cast<int>(game.track.corners.size()); ++k)
    drawCornerSign(game, canvas, k);
  if (dieIconsShown(game)) {
    if (const Car* car = game.car(game.currCar)) drawDieIcons(game, canvas, car->location);
  }
  if (v.lapPath.shown) drawLapPath(game, canvas, v.lapPath.car, v.lapPath.lap);
  drawBlink(game, canvas);
}

// Outlines at most two lanes, lane 2 and the last lane. For example 4 lanes give lanes 2 and 3, 3
// lanes give lane 2 only, and 2 lanes give lane 1 only.
void quickRedraw(const Game& game, Canvas& canvas) {
  const ViewState& v = game.view;
  if (!v.visible) return;
  canvas.setBackgroundColor(viewBackground(game));
  const int last = game.track.laneCount() - 1;
  std::vector<int> lanes;
  if (last >= 2) lanes.push_back(2);
  if (last >= 0 && last != 2) lanes.push_back(last);
  for (int lane : lanes) {
    const auto& spaces = game.track.lanes[static_cast<std::size_t>(lane)].spaces;
    for (std::size_t s = 0; s < spaces.size(); ++s) {
      const Space& here = spaces[s];
      const float sx = v.toScreenX(here.x), sy = v.toScreenY(here.y);
      // A space whose centre lies more than half a space, scaled by zoom, beyond the view is
      // skipped; the bottom margin uses the half width and the other three use the half length.
      if (sx < -SpaceHalfLength * v.zoom || sx > v.width + SpaceHalfLength * v.zoom ||
          sy < -SpaceHalfLength * v.zoom || sy > v.height + SpaceHalfWidth * v.zoom)
        continue;
      // The modulo joins the last space back to the first, which closes each lane into a loop.
      const Space& next = spaces[(s + 1) % spaces.size()];
      drawLine(v, canvas, {here.x, here.y}, {next.x, next.y}, White, PenMode::Xor);
    }
  }
}

bool renderRequested(Game& game, Canvas& canvas) {
  ViewState& v = game.view;
  const bool full = v.redrawRequested;
  const bool quick = v.quickRedrawRequested;
  const bool skip = v.redrawWithoutShading;
  // All three flags are cleared before drawing starts, so a request raised during drawing waits
  // for the next call. When a full redraw runs, a quick request made at the same time is dropped.
  v.redrawRequested = v.quickRedrawRequested = v.redrawWithoutShading = false;
  if (full) {
    v.lastRedrawWithoutShading = skip;
    refreshView(game, canvas, skip);
    return true;
  }
  if (quick) quickRedraw(game, canvas);
  // True only when a full redraw ran; a quick redraw, or no redraw at all, returns false.
  return false;
}

}  // namespace tarmaq
