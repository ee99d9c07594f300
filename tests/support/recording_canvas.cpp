/*
 * Stands in for a real canvas by appending one CanvasCall per drawing call to calls, in call
 * order, so a test can later check what was drawn. Each drawing method fills only the fields its
 * kind uses and leaves the rest at their defaults. ofKind and polygonsFilled then filter the
 * recorded list.
 */
#include "support/recording_canvas.h"

namespace tarmaq {

// A default CanvasCall already has kind Clear, so an empty record stands for a clear.
void RecordingCanvas::clear() { calls.push_back({}); }

void RecordingCanvas::setBackgroundColor(Color color) {
  CanvasCall c;
  c.kind = CanvasCall::Kind::Background;
  c.outline = color;
  calls.push_back(c);
}

void RecordingCanvas::polygon(const std::vector<PixelPoint>& points, Color outline, PenMode pen,
                              Color fill, FillStyle fillStyle) {
  CanvasCall c;
  c.kind = CanvasCall::Kind::Polygon;
  c.points = points;
  c.outline = outline;
  c.pen = pen;
  c.fill = fill;
  c.fillStyle = fillStyle;
  calls.push_back(c);
}

void RecordingCanvas::line(float x1, float y1, float x2, float y2, Color color, PenMode pen,
                           int widthPx) {
  CanvasCall c;
  c.kind = CanvasCall::Kind::Line;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.outline = color;
  c.pen = pen;
  c.widthPx = widthPx;
  calls.push_back(c);
}

void RecordingCanvas::text(float x, float y, float points, bool bold, const std::string& text,
                           Color color) {
  CanvasCall c;
  c.kind = CanvasCall::Kind::Text;
  c.x1 = x;
  c.y1 = y;
  c.size = points;
  c.bold = bold;
  c.text = text;
  c.outline = color;
  calls.push_back(c);
}

void RecordingCanvas::circle(float cx, float cy, float radius, Color outline, Color fill,
                             FillStyle fillStyle) {
  CanvasCall c;
  c.kind = CanvasCall::Kind::Circle;
  c.x1 = cx;
  c.y1 = cy;
  c.size = radius;
  c.outline = outline;
  c.fill = fill;
  c.fillStyle = fillStyle;
  calls.push_back(c);
}

// The pointers point into calls, so they are only good until another call is recorded, since
// appending may move the vector's elements.
std::vector<const CanvasCall*> RecordingCanvas::ofKind(CanvasCall::Kind kind) const {
  std::vector<const CanvasCall*> found;
  for (const auto& c : calls)
    if (c.kind == kind) found.push_back(&c);
  return found;
}

// Matches polygons only: a circle with the same fill colour is not returned.
std::vector<const CanvasCall*> RecordingCanvas::polygonsFilled(Color fill) const {
  std::vector<const CanvasCall*> found;
  for (const auto& c : calls)
    if (c.kind == CanvasCall::Kind::Polygon && c.fill == fill) found.push_back(&c);
  return found;
}

}  // namespace tarmaq
