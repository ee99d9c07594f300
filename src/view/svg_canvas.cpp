/*
 * Builds an SVG document as text from canvas calls: each drawing call appends one element to
 * body_. A cross-hatch fill also adds a shared <pattern> to defs_ the first time each colour is
 * used. Lengths arrive in twips and px() turns them into pixels by dividing by tpp_; polygon
 * points are written as given in pixels, and plot lines stay in chart units under a group matrix.
 * setBackgroundColor and clear discard the body and restart it with one background rectangle,
 * while defs_ and the hatch set are kept. document() wraps the defs and the body in the <svg>
 * root.
 */
#include "view/svg_canvas.h"

#include <charconv>
#include <cmath>

namespace tarmaq {

namespace {

// Numbers as short as they can be written without losing what a page shows.
std::string number(float v) {
  // Rounds to hundredths, e.g. 12.3456 becomes 12.35. to_chars then writes the shortest text that
  // reads back as that float, so 3.0 prints as "3".
  const float rounded = std::round(v * 100.0f) / 100.0f;
  char buffer[32];
  // A zero result, including the -0 that small negatives such as -0.004 round to, is written as
  // "0" rather than "-0".
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0f : rounded);
  return std::string(buffer, r.ptr);
}

}  // namespace

// A twipsPerPixel of zero or below falls back to 15, so every later division by tpp_ uses a
// positive divisor.
SvgCanvas::SvgCanvas(int width, int height, float twipsPerPixel)
    : width_(width), height_(height), tpp_(twipsPerPixel > 0 ? twipsPerPixel : 15) {}

std::string SvgCanvas::cssColor(Color c) {
  static const char* const digits = "0123456789abcdef";
  // Red is the low byte and blue the third byte, and the top byte is ignored: 0x00FF8000 gives r
  // 0x00, g 0x80 and b 0xFF, written as "#0080ff".
  const unsigned r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  std::string out = "#";
  for (unsigned v : {r, g, b}) {
    out += digits[v >> 4];
    out += digits[v & 0xF];
  }
  return out;
}

// Only the four listed characters change and apostrophes pass through; every attribute this canvas
// writes is double-quoted.
std::string SvgCanvas::escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// For example 300 twips at 15 twips per pixel gives "20".
std::string SvgCanvas::px(float twips) const { return number(twips / tpp_); }

std::string SvgCanvas::fillOf(Color fill, FillStyle style) {
  if (style == FillStyle::Transparent) return "none";
  if (style == FillStyle::Solid) return cssColor(fill);
  // insert().second is true only the first time a colour is seen, so each pattern is defined once.
  // Its id is "hatch" plus the six hex digits, and any style other than Transparent or Solid gets
  // a hatch.
  if (hatches_.insert(fill).second)
    defs_ += "<pattern id=\"hatch" + cssColor(fill).substr(1) +
             "\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\"><path d=\"M0 0L6 6M6 0L0 "
             "6\" stroke=\"" +
             cssColor(fill) + "\"/></pattern>";
  return "url(#hatch" + cssColor(fill).substr(1) + ")";
}

void SvgCanvas::clear() {
  body_.clear();
  // The background rectangle is always the first body element, sized in pixels from the
  // constructor's values.
  body_ += "<rect width=\"" + std::to_string(width_) + "\" height=\"" + std::to_string(height_) +
           "\" fill=\"" + cssColor(background_) + "\"/>";
}

void SvgCanvas::setBackgroundColor(Color color) {
  background_ = color;
  clear();
}

void SvgCanvas::polygon(const std::vector<PixelPoint>& points, Color outline, PenMode, Color fill,
                        FillStyle fillStyle) {
  // The pen mode is ignored and points are written unchanged as pixels; an empty list writes
  // nothing.
  if (points.empty()) return;
  std::string list;
  for (const PixelPoint& p : points)
    list += (list.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
  body_ += "<polygon points=\"" + list + "\" stroke=\"" + cssColor(outline) + "\" fill=\"" +
           fillOf(fill, fillStyle) + "\"/>";
}

void SvgCanvas::line(float x1, float y1, float x2, float y2, Color color, PenMode, int widthPx) {
  body_ += "<line x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) + "\" y2=\"" +
           px(y2) + "\" stroke=\"" + cssColor(color) + "\" stroke-width=\"" +
           std::to_string(widthPx < 1 ? 1 : widthPx) + "\"/>";
}

// The font size goes through px() like a length: 10 points is 200 twips, which is "13.33" pixels
// at 15 twips per pixel.
void SvgCanvas::text(float x, float y, float points, bool bold, const std::string& text,
                     Color color) {
  // A point is 20 twips; the text hangs from its top-left corner as on the screen.
  body_ += "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" font-size=\"" + px(points * 20) +
           "\" font-family=\"sans-serif\" dominant-baseline=\"hanging\"" +
           (bold ? " font-weight=\"bold\"" : "") + " fill=\"" + cssColor(color) + "\">" +
           escaped(text) + "</text>";
}

void SvgCanvas::circle(float cx, float cy, float radius, Color outline, Color fill,
                       FillStyle fillStyle) {
  body_ += "<circle cx=\"" + px(cx) + "\" cy=\"" + px(cy) + "\" r=\"" + px(radius) +
           "\" stroke=\"" + cssColor(outline) + "\" fill=\"" + fillOf(fill, fillStyle) + "\"/>";
}

void SvgCanvas::plotLine(const PlotFrame& frame, const std::vector<DataPoint>& points, Color color,
                         int widthPx, int car) {
  // An empty point list, or a zero range on either axis, writes nothing, which keeps the scale
  // divisions below from dividing by zero.
  if (points.empty() || frame.xMax == frame.xMin || frame.yMax == frame.yMin) return;
  std::string list;
  for (const DataPoint& p : points)
    list += (list.empty() ? "" : " ") + number(p.x) + "," + number(p.y);
  // The points stay in the chart's units (a round, a place); the group's matrix places
  // them, and the stroke keeps its width whatever the scale.
  const float sx = frame.width / (frame.xMax - frame.xMin) / tpp_;
  const float sy = frame.height / (frame.yMax - frame.yMin) / tpp_;
  const float tx = frame.left / tpp_ - frame.xMin * sx;
  const float ty = frame.top / tpp_ - frame.yMin * sy;
  // The matrix values use to_string's six decimals rather than number(), so the scale is not cut
  // to hundredths.
  body_ += "<g transform=\"matrix(" + std::to_string(sx) + " 0 0 " + std::to_string(sy) + " " +
           std::to_string(tx) + " " + std::to_string(ty) + ")\"><polyline " + itemAttribute_ +
           "=\"" + std::to_string(car) + "\" points=\"" + list + "\" fill=\"none\" stroke=\"" +
           cssColor(color) + "\" stroke-width=\"" + std::to_string(widthPx < 1 ? 1 : widthPx) +
           "\" stroke-linejoin=\"round\" vector-effect=\"non-scaling-stroke\"/></g>";
}

std::string SvgCanvas::document() const {
  const std::string w = std::to_string(width_), h = std::to_string(height_);
  // The size goes both to width/height and to the viewBox, so one user unit is one pixel; the
  // <defs> block is left out when no hatch was used.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + " " + h + "\">" +
         (defs_.empty() ? std::string() : "<defs>" + defs_ + "</defs>") + body_ + "</svg>";
}

}  // namespace tarmaq
