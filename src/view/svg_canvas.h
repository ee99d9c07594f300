// A canvas that writes what it is told to draw as an SVG document: the charts of a race
// as a page can hold them, each chart line one element named by its car.
#pragma once

#include <set>
#include <string>

#include "view/canvas.h"

namespace tarmaq {

class SvgCanvas : public Canvas {
 public:
  // A surface of width × height pixels; twips are converted at `twipsPerPixel`.
  SvgCanvas(int width, int height, float twipsPerPixel = 15);

  void clear() override;
  void setBackgroundColor(Color color) override;
  void polygon(const std::vector<PixelPoint>& points, Color outline, PenMode pen, Color fill,
               FillStyle fillStyle) override;
  void line(float x1, float y1, float x2, float y2, Color color, PenMode pen, int widthPx) override;
  void text(float x, float y, float points, bool bold, const std::string& text,
            Color color) override;
  void circle(float cx, float cy, float radius, Color outline, Color fill,
              FillStyle fillStyle) override;
  // One <polyline data-car="N"> in the chart's own units, placed by its group's matrix.
  void plotLine(const PlotFrame& frame, const std::vector<DataPoint>& points, Color color,
                int widthPx, int car) override;

  // The attribute that names a chart line's car ("data-car" unless set).
  void setItemAttribute(std::string name) { itemAttribute_ = std::move(name); }

  // The whole document: an <svg> element with its size, ready to stand inline in a page.
  std::string document() const;

  // "#rrggbb" for a colour of the 0x00BBGGRR layout.
  static std::string cssColor(Color color);
  // Text with &, <, > and " escaped for XML.
  static std::string escaped(const std::string& text);

 private:
  std::string px(float twips) const;
  std::string fillOf(Color fill, FillStyle style);

  int width_;
  int height_;
  float tpp_;
  Color background_ = White;
  std::string body_;
  std::string defs_;
  std::set<Color> hatches_;
  std::string itemAttribute_ = "data-car";
};

}  // namespace tarmaq
