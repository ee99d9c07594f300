#include "app/screen_fit.h"

#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "app/window_settings.h"

namespace tarmaq {

QRect placeOnScreen(const QRect& window, const QSize& minimum, const QRect& available) {
  const int w =
      std::max(minimum.width(), std::min(window.width(), available.width() - FrameReserveWidth));
  const int h = std::max(minimum.height(),
                         std::min(window.height(), available.height() - FrameReserveHeight));
  int x = std::min(window.x(), available.right() + 1 - w - FrameReserveWidth);
  int y = std::min(window.y(), available.bottom() + 1 - h - FrameReserveHeight);
  return QRect(std::max(x, available.x()), std::max(y, available.y()), w, h);
}

QSize grownToHint(const QSize& now, const QSize& hint, const QRect& available) {
  const QSize room(available.width() - FrameReserveWidth, available.height() - FrameReserveHeight);
  return now.expandedTo(hint.boundedTo(room));
}

void fitOnScreen(QWidget* window) {
  const QScreen* screen = window ? window->screen() : nullptr;
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // A window sized by itself is kept by Qt to two thirds of the screen, which at double
  // scale makes a dialog scroll with room to spare: it may grow to what it asks for.
  if (!window->testAttribute(Qt::WA_Resized)) {
    const QSize before = window->size();
    const QSize grown = grownToHint(before, window->sizeHint(), available);
    if (grown != before) {
      window->resize(grown);
      // Still centred where it was placed.
      if (!window->testAttribute(Qt::WA_Moved))
        window->move(window->pos() - QPoint((grown.width() - before.width()) / 2,
                                            (grown.height() - before.height()) / 2));
    }
  }
  const QRect now(window->pos(), window->size());
  const QRect placed = placeOnScreen(now, window->minimumSizeHint(), available);
  if (placed.size() != now.size()) window->resize(placed.size());
  // A window that fits where it is stays there: the window manager may place it.
  if (placed.topLeft() != now.topLeft() &&
      (now.height() > placed.height() || now.width() > placed.width() ||
       !available.contains(QRect(now.topLeft(), placed.size()))))
    window->move(placed.topLeft());
}

bool ScreenFitter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show)
    if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
      fitOnScreen(dialog);
  return false;
}

namespace {

// As large as its contents wherever they fit: a dialog keeps its own size on a screen
// large enough, and only a small screen makes it scroll.
class WholeScrollArea final : public QScrollArea {
 public:
  explicit WholeScrollArea(Qt::Orientations directions) : directions_(directions) {}
  QSize sizeHint() const override {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return content->sizeHint() + QSize(frame, frame);
  }
  // Never narrower than its contents (it scrolls up and down only), and as short as a
  // few lines.
  QSize minimumSizeHint() const override {
    const QWidget* content = widget();
    if (!content) return QScrollArea::minimumSizeHint();
    const int frame = 2 * frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int lines = 4 * fontMetrics().height() + frame;
    if (directions_ & Qt::Horizontal) return QSize(8 * fontMetrics().height() + frame, lines);
    return QSize(content->minimumSizeHint().width() + frame + bar, lines);
  }

 private:
  Qt::Orientations directions_;
};

}  // namespace

QScrollArea* scrollable(QWidget* content, Qt::Orientations directions) {
  auto* area = new WholeScrollArea(directions);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(content);
  area->setHorizontalScrollBarPolicy((directions & Qt::Horizontal) ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
  return area;
}

}  // namespace tarmaq
