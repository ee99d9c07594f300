#include "view/pixel_polygon.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tarmaq {
namespace {

constexpr std::uint32_t Paper = 0, Fill = 1, Ink = 2;
// A row's pixels past the surface's width, which nothing may paint.
constexpr std::uint32_t Margin = 9;

// A small picture whose rows are longer than its width.
struct Picture {
  int width, height, stride;
  std::vector<std::uint32_t> pixels;
  Picture(int w, int h)
      : width(w), height(h), stride(w + 3), pixels(static_cast<std::size_t>(stride * h), Paper) {
    for (int y = 0; y < h; ++y)
      for (int x = w; x < stride; ++x) pixels[static_cast<std::size_t>(y * stride + x)] = Margin;
  }
  PixelSurface surface() { return {pixels.data(), stride, width, height}; }
  // The picture as rows of '.', 'o' (filled) and '#' (outline).
  std::string drawn() const {
    std::string s;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) s += ".o#"[pixels[static_cast<std::size_t>(y * stride + x)]];
      s += '\n';
    }
    return s;
  }
  bool marginUntouched() const {
    for (int y = 0; y < height; ++y)
      for (int x = width; x < stride; ++x)
        if (pixels[static_cast<std::size_t>(y * stride + x)] != Margin) return false;
    return true;
  }
};

void paint(Picture& p, const std::vector<PixelPoint>& points) {
  PixelPolygonPainter painter;
  painter.fill(p.surface(), points, Fill);
  painter.outline(p.surface(), points, Ink);
}

TEST(PixelPolygon, FillsPixelCentresInsideAndOutlinesRightAndBelowTheEdges) {
  // A square from (1,1) to (5,5): pixels 1..4 have their centres inside, the outline runs
  // on pixels 1 and 5. A triangle beside it, and a square gone round twice, whose inside
  // the odd-even rule leaves empty.
  Picture p(16, 8);
  paint(p, {{1, 1}, {5, 1}, {5, 5}, {1, 5}});
  paint(p, {{7, 1}, {11, 1}, {7, 5}});
  paint(p, {{12, 1}, {15, 1}, {15, 4}, {12, 4}, {12, 1}, {15, 1}, {15, 4}, {12, 4}});
  EXPECT_EQ(p.drawn(),
            "................\n"
            ".#####.#########\n"
            ".#ooo#.#oo#.#..#\n"
            ".#ooo#.#o#..#..#\n"
            ".#ooo#.##...####\n"
            ".#####.#........\n"
            "................\n"
            "................\n");
  EXPECT_TRUE(p.marginUntouched());
}

TEST(PixelPolygon, PaintsOnlyInsideTheSurfaceWhateverThePoints) {
  const int far = 100'000'000;
  const std::vector<std::vector<PixelPoint>> cases = {
      {{-far, -far}, {far, -far}, {far, far}, {-far, far}},  // covers everything
      {{-far, 3}, {far, 2}, {0, far}},                       // crosses every side
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}},
      {{-5, -5}, {-1, -9}, {-3, -2}},  // wholly beside
      {{3, 3}},                        // a point
      {{2, 2}, {2, 2}, {2, 2}},        // a point three times
      {{1, 1}, {6, 4}},                // a line there and back
      {},
  };
  for (const auto& points : cases) {
    Picture p(8, 6);
    paint(p, points);
    EXPECT_TRUE(p.marginUntouched()) << p.drawn();
  }
  Picture all(8, 6);
  paint(all, cases[0]);
  std::string filled;
  for (int y = 0; y < 6; ++y) filled += "oooooooo\n";
  EXPECT_EQ(all.drawn(), filled);
  Picture none(8, 6);
  paint(none, cases[3]);
  EXPECT_EQ(none.drawn().find_first_not_of(".\n"), std::string::npos);
}

}  // namespace
}  // namespace tarmaq
