// The canvas paints its common polygons into the picture's pixels itself: they must come
// out as the painter paints them, every pixel of these thousands of polygons.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>
#include <vector>

#include "app/qt_canvas.h"

namespace tarmaq {
namespace {

// What the canvas asked the painter for before it painted polygons itself.
void paintWithPainter(QImage& image, const std::vector<PixelPoint>& points, Color outline,
                      Color fill, FillStyle style) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(toQColor(outline), 0));
  painter.setBrush(style == FillStyle::Solid ? QBrush(toQColor(fill)) : QBrush(Qt::NoBrush));
  QPolygon polygon;
  for (const PixelPoint& p : points) polygon << QPoint(p.x, p.y);
  painter.drawPolygon(polygon);
}

struct Spread {
  const char* what;
  int low, span;  // points lie in [low, low + span) around a random spot of the picture
  bool aroundSpot;
};

TEST(QtCanvasPolygon, PaintsEveryPixelAsThePainterDoes) {
  const Spread spreads[] = {
      {"inside the picture", 0, 90, false},
      {"over its edges", -60, 220, false},
      {"far beyond it", -4000, 8000, false},
      {"at the limits of the view's points", -100'000'000, 200'000'000, false},
      {"a few pixels across, as a car's parts", -4, 9, true},
  };
  const int width = 160, height = 90;
  std::mt19937 random(20261213);
  for (const Spread& spread : spreads) {
    int differing = 0;
    std::vector<PixelPoint> firstDiffering;
    for (int k = 0; k < 3000; ++k) {
      std::vector<PixelPoint> points(1 + random() % 7);
      const int spotX = static_cast<int>(random() % width),
                spotY = static_cast<int>(random() % height);
      for (PixelPoint& p : points) {
        p.x = spread.low + static_cast<int>(random() % static_cast<unsigned>(spread.span));
        p.y = spread.low + static_cast<int>(random() % static_cast<unsigned>(spread.span));
        if (spread.aroundSpot) {
          p.x += spotX;
          p.y += spotY;
        }
      }
      // Repeated points, as a shape squeezed small by the zoom has.
      if (points.size() > 2 && k % 4 == 0) points[random() % points.size()] = points.front();
      const Color outline = random() & 0xFFFFFF, fill = random() & 0xFFFFFF;
      const FillStyle style = k % 3 == 0 ? FillStyle::Transparent : FillStyle::Solid;
      QImage expected(width, height, QImage::Format_ARGB32_Premultiplied);
      expected.fill(QColor(10, 20, 30));
      QImage actual = expected.copy();
      paintWithPainter(expected, points, outline, fill, style);
      {
        QtCanvas canvas(actual, 15, 15);
        canvas.polygon(points, outline, PenMode::Copy, fill, style);
      }
      if (actual != expected && differing++ == 0) firstDiffering = points;
    }
    EXPECT_EQ(differing, 0) << spread.what << ", first with " << firstDiffering.size()
                            << " points at (" << (firstDiffering.empty() ? 0 : firstDiffering[0].x)
                            << ", " << (firstDiffering.empty() ? 0 : firstDiffering[0].y) << ")";
  }
}

TEST(QtCanvasPolygon, LeavesToThePainterWhatItDoesNotPaintItself) {
  // An exclusive-or outline, a hatched fill, a picture of twice the pixels and one of
  // 16-bit pixels: the painter paints them, and they come out as before.
  const std::vector<PixelPoint> points = {{3, 2}, {40, 9}, {12, 30}};
  struct Case {
    const char* what;
    QImage::Format format;
    qreal ratio;
    PenMode pen;
    FillStyle style;
  };
  const Case cases[] = {
      {"exclusive or", QImage::Format_ARGB32_Premultiplied, 1, PenMode::Xor, FillStyle::Solid},
      {"hatched", QImage::Format_ARGB32_Premultiplied, 1, PenMode::Copy, FillStyle::CrossHatch},
      {"twice the pixels", QImage::Format_ARGB32_Premultiplied, 2, PenMode::Copy, FillStyle::Solid},
      {"16-bit pixels", QImage::Format_RGB16, 1, PenMode::Copy, FillStyle::Solid},
  };
  for (const Case& c : cases) {
    QImage expected(100, 80, c.format);
    expected.setDevicePixelRatio(c.ratio);
    expected.fill(QColor(200, 200, 200));
    QImage actual = expected.copy();
    {
      QPainter painter(&expected);
      painter.setRenderHint(QPainter::Antialiasing, false);
      if (c.pen == PenMode::Xor)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter.setPen(QPen(toQColor(Red), 0));
      painter.setBrush(c.style == FillStyle::CrossHatch ? QBrush(toQColor(Blue), Qt::CrossPattern)
                                                        : QBrush(toQColor(Blue)));
      QPolygon polygon;
      for (const PixelPoint& p : points) polygon << QPoint(p.x, p.y);
      painter.drawPolygon(polygon);
    }
    {
      QtCanvas canvas(actual, 15, 15);
      canvas.polygon(points, Red, c.pen, Blue, c.style);
    }
    EXPECT_EQ(actual, expected) << c.what;
  }
}

}  // namespace
}  // namespace tarmaq
