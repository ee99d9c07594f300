/*
 * Changes how the track view is placed: zoom, offsets and scroll-bar values in the ViewState, each
 * change followed by a redraw request. The pan, zoom and scroll-drag changes ask through
 * requestQuickRedraw. A full redraw is asked for directly only while the last full frame stayed
 * within FrameBudgetMs. Otherwise only the quick flag is set.
 */
#include "view/navigation.h"

#include <algorithm>
#include <cmath>

#include "model/game_state.h"

namespace tarmaq {

void requestQuickRedraw(ViewState& v) {
  if (!v.visible) return;
  if (v.lastFullFrameMs < FrameBudgetMs)
    v.requestRedraw();
  else
    v.quickRedrawRequested = true;
}

bool zoomBy(ViewState& v, float delta) {
  // A zoom-out is refused, returning false, once zoom is 1 or less. A zoom-in is always taken.
  if (!(v.zoom > 1 || delta > 0)) return false;
  v.zoom += delta;
  requestQuickRedraw(v);
  return true;
}

void panBy(ViewState& v, float dx, float dy) {
  // The shift is multiplied by zoom, so the same dx moves the picture by the same number of track
  // units at any zoom.
  v.offsetX += dx * v.zoom;
  v.offsetY += dy * v.zoom;
  requestQuickRedraw(v);
}

void centerView(ViewState& v) {
  v.offsetX = v.width / 2;
  v.offsetY = v.height / 2;
  v.requestRedraw();
}

void fitTrack(ViewState& v, const Track& track) {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  // The first point starts the box. Every later point widens it.
  auto take = [&](float x, float y) {
    if (!any) {
      minX = maxX = x;
      minY = maxY = y;
      any = true;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const Lane& lane : track.lanes)
    for (const Space& s : lane.spaces)
      for (const Point& p : s.vertex) take(p.x, p.y);
  for (const TrackShape& shape : track.shapes)
    for (const auto& p : shape.points) take(static_cast<float>(p[0]), static_cast<float>(p[1]));
  // With no geometry, or a box of zero width or height, the view is only centred and keeps its
  // zoom.
  if (!any || maxX <= minX || maxY <= minY) return centerView(v);
  // The tighter axis is filled to 94 percent. For example, a 9000 by 6000 view and a 3000 by 1000
  // track give ratios 3 and 6, so zoom = 0.94 * 3 = 2.82. The offsets then put the box's middle at
  // the view's middle.
  v.zoom = 0.94f * std::min(v.width / (maxX - minX), v.height / (maxY - minY));
  v.offsetX = v.width / 2 - (minX + maxX) / 2 * v.zoom;
  v.offsetY = v.height / 2 - (minY + maxY) / 2 * v.zoom;
  v.requestRedraw();
}

void zoomAbout(ViewState& v, float x, float y, float delta) {
  // The offset changes by (offset - x) * delta / zoom. This keeps the track point under (x, y)
  // fixed on screen as zoom becomes zoom + delta. The guard matches zoomBy's, so a refused zoom
  // also leaves the offsets alone.
  if (!(v.zoom > 1 || delta > 0)) return;
  v.offsetX += (v.offsetX - x) * delta / v.zoom;
  v.offsetY += (v.offsetY - y) * delta / v.zoom;
  zoomBy(v, delta);
}

void scrollValueChanging(ViewState& v, bool horizontal, int value) {
  if (horizontal) {
    v.hScroll.setValue(value);
    v.applyHorizontalValue();
  } else {
    v.vScroll.setValue(value);
    v.applyVerticalValue();
  }
  // While the bar is dragged, a quick redraw is asked for. The committed value below asks for a
  // full one.
  requestQuickRedraw(v);
}

void scrollValueCommitted(Game& game, bool horizontal, int value, bool byUser) {
  ViewState& v = game.view;
  if (horizontal) {
    v.hScroll.setValue(value);
    v.applyHorizontalValue();
  } else {
    v.vScroll.setValue(value);
    v.applyVerticalValue();
  }
  // A redraw and the focus move to the track view only for a change the user made while the view
  // is shown.
  if (v.visible && byUser) {
    v.requestRedraw();
    game.controls.trackViewHasFocus = true;
  }
}

void centerCar(Game& game, int c) {
  ViewState& v = game.view;
  if (!v.visible) return;
  const Car* car = game.car(c);
  const Space* space = car ? game.track.space(car->location) : nullptr;
  if (!space) return;
  v.offsetX = v.width / 2 - space->x * v.zoom;
  v.offsetY = v.height / 2 - space->y * v.zoom;
  // The scroll bars are set to the space centre in track units, rounded.
  v.hScroll.setValue(std::lround(space->x));
  v.vScroll.setValue(std::lround(space->y));
  v.requestRedraw();
}

void scrollToSpace(Game& game, int location) {
  ViewState& v = game.view;
  const Space* space = game.track.space(location);
  if (!space || !game.options.autoScroll) return;
  bool moved = false;
  auto nudge = [&](float centre, float size, float& offset, float zoom) {
    // When the space's centre lies within the outer tenth of the view on an axis, the view moves
    // by a tenth of its size towards it, once per call. In a 10000-wide view, a centre at screen x
    // 500 (< 1000) adds 1000 to offsetX.
    if (centre * zoom + offset < 0.1f * size) {
      offset += 0.1f * size;
      moved = true;
    }
    if (centre * zoom + offset > 0.9f * size) {
      offset -= 0.1f * size;
      moved = true;
    }
  };
  nudge(space->x, v.width, v.offsetX, v.zoom);
  nudge(space->y, v.height, v.offsetY, v.zoom);
  if (moved) v.requestRedraw(true);
}

}  // namespace tarmaq
