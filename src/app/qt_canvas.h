// The track view's canvas on a picture: QPainter on a QImage. Polygons arrive in
// pixels, everything else in twips, converted with the screen's twips per pixel.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <vector>

#include "view/canvas.h"
#include "view/layer_record.h"
#include "view/pixel_polygon.h"

namespace tarmaq {

QColor toQColor(Color color);

// The board of an earlier frame, kept by whoever keeps the picture from frame to frame
// (the track view). Most frames move only cars, so the board's few thousand polygons
// are copied from here rather than painted again.
struct StaticLayerCache {
  // This frame's board, taken down while it is drawn.
  LayerRecorder recorder;
  // What `picture` shows, and on what surface.
  LayerRecord drawn;
  QImage picture;
  float twipsPerPixelX = 0;
  float twipsPerPixelY = 0;
  Color background = 0;
  // Whether the last frame showed the kept picture rather than painting the board.
  bool lastReused = false;
};

class QtCanvas : public Canvas {
 public:
  // Paints on `image` until destroyed. `twipsPerPixel` is 1440 / the logical DPI. With a
  // cache, the board is shown from it whenever it would come out the same.
  QtCanvas(QImage& image, float twipsPerPixelX, float twipsPerPixelY,
           StaticLayerCache* cache = nullptr);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  void clear() override;
  void setBackgroundColor(Color color) override;
  void polygon(const std::vector<PixelPoint>& points, Color outline, PenMode pen, Color fill,
               FillStyle fillStyle) override;
  void line(float x1, float y1, float x2, float y2, Color color, PenMode pen, int widthPx) override;
  void text(float x, float y, float points, bool bold, const std::string& text,
            Color color) override;
  void circle(float cx, float cy, float radius, Color outline, Color fill,
              FillStyle fillStyle) override;
  Canvas& beginStaticLayer() override;
  void endStaticLayer() override;

 private:
  struct TextFont {
    int pixelSize = 0;
    bool bold = false;
    QFont font;
    qreal ascent = 0;
  };

  void setPenMode(PenMode pen);
  const TextFont& fontFor(int pixelSize, bool bold);
  bool cacheShows(const LayerRecord& board) const;
  bool paintsPixels() const;
  void keepBoard(LayerRecord& board);

  QImage& image_;
  QPainter painter_;
  float tppX_;
  float tppY_;
  Color background_ = 0;
  QPolygon scratch_;
  // The picture's pixels, where the painter neither scales nor converts them: the common
  // polygons are painted there directly.
  PixelSurface surface_;
  PixelPolygonPainter pixelPolygons_;
  StaticLayerCache* cache_;
  bool inStaticLayer_ = false;
  // Every car number of a frame has the same font, and so has every corner sign: the
  // fonts are looked up once a frame rather than once a text.
  std::vector<TextFont> fonts_;
};

}  // namespace tarmaq
