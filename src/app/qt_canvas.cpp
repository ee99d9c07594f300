/*
 * Implements the drawing canvas on a QImage, mapping twips to pixels through two scale factors.
 * Polygons drawn with a plain pen go straight into the image's pixel buffer when the constructor
 * found it writable; everything else goes through one QPainter held for the canvas's life. A
 * static layer can be recorded between beginStaticLayer and endStaticLayer and kept in a cache, so
 * an unchanged board is restored by copying pixels instead of being redrawn.
 */
#include "app/qt_canvas.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cstring>

namespace tarmaq {

// Color holds red in the low byte, then green, then blue: 0x0000FF gives pure red and 0xFF0000
// pure blue. Higher bits are ignored.
QColor toQColor(Color c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

namespace {

// Transparent gives no brush, so only the outline is drawn.
QBrush brushFor(Color fill, FillStyle style) {
  switch (style) {
    case FillStyle::Solid:
      return QBrush(toQColor(fill));
    case FillStyle::CrossHatch:
      return QBrush(toQColor(fill), Qt::CrossPattern);
    case FillStyle::Transparent:
      break;
  }
  return Qt::NoBrush;
}

// The fixed-point walk of a polygon's outline holds a side's pixels in an int.
constexpr int MaxDirectSide = 16384;

}  // namespace

// Direct pixel access is set up only for 32-bit formats at a device pixel ratio of 1, with sides
// up to MaxDirectSide and an image not shared with a copy. Otherwise surface_ stays empty and all
// drawing goes through the painter.
QtCanvas::QtCanvas(QImage& image, float twipsPerPixelX, float twipsPerPixelY,
                   StaticLayerCache* cache)
    : image_(image), painter_(&image), tppX_(twipsPerPixelX), tppY_(twipsPerPixelY), cache_(cache) {
  const QImage::Format f = image.format();
  if ((f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_ARGB32 ||
       f == QImage::Format_RGB32) &&
      image.devicePixelRatio() == 1.0 && image.width() <= MaxDirectSide &&
      image.height() <= MaxDirectSide && image.isDetached()) {
    surface_.bits = reinterpret_cast<std::uint32_t*>(image.bits());
    // The stride is in pixels: bytes per line divided by 4 bytes per pixel.
    surface_.stride = static_cast<int>(image.bytesPerLine() / 4);
    surface_.width = image.width();
    surface_.height = image.height();
  }
}

// Ending the painter here completes its drawing before the caller uses the image.
QtCanvas::~QtCanvas() { painter_.end(); }

void QtCanvas::setPenMode(PenMode pen) {
  // Xor combines source and destination bits, so drawing the same shape twice restores the
  // original pixels.
  painter_.setCompositionMode(pen == PenMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                  : QPainter::CompositionMode_SourceOver);
}

void QtCanvas::clear() {
  // Resets to plain copying first, so a clear after exclusive-or drawing fills with the colour
  // instead of inverting.
  setPenMode(PenMode::Copy);
  painter_.fillRect(image_.rect(), toQColor(background_));
}

void QtCanvas::setBackgroundColor(Color color) {
  background_ = color;
  clear();
}

bool QtCanvas::paintsPixels() const {
  // A copy made of the picture while it is painted would share its pixels until written.
  return surface_.bits && image_.isDetached() &&
         surface_.bits == reinterpret_cast<const std::uint32_t*>(image_.constBits());
}

void QtCanvas::polygon(const std::vector<PixelPoint>& points, Color outline, PenMode pen,
                       Color fill, FillStyle fillStyle) {
  // The pixel path handles plain-pen polygons with solid or transparent fill, and a transparent
  // fill draws only the outline. Exclusive-or and cross-hatched polygons go through the painter.
  if (pen == PenMode::Copy && fillStyle != FillStyle::CrossHatch && paintsPixels()) {
    if (fillStyle == FillStyle::Solid) pixelPolygons_.fill(surface_, points, toQColor(fill).rgb());
    pixelPolygons_.outline(surface_, points, toQColor(outline).rgb());
    return;
  }
  // Pixel positions are fixed by the view: no antialiasing, which would move edges.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  setPenMode(pen);
  scratch_.resize(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i)
    scratch_[static_cast<int>(i)] = QPoint(points[i].x, points[i].y);
  // Width 0 is a cosmetic one-pixel pen.
  painter_.setPen(QPen(toQColor(outline), 0));
  painter_.setBrush(brushFor(fill, fillStyle));
  painter_.drawPolygon(scratch_);
}

void QtCanvas::line(float x1, float y1, float x2, float y2, Color color, PenMode pen, int widthPx) {
  // An exclusive-or line must touch each pixel once, so it stays aliased.
  painter_.setRenderHint(QPainter::Antialiasing, pen == PenMode::Copy);
  setPenMode(pen);
  QPen p(toQColor(color), widthPx);
  p.setCapStyle(Qt::FlatCap);
  painter_.setPen(p);
  // Coordinates arrive in twips: at 15 twips per pixel, x = 1500 maps to pixel 100.
  painter_.drawLine(QPointF(x1 / tppX_, y1 / tppY_), QPointF(x2 / tppX_, y2 / tppY_));
}

// Each font is made once per pixel size and boldness, with its ascent measured once, and is found
// again later by a linear search.
const QtCanvas::TextFont& QtCanvas::fontFor(int pixelSize, bool bold) {
  for (const TextFont& f : fonts_)
    if (f.pixelSize == pixelSize && f.bold == bold) return f;
  TextFont f;
  f.pixelSize = pixelSize;
  f.bold = bold;
  f.font = QFont(QStringLiteral("Arial"));
  f.font.setStyleHint(QFont::SansSerif);
  f.font.setPixelSize(pixelSize);
  f.font.setBold(bold);
  f.ascent = QFontMetricsF(f.font).ascent();
  fonts_.push_back(std::move(f));
  return fonts_.back();
}

void QtCanvas::text(float x, float y, float points, bool bold, const std::string& text,
                    Color color) {
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  setPenMode(PenMode::Copy);
  // A point is 20 twips.
  const TextFont& f = fontFor(std::max(1, static_cast<int>(points * 20 / tppY_ + 0.5f)), bold);
  painter_.setFont(f.font);
  painter_.setPen(toQColor(color));
  // y is the top of the text, but drawText wants the baseline, so the ascent is added.
  painter_.drawText(QPointF(x / tppX_, y / tppY_ + f.ascent), QString::fromStdString(text));
}

void QtCanvas::circle(float cx, float cy, float radius, Color outline, Color fill,
                      FillStyle fillStyle) {
  painter_.setRenderHint(QPainter::Antialiasing, true);
  setPenMode(PenMode::Copy);
  painter_.setPen(QPen(toQColor(outline), 0));
  painter_.setBrush(brushFor(fill, fillStyle));
  // The radius is scaled separately on each axis, so unequal twip scales draw an ellipse.
  painter_.drawEllipse(QPointF(cx / tppX_, cy / tppY_), radius / tppX_, radius / tppY_);
}

// Without a cache, static drawing goes straight to this canvas. With one, it goes to the recorder;
// the record is emptied only on entry, so a second begin before an end keeps adding to the same
// record.
Canvas& QtCanvas::beginStaticLayer() {
  if (!cache_) return *this;
  if (!inStaticLayer_) cache_->recorder.record.clear();
  inStaticLayer_ = true;
  return cache_->recorder;
}

// True only if the recorded board covers the whole surface, the kept picture matches the image in
// size, format, line length and pixel ratio, the twip scales match, and the record equals what was
// drawn into the kept picture.
bool QtCanvas::cacheShows(const LayerRecord& board) const {
  const StaticLayerCache& c = *cache_;
  return board.coversSurface() && !c.picture.isNull() && c.picture.size() == image_.size() &&
         c.picture.format() == image_.format() &&
         c.picture.bytesPerLine() == image_.bytesPerLine() &&
         c.picture.devicePixelRatio() == image_.devicePixelRatio() && c.twipsPerPixelX == tppX_ &&
         c.twipsPerPixelY == tppY_ && board == c.drawn;
}

void QtCanvas::keepBoard(LayerRecord& board) {
  StaticLayerCache& c = *cache_;
  if (!board.coversSurface()) {
    // What it shows depends on what was there before: nothing to keep.
    c.drawn.clear();
    c.picture = QImage();
    return;
  }
  // Reuses the kept buffer with a byte copy when its layout matches; otherwise takes a fresh copy.
  if (c.picture.size() == image_.size() && c.picture.format() == image_.format() &&
      c.picture.bytesPerLine() == image_.bytesPerLine())
    std::memcpy(c.picture.bits(), image_.constBits(),
                static_cast<std::size_t>(image_.sizeInBytes()));
  else
    c.picture = image_.copy();
  c.picture.setDevicePixelRatio(image_.devicePixelRatio());
  c.twipsPerPixelX = tppX_;
  c.twipsPerPixelY = tppY_;
  c.background = background_;
  // The record becomes the kept one, and board is left holding the previous record, which
  // beginStaticLayer clears before the next recording.
  std::swap(c.drawn, board);
}

void QtCanvas::endStaticLayer() {
  if (!cache_ || !inStaticLayer_) return;
  inStaticLayer_ = false;
  LayerRecord& board = cache_->recorder.record;
  // The painter draws straight into the picture's pixels, so the kept board is copied in
  // the same way; a picture shared with a copy would be detached by bits(), away from the
  // painter, and is drawn instead.
  if (cacheShows(board) && image_.isDetached()) {
    std::memcpy(image_.bits(), cache_->picture.constBits(),
                static_cast<std::size_t>(image_.sizeInBytes()));
    // The background is restored too, because a later clear uses it.
    background_ = cache_->background;
    cache_->lastReused = true;
    return;
  }
  cache_->lastReused = false;
  // Otherwise the recorded calls are played onto this canvas, and the result is kept for next
  // time.
  board.replay(*this);
  keepBoard(board);
}

}  // namespace tarmaq
