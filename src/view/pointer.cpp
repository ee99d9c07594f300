/*
 * Turns pointer presses, moves, releases, double-clicks and view resizes into changes of the
 * ViewState held in the Game: panning, zooming about the press point, resizing the view against
 * the information panel, and the cursor. A press records the anchor and the last drag position.
 * Each move takes one branch, chosen by the buttons, the pending click, sliding and the resize
 * band, and most branches end by re-arming the band and the cursor. The release reports whether
 * the press was a click and clears those flags. Every pan and zoom step is measured from
 * dragLastX/Y.
 */
#include "view/pointer.h"

#include <cmath>

#include "model/game_state.h"
#include "view/navigation.h"

namespace tarmaq {

namespace {

// Sign of a move against the last position: 1 when the coordinate fell, -1 when it rose, 0 when it
// is unchanged.
int direction(float now, float last) { return now < last ? 1 : (now > last ? -1 : 0); }

ViewCursor modeCursor(PointerMode mode) {
  switch (mode) {
    case PointerMode::ZoomView:
      return ViewCursor::ZoomView;
    case PointerMode::TranslateView:
      return ViewCursor::TranslateView;
    case PointerMode::Select:
      break;
  }
  return ViewCursor::Arrow;
}

void armResize(ViewState& v, float y) {
  // Armed when y lies within ResizeBandPx pixels of the bottom edge, converted to twips; 8 px at
  // 15 twips per pixel is a 120-twip band.
  v.resizeArmed = v.height - ResizeBandPx * v.twipsPerPixelY <= y;
  // While the board slides it shows the sliding hand whatever the mode.
  const ViewCursor own = v.sliding ? ViewCursor::TranslateView : modeCursor(v.mode);
  v.cursor = v.resizeArmed ? ViewCursor::Resize : own;
}

// Pans along one axis with the pointer, as far as the scroll bar's range allows.
void panAxis(ViewState& v, float now, float last, float twipsPerPixel, bool horizontal) {
  const int dir = direction(now, last);
  const float moved = std::fabs(now - last);
  ScrollBar& bar = horizontal ? v.hScroll : v.vScroll;
  // Nothing moves until the pointer has gone one zoomed pixel, and dragLast stays put too, so
  // small moves add up.
  if (dir == 0 || moved < twipsPerPixel * v.zoom) return;
  // At either end of the scroll range the picture stops moving in that direction.
  if ((dir < 0 && bar.value <= bar.min) || (dir > 0 && bar.value >= bar.max)) return;
  // The picture goes with the pointer: 300 twips right at zoom 2 gives dir -1 and a pan of +150
  // track units.
  const float d = -moved * static_cast<float>(dir) / v.zoom;
  if (horizontal)
    panBy(v, d, 0);
  else
    panBy(v, 0, d);
  const float size = horizontal ? v.width : v.height;
  const float offset = horizontal ? v.offsetX : v.offsetY;
  // The bar takes the track coordinate now at the view's centre; outside its range it is pinned to
  // the end the move heads for.
  const long value = std::lround((size / 2 - offset) / v.zoom);
  bar.value =
      value < bar.min || value > bar.max ? (dir < 0 ? bar.min : bar.max) : static_cast<int>(value);
}

// Small moves add up until they reach one zoomed pixel.
void followPointer(ViewState& v, float x, float y) {
  // The last position moves only once the pointer is one zoomed pixel away from it.
  if (std::fabs(x - v.dragLastX) >= v.twipsPerPixelX * v.zoom) v.dragLastX = x;
  if (std::fabs(y - v.dragLastY) >= v.twipsPerPixelY * v.zoom) v.dragLastY = y;
}

// The picture follows the pointer, as far as the scroll bars' ranges allow.
void slide(ViewState& v, float x, float y) {
  panAxis(v, x, v.dragLastX, v.twipsPerPixelX, true);
  panAxis(v, y, v.dragLastY, v.twipsPerPixelY, false);
  followPointer(v, x, y);
}

void resizeDrag(ViewState& v, float y, int dirY, float infoPanelHeightPx) {
  const float viewHeightPx = v.height / v.twipsPerPixelY;
  // A move down (dirY -1) grows the view only while the panel still has its minimum height; a move
  // up shrinks it only while the view still has its own.
  if ((dirY == -1 && infoPanelHeightPx >= MinInfoPanelHeightPx) ||
      (dirY == 1 && viewHeightPx >= MinViewHeightPx))
    v.requestedHeight = y;
}

}  // namespace

void pointerPressed(Game& game, float x, float y, PointerButtons button) {
  ViewState& v = game.view;
  // Anchor and last drag position both start at the press, so the first slide or zoom step is
  // measured from there.
  v.anchorX = v.dragLastX = x;
  v.anchorY = v.dragLastY = y;
  // A middle press slides at once; a left press in Select mode waits to tell a click from a drag;
  // a press on the resize band is never a click.
  v.sliding = button == PointerButtons::Middle;
  v.clickPending =
      button == PointerButtons::Left && v.mode == PointerMode::Select && !v.resizeArmed;
}

void pointerMoved(Game& game, PointerButtons buttons, float x, float y, float infoPanelHeightPx) {
  ViewState& v = game.view;
  // With no button held, only the cursor and the resize band follow the pointer.
  if (buttons == PointerButtons::None) {
    v.cursor = modeCursor(v.mode);
    armResize(v, y);
    return;
  }
  if (buttons == PointerButtons::Middle && v.sliding) {
    slide(v, x, y);
    armResize(v, y);
    return;
  }
  // Other buttons, or a middle move with no slide under way, only update the cursor.
  if (buttons != PointerButtons::Left) {
    armResize(v, y);
    return;
  }
  if (v.clickPending && (std::fabs(x - v.anchorX) > ClickSlopPx * v.twipsPerPixelX ||
                         std::fabs(y - v.anchorY) > ClickSlopPx * v.twipsPerPixelY)) {
    // The press has become a drag: from the press position on, the board follows.
    v.clickPending = false;
    v.sliding = true;
  }
  if (v.sliding) {
    slide(v, x, y);
    armResize(v, y);
    return;
  }
  // Still within the slop: no drag yet.
  if (v.clickPending) {
    armResize(v, y);
    return;
  }
  const int dirY = direction(y, v.dragLastY);
  if (v.resizeArmed) {
    resizeDrag(v, y, dirY, infoPanelHeightPx);
    // The resize follows the pointer from move to move, so that turning back takes
    // effect at once rather than only after passing the press position.
    v.dragLastY = y;
    return;
  }
  bool zoomSkipped = false;
  // Each move of at least ZoomDragThresholdTwips changes the zoom by ZoomStep about the press
  // point: upward (dirY 1) adds, downward subtracts.
  if (v.mode == PointerMode::ZoomView && dirY != 0) {
    if (std::fabs(y - v.dragLastY) < ZoomDragThresholdTwips)
      zoomSkipped = true;
    else
      zoomAbout(v, v.anchorX, v.anchorY, ZoomStep * static_cast<float>(dirY));
  }
  // Only the translate mode slides on a left drag; otherwise the last position just follows, so
  // the next zoom step is measured from here.
  if (!zoomSkipped && v.mode == PointerMode::TranslateView) {
    slide(v, x, y);
  } else {
    followPointer(v, x, y);
  }
  armResize(v, y);
}

bool pointerReleased(Game& game) {
  ViewState& v = game.view;
  // A drag that never moved dragLast by a zoomed pixel counts as unmoved.
  const bool moved = v.dragLastX != v.anchorX || v.dragLastY != v.anchorY;
  if ((v.mode != PointerMode::Select || v.sliding) && moved) v.requestRedraw();
  const bool click = v.clickPending;
  v.clickPending = false;
  v.sliding = false;
  v.resizeArmed = false;
  return click;
}

void doubleClicked(Game& game, float x, float y) {
  ViewState& v = game.view;
  if (v.mode == PointerMode::Select) return;
  v.anchorX = x;
  v.anchorY = y;
  const float tx = v.toTrackX(x), ty = v.toTrackY(y);
  // Each axis is centred only when the clicked track point lies strictly inside that scroll bar's
  // range.
  if (tx > static_cast<float>(v.hScroll.min) && tx < static_cast<float>(v.hScroll.max)) {
    // Width 10000 twips, x 8000 and zoom 2 give a pan of -1500 track units; the bar then takes the
    // centre's track coordinate.
    panBy(v, (v.width / 2 - x) / v.zoom, 0);
    v.hScroll.setValue(std::lround((v.width / 2 - v.offsetX) / v.zoom));
  }
  if (ty > static_cast<float>(v.vScroll.min) && ty < static_cast<float>(v.vScroll.max)) {
    panBy(v, 0, (v.height / 2 - y) / v.zoom);
    v.vScroll.setValue(std::lround((v.height / 2 - v.offsetY) / v.zoom));
  }
  v.requestRedraw();
}

void viewResized(Game& game, float width, float height) {
  ViewState& v = game.view;
  v.width = width;
  v.height = height;
  // More than a quarter off, e.g. 8000 to 10100 twips, since 2100 exceeds 2000.
  const auto changed = [](float now, float before) { return std::fabs(now - before) > before / 4; };
  const bool known = v.recentredWidth > 0 && v.recentredHeight > 0;
  const bool large =
      known && (changed(width, v.recentredWidth) || changed(height, v.recentredHeight));
  // The first size only sets the reference; later the reference moves only on a large change, so
  // several small changes can add up to one.
  if (!known || large) {
    v.recentredWidth = width;
    v.recentredHeight = height;
  }
  requestQuickRedraw(v);
  // The player's own drag of the view's lower edge keeps the board where it is.
  if (large && v.visible && !v.resizeArmed) centerCar(game, game.currCar);
}

}  // namespace tarmaq
