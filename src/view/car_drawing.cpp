/*
 * Draws what sits on top of the board: car outlines, race numbers, debris and gear icons. Each
 * class polygon is given in a space's own axes, in half-space units. placeOnSpace scales it, turns
 * it with the space and rounds it to whole track units. drawPolygon then carries it on to pixels.
 * drawDieIcons calls drawDieIcon for each enabled gear, and lap_path draws with drawCar and
 * drawDieIcon.
 */
#include "view/car_drawing.h"

#include <vector>

#include "model/game_state.h"
#include "view/draw_primitives.h"

namespace tarmaq {

namespace {

// A polygon's colour code 1 stands for the car's body colour and 2 for its wing colour. Any other
// code is used as the colour itself, so a shape can carry a fixed colour.
Color polygonColor(std::int32_t code, Color body, Color wing) {
  if (code == 1) return body;
  if (code == 2) return wing;
  return static_cast<Color>(code);
}

// A shape point (px, py) is scaled by SpaceHalfLength along travel and SpaceHalfWidth across, then
// turned about the space centre. So (1, 0) lands half a space's length ahead of the centre along
// the given angle.
std::vector<Point> placeOnSpace(const Polygon& poly, const Space& s, int angle) {
  std::vector<Point> pts;
  pts.reserve(poly.points.size());
  for (const ClassPoint& p : poly.points) {
    const Point q =
        turnAbout(s.x + p.x * SpaceHalfLength, s.y + p.y * SpaceHalfWidth, angle, s.x, s.y);
    // Each turned point is rounded to a whole track unit before the view transform.
    pts.push_back({roundUnit(q.x), roundUnit(q.y)});
  }
  return pts;
}

struct IconShape {
  Color fill;
  std::vector<Point> offsets;  // in units of the icon size
};

const IconShape& iconShape(int gear) {
  static const IconShape shapes[5] = {
      {0x00FFFF, {{0, -0.4f}, {0.4f, 0.25f}, {-0.4f, 0.25f}}},
      {0x00A0FF, {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}}},
      {0x0000FF, {{0, -0.4f}, {0.4f, 0}, {0, 0.4f}, {-0.4f, 0}}},
      {0x008000, {{0, -0.4f}, {0.38f, -0.12f}, {0.23f, 0.32f}, {-0.23f, 0.32f}, {-0.38f, -0.12f}}},
      {0x800080,
       {{0, -0.4f}, {0.34f, -0.2f}, {0.34f, 0.2f}, {0, 0.4f}, {-0.34f, 0.2f}, {-0.34f, -0.2f}}},
  };
  // Only gears 1 to 5 have a polygon. drawDieIcon draws gear 6 as a circle before calling this, so
  // gear must stay in 1..5 or the index leaves the array. For example, gear 3 reads shapes[2], a
  // four-point diamond.
  return shapes[gear - 1];
}

}  // namespace

void drawCar(const Game& game, Canvas& canvas, int status, int location, Color body, Color wing,
             bool outlineOnly) {
  if (game.view.hideCars || status >= Finished || game.currRound == 0) return;
  const Space* s = game.track.space(location);
  if (!s) return;
  // A spun-out car is drawn with its shape turned half a turn, so that it points against the
  // direction of travel.
  const int angle = status == SpunOut ? s->angle + 180 : s->angle;
  for (const Polygon& poly : game.raceClass.carShape) {
    const Color c = polygonColor(poly.color, body, wing);
    const auto pts = placeOnSpace(poly, *s, angle);
    // An outline-only car draws both its edge and its transparent fill in the polygon's colour. A
    // normal car gets a black edge around a solid fill.
    if (outlineOnly)
      drawPolygon(game.view, canvas, pts, c, PenMode::Copy, c, FillStyle::Transparent);
    else
      drawPolygon(game.view, canvas, pts, Black, PenMode::Copy, c, FillStyle::Solid);
  }
}

