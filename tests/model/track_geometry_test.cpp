/*
 * Checks the geometry and track lookup helpers: a Space's corner vertices from its centre, angle
 * and length factor, rotation about a point, signed triangle area, point-in-space hits, colour
 * shade, and location arithmetic. As the expectations show, a location packs lane and space index,
 * so 2017 is lane 2, space 17. Screen coordinates have y growing downward.
 */
#include "model/track_geometry.h"

#include <gtest/gtest.h>

#include "model/track_model.h"

namespace tarmaq {
namespace {

TEST(TrackGeometry, VerticesOfAnUnturnedAndATurnedSpace) {
  // A default Space is centred at the origin, 200 long by 100 wide. Its vertices run from
  // back-left (-100, -50) around through front-left, front-right and back-right.
  Space s;
  computeSpaceVertices(s);
  EXPECT_EQ(s.vertex[0].x, -100);
  EXPECT_EQ(s.vertex[0].y, -50);
  EXPECT_EQ(s.vertex[1].x, 100);
  EXPECT_EQ(s.vertex[1].y, -50);
  EXPECT_EQ(s.vertex[2].x, 100);
  EXPECT_EQ(s.vertex[2].y, 50);
  EXPECT_EQ(s.vertex[3].x, -100);
  EXPECT_EQ(s.vertex[3].y, 50);

  s.angle = 90;  // clockwise on the screen: the back-left corner comes up top right
  computeSpaceVertices(s);
  EXPECT_NEAR(s.vertex[0].x, 50, 1e-3);
  EXPECT_NEAR(s.vertex[0].y, -100, 1e-3);
  EXPECT_NEAR(s.vertex[2].x, -50, 1e-3);
  EXPECT_NEAR(s.vertex[2].y, 100, 1e-3);

  Space far;
  far.x = 1000;
  far.y = -500;
  far.angle = 180;
  far.lengthFactor = 0.5f;
  computeSpaceVertices(far);
  // lengthFactor 0.5 halves the length to 100 and angle 180 faces -x, so front-left is (1000 - 50,
  // -500 + 50).
  EXPECT_NEAR(far.vertex[1].x, 950, 1e-2);  // front-left, facing -x
  EXPECT_NEAR(far.vertex[1].y, -450, 1e-2);
}

TEST(TrackGeometry, RotateAboutACentre) {
  // Rotating (20, 10) by 90 about (10, 10) gives (10, 20), a clockwise turn on a y-down screen.
  // Rotating by -90 gives (10, 0).
  EXPECT_NEAR(rotateX(20, 10, 90, 10, 10), 10, 1e-4);
  EXPECT_NEAR(rotateY(20, 10, 90, 10, 10), 20, 1e-4);
  EXPECT_NEAR(rotateX(20, 10, -90, 10, 10), 10, 1e-4);
  EXPECT_NEAR(rotateY(20, 10, -90, 10, 10), 0, 1e-4);
}

TEST(TrackGeometry, TriangleAreaIsPositiveToTheRightOnScreen) {
  // This is half the cross product: (10 x 10 - 0 x 0) / 2 = 50. The sign flips when the third
  // point is on the other side, and collinear points give 0.
  EXPECT_FLOAT_EQ(triangleArea(0, 0, 10, 0, 0, 10), 50);
  EXPECT_FLOAT_EQ(triangleArea(0, 0, 10, 0, 0, -10), -50);
  EXPECT_FLOAT_EQ(triangleArea(0, 0, 10, 0, 5, 0), 0);
}

TEST(TrackGeometry, PointInSpace) {
  Space s;
  s.x = 300;
  s.y = 100;
  s.angle = 30;
  computeSpaceVertices(s);
  EXPECT_TRUE(pointInSpace(300, 100, s));
  EXPECT_FALSE(pointInSpace(600, 100, s));

  Space flat;  // angle 0: exact edges
  computeSpaceVertices(flat);
  // Points on an edge count as outside, while a point just inside the corner counts as inside.
  EXPECT_TRUE(pointInSpace(99, 49, flat));
  EXPECT_FALSE(pointInSpace(100, 0, flat));  // on the front edge
  EXPECT_FALSE(pointInSpace(0, -50, flat));  // on the left edge

  Space degenerate;
  degenerate.lengthFactor = 0;
  computeSpaceVertices(degenerate);
  // A zero length factor collapses the rectangle, so no point is inside.
  EXPECT_FALSE(pointInSpace(0, 0, degenerate));
}

TEST(TrackGeometry, ColorShade) {
  struct Case {
    std::uint32_t color;
    Shade shade;
  };
  const Case cases[] = {
      {0x000000, Shade::Dark},  {0x7F7F7F, Shade::Dark},  {0x000080, Shade::Light},
      {0x800000, Shade::Light}, {0x008000, Shade::Light}, {0x3A7A3A, Shade::Dark},
  };
  for (const auto& c : cases) EXPECT_EQ(colorShade(c.color), c.shade) << std::hex << c.color;
  EXPECT_STREQ(shadeName(Shade::Dark), "Dark");
  EXPECT_STREQ(shadeName(Shade::Light), "Light");
}

TEST(TrackQueries, LocationArithmeticAndCorners) {
  Track t;
  t.lanes.assign(3, Lane{});
  t.lanes[2].spaces.resize(18);
  t.lanes[2].spaces[5].segment = 5;
  t.lanes[2].spaces[6].segment = 4;
  t.corners.resize(3);
  t.corners[2].name = "Third";
  t.pitLane = 2;
  EXPECT_EQ(laneOf(2017), 2);
  EXPECT_EQ(spaceIndexOf(2017), 17);
  EXPECT_EQ(makeLocation(2, 17), 2017);
  // Lane 2 has 18 spaces (0..17), so stepping on from 17 wraps to 0. Three ahead of 17 is (17 + 3)
  // mod 18 = 2.
  EXPECT_EQ(nextInLane(t, 2017), 2000);
  EXPECT_EQ(aheadInLane(t, 2017, 3), 2002);
  EXPECT_EQ(previousInLane(t, 2000), 2017);
  // Lane 1 was given no spaces, so there is no next space.
  EXPECT_EQ(nextInLane(t, 1000), NoSpace);  // a lane without spaces
  EXPECT_EQ(nextInLane(t, NoSpace), NoSpace);
  EXPECT_TRUE(isPitLane(t, 2));
  EXPECT_FALSE(isGarageLane(t, 2));
  // Space 5 (segment 5) finds corners[2], "Third". Space 6 (segment 4) finds no corner, and index
  // 18 is past the lane's end.
  ASSERT_NE(cornerOfSpace(t, 2005), nullptr);
  EXPECT_EQ(cornerOfSpace(t, 2005)->name, "Third");
  EXPECT_EQ(cornerOfSpace(t, 2006), nullptr);
  EXPECT_EQ(cornerOfSpace(t, 2018), nullptr);
}

}  // namespace
}  // namespace tarmaq
