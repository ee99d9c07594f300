// What a canvas was told to draw for one layer of a frame, as plain data: a surface that
// keeps the layer's picture between frames compares this frame's record with the one its
// picture was drawn from, and draws again only when they differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/canvas.h"

namespace tarmaq {

struct LayerRecord {
  enum class Kind : std::uint8_t { Clear, Background, Polygon, Line, Text, Circle };
  struct Call {
    Kind kind = Kind::Clear;
    PenMode pen = PenMode::Copy;
    FillStyle fillStyle = FillStyle::Solid;
    bool bold = false;
    int widthPx = 0;
    Color color = 0;  // the outline, line, text or background colour
    Color fill = 0;
    // A line's ends; a text's corner and size in points (x1, y1, x2); a circle's centre
    // and radius (x1, y1, x2).
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // A polygon's points in `points`, a text's characters in `text`.
    std::uint32_t first = 0, count = 0;
    bool operator==(const Call&) const = default;
  };

  std::vector<Call> calls;
  std::vector<PixelPoint> points;
  std::string text;

  bool operator==(const LayerRecord&) const = default;
  // Empties the record and keeps its storage, so that a record filled every frame
  // allocates nothing once it has grown to a frame's size.
  void clear();
  // Tells `canvas` everything in the record, in order.
  void replay(Canvas& canvas) const;
  // The layer covers the whole surface before anything else, so its picture does not
  // depend on what was there before: only such a layer can be kept and shown again.
  bool coversSurface() const { return !calls.empty() && calls.front().kind == Kind::Background; }
};

// A canvas that draws nothing and takes every call down in its record.
class LayerRecorder : public Canvas {
 public:
  LayerRecord record;

  void clear() override;
  void setBackgroundColor(Color color) override;
  void polygon(const std::vector<PixelPoint>& points, Color outline, PenMode pen, Color fill,
               FillStyle fillStyle) override;
  void line(float x1, float y1, float x2, float y2, Color color, PenMode pen, int widthPx) override;
  void text(float x, float y, float points, bool bold, const std::string& text,
            Color color) override;
  void circle(float cx, float cy, float radius, Color outline, Color fill,
              FillStyle fillStyle) override;
};

}  // namespace tarmaq
