// The drawing surface the track view paints on. The view code decides everything that
// is drawn; a canvas only carries it out (on a picture, or into a list for the tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarmaq {

using Color = std::uint32_t;  // 0x00BBGGRR

inline constexpr Color Black = 0x000000;
inline constexpr Color White = 0xFFFFFF;
inline constexpr Color Silver = 0xC0C0C0;
inline constexpr Color DarkGrey = 0x4B4B4B;
inline constexpr Color Red = 0x0000FF;
inline constexpr Color Yellow = 0x00FFFF;
inline constexpr Color Blue = 0xFF0000;
inline constexpr Color Green = 0x008000;

enum class PenMode { Copy, Xor };
enum class FillStyle { Solid, Transparent, CrossHatch };

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// A point of a chart in the chart's own units (a round, a place).
struct DataPoint {
  float x = 0;
  float y = 0;
  bool operator==(const DataPoint&) const = default;
};

// Where a chart's data lie on the surface: the rectangle (twips) that the ranges
// [xMin, xMax] and [yMin, yMax] fill, yMin at the top.
struct PlotFrame {
  float left = 0, top = 0, width = 0, height = 0;
  float xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  float toX(float x) const { return left + (x - xMin) / (xMax - xMin) * width; }
  float toY(float y) const { return top + (y - yMin) / (yMax - yMin) * height; }
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Fills the surface with its background colour.
  virtual void clear() = 0;
  // Sets the background colour and repaints the surface in it, dropping the drawing.
  virtual void setBackgroundColor(Color color) = 0;
  // Polygons are given in pixels, every other primitive in twips.
  virtual void polygon(const std::vector<PixelPoint>& points, Color outline, PenMode pen,
                       Color fill, FillStyle fillStyle) = 0;
  virtual void line(float x1, float y1, float x2, float y2, Color color, PenMode pen,
                    int widthPx) = 0;
  // Text with its top-left corner at (x, y).
  virtual void text(float x, float y, float points, bool bold, const std::string& text,
                    Color color) = 0;
  virtual void circle(float cx, float cy, float radius, Color outline, Color fill,
                      FillStyle fillStyle) = 0;
  // The board under the cars (its background, scenery, spaces and their marks) is drawn
  // on the canvas the first of these returns, and ends with the second. The board stays
  // the same from frame to frame until the view moves, so a surface may hand out a canvas
  // that only takes the drawing down, and show the picture it kept from an earlier frame
  // when the drawing comes out the same.
  virtual Canvas& beginStaticLayer() { return *this; }
  virtual void endStaticLayer() {}
  // A line through the points of a chart: the series of car `car`. A surface that keeps
  // a document (an SVG page) keeps it as one item in the chart's own units, named by
  // its car; a picture draws its segments.
  virtual void plotLine(const PlotFrame& frame, const std::vector<DataPoint>& points, Color color,
                        int widthPx, int car) {
    (void)car;
    for (std::size_t i = 1; i < points.size(); ++i)
      line(frame.toX(points[i - 1].x), frame.toY(points[i - 1].y), frame.toX(points[i].x),
           frame.toY(points[i].y), color, PenMode::Copy, widthPx);
  }
};

}  // namespace tarmaq
