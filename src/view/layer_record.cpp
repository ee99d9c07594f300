/*
 * Takes down a layer's canvas calls as plain data and plays them back. Each LayerRecorder override
 * appends one Call to record.calls. Polygon points and text characters go into the shared pools
 * record.points and record.text, and the call stores only their offset and length. replay walks
 * the calls in order and rebuilds each polygon's points and each text's characters from those
 * pools.
 */
#include "view/layer_record.h"

namespace tarmaq {

// The three containers are cleared together, because the calls' offsets index into the pools and
// must start from zero again.
void LayerRecord::clear() {
  calls.clear();
  points.clear();
  text.clear();
}

void LayerRecord::replay(Canvas& canvas) const {
  // Scratch buffers are reused for every polygon and text, so the replay does not allocate per
  // call.
  std::vector<PixelPoint> polygonPoints;
  std::string characters;
  for (const Call& c : calls) {
    switch (c.kind) {
      case Kind::Clear:
        canvas.clear();
        break;
      case Kind::Background:
        canvas.setBackgroundColor(c.color);
        break;
      case Kind::Polygon:
        // The range [first, first + count) is exactly the span the recorder appended for this
        // call.
        polygonPoints.assign(points.begin() + c.first, points.begin() + c.first + c.count);
        canvas.polygon(polygonPoints, c.color, c.pen, c.fill, c.fillStyle);
        break;
      case Kind::Line:
        canvas.line(c.x1, c.y1, c.x2, c.y2, c.color, c.pen, c.widthPx);
        break;
      case Kind::Text:
        characters.assign(text, c.first, c.count);
        canvas.text(c.x1, c.y1, c.x2, c.bold, characters, c.color);
        break;
      case Kind::Circle:
        canvas.circle(c.x1, c.y1, c.x2, c.color, c.fill, c.fillStyle);
        break;
    }
  }
}

// A default Call has Kind::Clear and zeroed fields, so two recorded clears compare equal.
void LayerRecorder::clear() { record.calls.push_back({}); }

void LayerRecorder::setBackgroundColor(Color color) {
  LayerRecord::Call c;
  c.kind = LayerRecord::Kind::Background;
  c.color = color;
  record.calls.push_back(c);
}

void LayerRecorder::polygon(const std::vector<PixelPoint>& points, Color outline, PenMode pen,
                            Color fill, FillStyle fillStyle) {
  LayerRecord::Call c;
  c.kind = LayerRecord::Kind::Polygon;
  c.color = outline;
  c.pen = pen;
  c.fill = fill;
  c.fillStyle = fillStyle;
  // The offset is the pool's size before the append. With 6 points already stored, a 4-point
  // polygon gets first 6 and count 4.
  c.first = static_cast<std::uint32_t>(record.points.size());
  c.count = static_cast<std::uint32_t>(points.size());
  record.points.insert(record.points.end(), points.begin(), points.end());
  record.calls.push_back(c);
}

void LayerRecorder::line(float x1, float y1, float x2, float y2, Color color, PenMode pen,
                         int widthPx) {
  LayerRecord::Call c;
  c.kind = LayerRecord::Kind::Line;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.color = color;
  c.pen = pen;
  c.widthPx = widthPx;
  record.calls.push_back(c);
}

void LayerRecorder::text(float x, float y, float points, bool bold, const std::string& text,
                         Color color) {
  LayerRecord::Call c;
  c.kind = LayerRecord::Kind::Text;
  c.x1 = x;
  c.y1 = y;
  // The text size in points rides in x2, as the circle's radius does in circle().
  c.x2 = points;
  c.bold = bold;
  c.color = color;
  c.first = static_cast<std::uint32_t>(record.text.size());
  c.count = static_cast<std::uint32_t>(text.size());
  record.text += text;
  record.calls.push_back(c);
}

void LayerRecorder::circle(float cx, float cy, float radius, Color outline, Color fill,
                           FillStyle fillStyle) {
  LayerRecord::Call c;
  c.kind = LayerRecord::Kind::Circle;
  c.x1 = cx;
  c.y1 = cy;
  c.x2 = radius;
  c.color = outline;
  c.fill = fill;
  c.fillStyle = fillStyle;
  record.calls.push_back(c);
}

}  // namespace tarmaq
