// Polygons painted straight into a picture's 32-bit pixels, for the canvas's most
// common call: a polygon of whole-pixel points, filled solid with the odd-even rule and
// outlined one pixel wide, without antialiasing. The pixels come out as the Qt painter's
// raster engine paints such a polygon (a fill, then a cosmetic pen), so the canvas may
// take either way for any polygon; doing it here skips the painter's general path set-up,
// which costs far more than the few pixels of a board's space. Held against the painter
// over tens of thousands of polygons, they differ only where an outline comes into the
// picture for a single pixel on its edge row or column: there, about one such polygon in
// three thousand has one pixel of that row painted differently.
#pragma once

#include <cstdint>
#include <vector>

#include "view/canvas.h"

namespace tarmaq {

// 32-bit pixels, row after row, `stride` pixels apart.
struct PixelSurface {
  std::uint32_t* bits = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
};

class PixelPolygonPainter {
 public:
  // Sets every pixel whose centre lies inside the polygon (odd-even rule) to `pixel`.
  void fill(const PixelSurface& surface, const std::vector<PixelPoint>& points,
            std::uint32_t pixel);
  // Sets the pixels of the polygon's closed outline, one pixel wide, to `pixel`.
  void outline(const PixelSurface& surface, const std::vector<PixelPoint>& points,
               std::uint32_t pixel);

 private:
  struct Edge {
    int top = 0;     // first row it crosses
    int bottom = 0;  // last row it crosses
    // Where it crosses its first row, and how far it moves a row, in 1/65536 pixel;
    // the crossing is offset half a pixel so that its integer part is the first pixel
    // right of it.
    std::int64_t x = 0;
    std::int64_t slope = 0;
  };
  // Where `e` crosses row `y`, one of its own rows, so that the product stays within the
  // side's width.
  static std::int64_t crossing(const Edge& e, int y) {
    return e.x + (static_cast<std::int64_t>(y) - e.top) * e.slope;
  }
  std::vector<Edge> edges_;
  std::vector<const Edge*> active_;
  std::vector<std::int64_t> crossings_;
};

}  // namespace tarmaq
