/*
 * Drives the view's pointer, resize, double-click and key handlers against a race fixture's game
 * and checks the ViewState fields they leave behind: offsets, zoom, scroll values, cursor,
 * requested height and redraw flags. Positions passed to the handlers are in twips, 15 to a pixel
 * as the step sizes here show. Most tests start from NavFixture's zoomed view with its scroll bars
 * in the middle. A press, some moves and a release form one gesture, and pointerReleased's result
 * says whether that gesture counted as a click.
 */
#include "view/pointer.h"

#include <gtest/gtest.h>

#include "support/race_fixture.h"
#include "view/navigation.h"
#include "view/view_keys.h"

namespace tarmaq {
namespace {

using testing::RaceFixture;

// A visible view 15000 by 9000 twips at zoom 2, with scroll bars running from -5000 to 5000 at
// value 0 and 1000 as their fourth field.
struct NavFixture : RaceFixture {
  ViewState& v = game.view;
  NavFixture() {
    v.visible = true;
    v.zoom = 2;
    v.width = 15000;
    v.height = 9000;
    v.hScroll = {-5000, 5000, 0, 1000};
    v.vScroll = {-5000, 5000, 0, 1000};
    // Applying both values makes the offsets agree with the scroll bars before any test records
    // them.
    v.applyHorizontalValue();
    v.applyVerticalValue();
  }
};

// The cases show the rule: a step down is refused once the zoom is at or below 1, but from above 1
// it is taken whole, so 1.1 falls to 0.85 and stays there.
TEST(ZoomBy, NeverBelowOne) {
  const struct {
    float from, delta, to;
  } cases[] = {
      {1.0f, -0.25f, 1.0f}, {1.0f, 0.25f, 1.25f}, {1.1f, -0.25f, 0.85f}, {0.85f, -0.25f, 0.85f}};
  for (const auto& c : cases) {
    ViewState v;
    v.zoom = c.from;
    zoomBy(v, c.delta);
    EXPECT_FLOAT_EQ(v.zoom, c.to) << c.from << " " << c.delta;
  }
}

TEST(PointerDrag, TranslateFollowsThePointerExactlyAndStopsAtTheRangeEnd) {
  NavFixture f;
  f.v.mode = PointerMode::TranslateView;
  pointerPressed(f.game, 5000, 5000);
  const float before = f.v.offsetX;
  pointerMoved(f.game, PointerButtons::Left, 5000 + 20, 5000, 0);  // below 15 × 2 twips
  EXPECT_FLOAT_EQ(f.v.offsetX, before);
  pointerMoved(f.game, PointerButtons::Left, 5000 + 40, 5000, 0);  // the moves add up
  EXPECT_FLOAT_EQ(f.v.offsetX, before + 40);
  // 40 twips at zoom 2 is 20 units, so the scroll value falls from 0 to -20.
  EXPECT_EQ(f.v.hScroll.value, -20);
  // With the bar at its minimum, a further drag to the right leaves the offset where it was.
  f.v.hScroll.value = f.v.hScroll.min;
  pointerMoved(f.game, PointerButtons::Left, 5000 + 400, 5000, 0);
  EXPECT_FLOAT_EQ(f.v.offsetX, before + 40);
  pointerReleased(f.game);
  EXPECT_TRUE(f.v.redrawRequested);
}

TEST(PointerDrag, ZoomNeedsFiftyTwipsAndKeepsTheAnchorInPlace) {
  NavFixture f;
  f.v.mode = PointerMode::ZoomView;
  pointerPressed(f.game, 3000, 4000);
  const float tx = f.v.toTrackX(3000);
  // 45 twips is short of the 50 needed; 95 passes it and zooms in by one step of 0.25.
  pointerMoved(f.game, PointerButtons::Left, 3000, 4000 - 45, 0);
  EXPECT_FLOAT_EQ(f.v.zoom, 2);
  pointerMoved(f.game, PointerButtons::Left, 3000, 4000 - 95, 0);  // up: zoom in
  EXPECT_FLOAT_EQ(f.v.zoom, 2.25f);
  // The track point under the press keeps its screen position across the zoom.
  EXPECT_NEAR(f.v.toTrackX(3000), tx, 0.001f);
  // At zoom 1 a drag down would zoom out, which is refused, so neither the zoom nor the offset
  // changes.
  f.v.zoom = 1;
  const float offset = f.v.offsetX;
  pointerMoved(f.game, PointerButtons::Left, 3000, 4000 + 200, 0);  // down at zoom 1
  EXPECT_FLOAT_EQ(f.v.zoom, 1);
  EXPECT_FLOAT_EQ(f.v.offsetX, offset);
}

TEST(PointerDrag, BottomBandResizesWithinItsLimits) {
  NavFixture f;
  f.v.height = 500 * 15;
  // The view is 500 pixels high, and 7 pixels above its bottom edge the pointer is on the resize
  // band.
  pointerMoved(f.game, PointerButtons::None, 100, 500 * 15 - 7 * 15, 0);
  EXPECT_EQ(f.v.cursor, ViewCursor::Resize);
  pointerPressed(f.game, 100, 500 * 15 - 7 * 15);
  pointerMoved(f.game, PointerButtons::Left, 100, 520 * 15, 200);  // down, panel 200 px
  EXPECT_FLOAT_EQ(f.v.requestedHeight, 520 * 15);
  // -1 marks that no height was requested, so the next move shows whether one was.
  f.v.requestedHeight = -1;
  pointerMoved(f.game, PointerButtons::Left, 100, 530 * 15, 150);  // panel too small
  EXPECT_LT(f.v.requestedHeight, 0);
  // A refused height does not end the drag: the next move within the limit is applied.
  pointerMoved(f.game, PointerButtons::Left, 100, 525 * 15, 150);  // back up at once
  EXPECT_FLOAT_EQ(f.v.requestedHeight, 525 * 15);
  pointerMoved(f.game, PointerButtons::None, 100, 100, 0);
  EXPECT_EQ(f.v.cursor, ViewCursor::Arrow);
}

TEST(PointerDrag, ASelectPressIsAClickUntilItMovesThenTheBoardSlides) {
  NavFixture f;
  const float offsetX = f.v.offsetX, offsetY = f.v.offsetY;
  // A few pixels of wobble: still a click, carried out at the release.
  pointerPressed(f.game, 5000, 5000);
  pointerMoved(f.game, PointerButtons::Left, 5000 + 3 * 15, 5000 - 3 * 15, 0);
  EXPECT_FLOAT_EQ(f.v.offsetX, offsetX);
  // True, because the gesture stayed a click; the release carries it out at the press point, where
  // the anchor now lies.
  EXPECT_TRUE(pointerReleased(f.game));
  EXPECT_FLOAT_EQ(f.v.anchorX, 5000);
  // Further, and it is a drag: the board follows from the press position on.
  pointerPressed(f.game, 5000, 5000);
  // Once the move passes the click threshold, the offset counts the whole distance from the press
  // and not just the part beyond it.
  pointerMoved(f.game, PointerButtons::Left, 5000 + 10 * 15, 5000 + 6 * 15, 0);
  EXPECT_FLOAT_EQ(f.v.offsetX, offsetX + 10 * 15);
  EXPECT_FLOAT_EQ(f.v.offsetY, offsetY + 6 * 15);
  EXPECT_EQ(f.v.cursor, ViewCursor::TranslateView);
  pointerMoved(f.game, PointerButtons::Left, 5000 + 12 * 15, 5000 + 6 * 15, 0);  // back below
  EXPECT_FLOAT_EQ(f.v.offsetX, offsetX + 12 * 15);
  f.v.redrawRequested = false;
  // A drag's release is no click, but it asks for a full redraw.
  EXPECT_FALSE(pointerReleased(f.game));
  EXPECT_TRUE(f.v.redrawRequested);
  pointerMoved(f.game, PointerButtons::None, 5000, 5000, 0);
  EXPECT_EQ(f.v.cursor, ViewCursor::Arrow);
  // A press on the resize band is never a click.
  f.v.height = 500 * 15;
  pointerMoved(f.game, PointerButtons::None, 100, 500 * 15 - 3 * 15, 0);
  pointerPressed(f.game, 100, 500 * 15 - 3 * 15);
  EXPECT_FALSE(pointerReleased(f.game));
}

TEST(PointerDrag, TheMiddleButtonSlidesTheBoardInEveryMode) {
  for (PointerMode mode :
       {PointerMode::Select, PointerMode::ZoomView, PointerMode::TranslateView}) {
    NavFixture f;
    f.v.mode = mode;
    const float offsetX = f.v.offsetX;
    // The middle button overrides the mode: the board slides by the pointer's move, and the zoom
    // stays 2 even in ZoomView.
    pointerPressed(f.game, 5000, 5000, PointerButtons::Middle);
    pointerMoved(f.game, PointerButtons::Middle, 5000 + 300, 5000 - 600, 0);
    EXPECT_FLOAT_EQ(f.v.offsetX, offsetX + 300) << pointerModeName(mode);
    EXPECT_FLOAT_EQ(f.v.zoom, 2) << pointerModeName(mode);
    EXPECT_FALSE(pointerReleased(f.game));
  }
}

TEST(ViewResize, AChangeOfMoreThanAQuarterCentresTheViewOnTheActiveCar) {
  NavFixture f;
  const Space* space = f.game.track.space(f.car(0).location);
  ASSERT_NE(space, nullptr);
  const float offsetX = f.v.offsetX;
  // The first call only records the size, so the next change is measured against 15000 by 9000.
  viewResized(f.game, 15000, 9000);  // the first size known
  // Changes of 2000 and 1000 twips are under a quarter of 15000 and 9000, so the offset stays.
  viewResized(f.game, 17000, 10000);
  EXPECT_FLOAT_EQ(f.v.offsetX, offsetX);
  // Both sides grow by more than a quarter, so the active car's space is centred.
  viewResized(f.game, 24000, 14000);  // maximised
  EXPECT_FLOAT_EQ(f.v.toScreenX(space->x), 24000 / 2);
  EXPECT_FLOAT_EQ(f.v.toScreenY(space->y), 14000 / 2);
  // Measured from where it was last centred; the player's own resize drag leaves it.
  panBy(f.v, 500, 0);
  // Width 24000 to 20000 is under a quarter and the height is unchanged, so the space stays off
  // the new centre at 10000.
  viewResized(f.game, 20000, 14000);
  EXPECT_FLOAT_EQ(f.v.toScreenX(space->x), 12000 + 1000);
  // With resizeArmed set, a height drop of more than a quarter still leaves the view where it is.
  f.v.resizeArmed = true;
  viewResized(f.game, 20000, 9000);
  EXPECT_FLOAT_EQ(f.v.toScreenX(space->x), 12000 + 1000);
}

TEST(DoubleClick, CentresTheClickedPointOutsideSelectMode) {
  NavFixture f;
  const float offset = f.v.offsetX;
  // In Select mode a double click leaves the view alone.
  doubleClicked(f.game, 1000, 1000);
  EXPECT_FLOAT_EQ(f.v.offsetX, offset);
  f.v.mode = PointerMode::ZoomView;
  const float tx = f.v.toTrackX(1000);
  doubleClicked(f.game, 1000, 1000);
  EXPECT_FLOAT_EQ(f.v.toTrackX(f.v.width / 2), tx);
  EXPECT_EQ(f.v.hScroll.value, std::lround(tx));
}

TEST(ViewKeys, ZoomPanAndCentre) {
  NavFixture f;
  f.v.zoom = 1;
  // At zoom 1 zooming out is refused, but the key still counts as handled.
  EXPECT_TRUE(viewKeyCommand(f.game, key::KeypadMinus));
  EXPECT_FLOAT_EQ(f.v.zoom, 1);
  EXPECT_TRUE(viewKeyCommand(f.game, key::Plus));
  EXPECT_FLOAT_EQ(f.v.zoom, 1.25f);
  const float offset = f.v.offsetX;
  EXPECT_TRUE(viewKeyCommand(f.game, key::Keypad6));  // the large change, in twips
  EXPECT_FLOAT_EQ(f.v.offsetX, offset + 1000);
  // 1000 twips at zoom 1.25 is 800 units, so the value falls from 0 to -800.
  EXPECT_EQ(f.v.hScroll.value, -800);
  // With the bar at its maximum, the opposite key changes nothing.
  f.v.hScroll.value = f.v.hScroll.max;
  EXPECT_TRUE(viewKeyCommand(f.game, key::Keypad4));
  EXPECT_FLOAT_EQ(f.v.offsetX, offset + 1000);
  EXPECT_TRUE(viewKeyCommand(f.game, key::Keypad5));
  EXPECT_FLOAT_EQ(f.v.offsetX, f.v.width / 2);  // the track origin, not its middle
  // A key code with no view command returns false.
  EXPECT_FALSE(viewKeyCommand(f.game, 71));
}

TEST(QuickRedrawRequest, FullPictureWhileFramesAreFast) {
  ViewState v;
  v.visible = true;
  // A last full frame of 4 ms is fast enough for a full redraw; 30 ms gets only the quick one.
  v.lastFullFrameMs = 4;
  requestQuickRedraw(v);
  EXPECT_TRUE(v.redrawRequested);
  // Resetting the whole state keeps the first case's flags out of the second.
  v = {};
  v.visible = true;
  v.lastFullFrameMs = 30;
  requestQuickRedraw(v);
  EXPECT_TRUE(v.quickRedrawRequested && !v.redrawRequested);
}

}  // namespace
}  // namespace tarmaq
