// Every window inside the screen: a dialog taller or wider than the screen's available
// area (a small screen, or one shown at double scale) is made smaller, as far as its
// contents allow, and moved onto the screen with its title bar in reach. The tall dialogs
// keep their contents in scroll areas so that they can shrink.
#pragma once

#include <QObject>
#include <QRect>
#include <Qt>

class QScrollArea;
class QWidget;

namespace tarmaq {

// Where a window of this size (its minimum first) goes on an available area: made no
// larger than the area less room for a frame, and moved inside it.
QRect placeOnScreen(const QRect& window, const QSize& minimum, const QRect& available);

// The size of a window that may grow towards its size hint: as large as the hint where
// the available area has room for it and its frame, never smaller than it is.
QSize grownToHint(const QSize& now, const QSize& hint, const QRect& available);

// Fits a window that is about to be shown onto its screen.
void fitOnScreen(QWidget* window);

// Watches every dialog of the application and fits it when it is shown.
class ScreenFitter final : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A scroll area without a frame around `content`, which it shows whole where there is
// room and scrolls where there is not: up and down, or also sideways.
QScrollArea* scrollable(QWidget* content, Qt::Orientations directions = Qt::Vertical);

}  // namespace tarmaq