void drawCarNumber(const Game& game, Canvas& canvas, int c) {
  const Car* car = game.car(c);
  if (!car || game.view.hideCars || car->status >= Finished || game.currRound == 0) return;
  const Space* s = game.track.space(car->location);
  const ViewState& v = game.view;
  if (!s || v.zoom < CarNumberMinZoom) return;
  const std::string number = std::to_string(raceNumber(c));
  // A white roundel with a dark rim on the middle of the car, the number in black on it:
  // it reads on every body colour, however thin the car. A point is 20 twips; the
  // figures' middle stands about 0.57 of the font size below the top of the line, and a
  // bold figure is about 0.6 of the font size wide.
  const float cx = v.toScreenX(s->x), cy = v.toScreenY(s->y);
  // The roundel's radius scales with zoom, so it keeps the same size relative to the car. At zoom
  // 3 it is 36 * 3 = 108.
  canvas.circle(cx, cy, CarNumberRadius * v.zoom, Black, White, FillStyle::Solid);
  const float points = v.zoom * 2.4f;
  const float size = points * 20;
  // The string is shifted left by half its estimated width and up to the figures' middle. Example
  // at zoom 3: points 7.2, size 144 twips, and "10" starts 0.3 * 144 * 2 = 86.4 twips left of the
  // centre and 82.08 twips above it.
  canvas.text(cx - 0.3f * size * static_cast<float>(number.size()), cy - 0.57f * size, points, true,
              number, Black);
}

void drawHazard(const Game& game, Canvas& canvas, int i) {
  if (i < 0 || i >= static_cast<int>(game.hazards.size())) return;
  const Hazard& h = game.hazards[static_cast<std::size_t>(i)];
  const Space* s = game.track.space(h.location);
  // A hazard kind with no shape in the race class draws nothing, as does a location that is not a
  // space.
  if (!s || h.kind < 0 || h.kind >= static_cast<int>(game.raceClass.hazardShapes.size())) return;
  const Car* car = game.car(h.car);
  // When h.car names no car, both colour codes fall back to black.
  const Color body = car ? car->color[0] : Black;
  const Color wing = car ? car->color[1] : Black;
  const Polygon& poly = game.raceClass.hazardShapes[static_cast<std::size_t>(h.kind)];
  drawPolygon(game.view, canvas, placeOnSpace(poly, *s, s->angle), Black, PenMode::Copy,
              polygonColor(poly.color, body, wing), FillStyle::Solid);
}

void drawDieIcon(const Game& game, Canvas& canvas, int gear, int lane, int space, float scale,
                 IconSide side) {
  if (gear < 1 || gear > 6) return;
  const Space* s = game.track.space(makeLocation(lane, space));
  if (!s) return;
  Point c{s->x, s->y};
  if (side != IconSide::Centre)
    c = onSpace(*s, (side == IconSide::Right ? 0.5f : -0.5f) * SpaceHalfLength, 0);
  const float size = SpaceHalfLength * scale;
  const ViewState& v = game.view;
  if (gear == 6) {
    // Gear 6 is a filled circle whose radius is given in screen units, hence the multiplication by
    // zoom.
    canvas.circle(v.toScreenX(c.x), v.toScreenY(c.y), 0.35f * size * v.zoom, Black, Blue,
                  FillStyle::Solid);
    return;
  }
  const IconShape& shape = iconShape(gear);
  std::vector<Point> pts;
  for (const Point& o : shape.offsets)
    pts.push_back({roundUnit(c.x + o.x * size), roundUnit(c.y + o.y * size)});
  drawPolygon(v, canvas, pts, Black, PenMode::Copy, shape.fill, FillStyle::Solid);
}

void drawDieIcons(const Game& game, Canvas& canvas, int location) {
  if (location < 0 || game.currRound == 0) return;
  const int lane = laneOf(location), space = spaceIndexOf(location);
  const int n = game.track.spaceCount(lane);
  // No icons in round 0, on an empty lane, or when the car stands in the pit or garage lane.
  if (n == 0 || lane == game.track.pitLane || lane == game.track.garageLane) return;
  for (int g = 1; g <= 6; ++g) {
    if (!game.controls.driverCard.gears[static_cast<std::size_t>(g - 1)].enabled) continue;
    const GearDie* die = game.raceClass.gear(g);
    if (!die || die->faces.empty()) continue;
    // Die reach wraps round the lap. With 40 spaces, a car on space 38 and a highest face of 4
    // puts the full icon on space (38 + 4) % 40 = 2.
    drawDieIcon(game, canvas, g, lane, (space + die->lowest()) % n, 0.6f, IconSide::Left);
    drawDieIcon(game, canvas, g, lane, (space + die->highest()) % n, 1.0f, IconSide::Right);
  }
}

}  // namespace tarmaq
