/*
 * Draws the track view into an off-screen image at the screen's own pixels and paints that image
 * on each paint event. Mouse and wheel positions are turned from pixels into twips and passed to
 * the view's pointer functions. Every input ends in afterInput, which updates the cursor and
 * renders if the view asked for a redraw. Requests back to the owner, such as a right press, a
 * finished select click or a new height, go through callbacks that are called only when set.
 */
#include "app/track_view_widget.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/pictures.h"
#include "app/qt_canvas.h"
#include "model/game_state.h"
#include "view/navigation.h"
#include "view/pointer.h"
#include "view/refresh_view.h"

namespace tarmaq {

TrackViewWidget::TrackViewWidget(Game& game, QWidget* parent) : QWidget(parent), game_(game) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // There are 1440 twips to an inch, so a 96-dpi screen gives 15 twips per pixel.
  game_.view.twipsPerPixelX = 1440.0f / static_cast<float>(logicalDpiX());
  game_.view.twipsPerPixelY = 1440.0f / static_cast<float>(logicalDpiY());
  updateCursor();
}

float TrackViewWidget::twipsX(double px) const {
  return static_cast<float>(px) * game_.view.twipsPerPixelX;
}
float TrackViewWidget::twipsY(double px) const {
  return static_cast<float>(px) * game_.view.twipsPerPixelY;
}

void TrackViewWidget::render() {
  ViewState& v = game_.view;
  // The picture has the screen's own pixels, so the track stays sharp on a high-density
  // screen; the canvas draws on it in logical pixels.
  const qreal ratio = devicePixelRatioF();
  // For example, an 800x600 widget at ratio 2 gets a 1600x1200 image.
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // A zero-sized widget keeps its old image. A new image asks for a full repaint unless a quick
  // one is already pending.
  if ((picture_.size() != pixels || picture_.devicePixelRatio() != ratio) && width() > 0 &&
      height() > 0) {
    picture_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(ratio);
    // Any part left undrawn shows the track's background.
    picture_.fill(toQColor(game_.track.backColor));
    if (!v.quickRedrawRequested) v.requestRepaint();
  }
  if (picture_.isNull() || (!v.redrawRequested && !v.quickRedrawRequested)) return;
  QElapsedTimer clock;
  clock.start();
  bool full = false;
  {
    QtCanvas canvas(picture_, v.twipsPerPixelX, v.twipsPerPixelY, &boardCache_);
    // Only an index that game_.car accepts moves a car.
    Car* shown =
        game_.car(carShownAt.car) ? &game_.cars[static_cast<std::size_t>(carShownAt.car)] : nullptr;
    // Only for the time of the drawing: nothing else sees the car elsewhere.
    const int location = shown ? shown->location : 0;
    if (shown) shown->location = carShownAt.location;
    full = renderRequested(game_, canvas);
    // The car's location is restored right after the drawing.
    if (shown) shown->location = location;
  }
  // Only a full frame is timed. The time includes closing the canvas.
  if (full) v.lastFullFrameMs = static_cast<float>(clock.nsecsElapsed()) / 1.0e6f;
  update();
}

void TrackViewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A hidden view, or one never sized, shows only the background colour.
  if (!game_.view.visible || picture_.isNull()) {
    painter.fillRect(rect(), toQColor(game_.track.backColor));
    return;
  }
  painter.drawImage(0, 0, picture_);
}

void TrackViewWidget::resizeEvent(QResizeEvent*) {
  // The model learns the new size in twips, and afterInput then renders into an image of that
  // size.
  viewResized(game_, twipsX(width()), twipsY(height()));
  afterInput();
}

void TrackViewWidget::mousePressEvent(QMouseEvent* event) {
  const float x = twipsX(event->position().x()), y = twipsY(event->position().y());
  if (event->button() == Qt::LeftButton) {
    // A click in "Select" mode is carried out when the button is let go without a drag.
    pointerPressed(game_, x, y);
  } else if (event->button() == Qt::MiddleButton) {
    pointerPressed(game_, x, y, PointerButtons::Middle);
  } else if (event->button() == Qt::RightButton && rightPressed) {
    rightPressed(x, y);
  }
  afterInput();
}

void TrackViewWidget::mouseMoveEvent(QMouseEvent* event) {
  const Qt::MouseButtons b = event->buttons();
  // Left takes precedence over middle, and any other combination counts as Other.
  const PointerButtons buttons = b & Qt::LeftButton     ? PointerButtons::Left
                                 : b & Qt::MiddleButton ? PointerButtons::Middle
                                 : b == Qt::NoButton    ? PointerButtons::None
                                                        : PointerButtons::Other;
  pointerMoved(game_, buttons, twipsX(event->position().x()), twipsY(event->position().y()),
               static_cast<float>(infoPanelHeight()));
  ViewState& v = game_.view;
  // For example, 1500 twips at 15 twips per pixel asks for 100 pixels. The request is reset to -1
  // so it is passed on once.
  if (v.requestedHeight >= 0) {
    const int px = static_cast<int>(v.requestedHeight / v.twipsPerPixelY);
    v.requestedHeight = -1;
    if (resizeRequested) resizeRequested(px);
  }
  afterInput();
}

void TrackViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
    const bool click = pointerReleased(game_);
    // Only a left release that the pointer code counts as a click selects, at the view's anchor.
    if (click && event->button() == Qt::LeftButton && selectPressed)
      selectPressed(game_.view.anchorX, game_.view.anchorY);
  }
  afterInput();
}

void TrackViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    doubleClicked(game_, twipsX(event->position().x()), twipsY(event->position().y()));
  afterInput();
}

void TrackViewWidget::wheelEvent(QWheelEvent* event) {
  // A wheel notch is 120 units, so smaller deltas truncate to 0 and do not zoom. The event is
  // still accepted so it does not reach the parent.
  const int steps = event->angleDelta().y() / 120;
  if (steps != 0 && game_.view.visible) {
    const float x = twipsX(event->position().x()), y = twipsY(event->position().y());
    zoomAbout(game_.view, x, y, steps > 0 ? ZoomStep : -ZoomStep);
  }
  event->accept();
  afterInput();
}

void TrackViewWidget::afterInput() {
  updateCursor();
  render();
}

void TrackViewWidget::updateCursor() {
  ViewCursorPicture picture = ViewCursorPicture::Select;
  switch (game_.view.cursor) {
    case ViewCursor::ZoomView:
      picture = ViewCursorPicture::ZoomView;
      break;
    case ViewCursor::TranslateView:
      picture = ViewCursorPicture::TranslateView;
      break;
    case ViewCursor::Resize:
      picture = ViewCursorPicture::Resize;
      break;
    case ViewCursor::Arrow:
      break;
  }
  const qreal ratio = devicePixelRatioF();
  // The cursor is set again only when its picture or the pixel ratio changes.
  if (picture == shownCursor_ && ratio == shownCursorRatio_) return;
  shownCursor_ = picture;
  shownCursorRatio_ = ratio;
  setCursor(viewCursor(picture, ratio));
}

}  // namespace tarmaq
