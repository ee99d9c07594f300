#include "app/turn_banner_widget.h"

#include <QPainter>
#include <algorithm>

#include "model/controls.h"
#include "model/track_geometry.h"
#include "view/car_drawing.h"

namespace tarmaq {

namespace {

QColor fromBgr(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

constexpr int Border = 8;

}  // namespace

TurnBannerWidget::TurnBannerWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TurnBanner"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void TurnBannerWidget::render(const TurnBanner& banner) {
  driver_ = QString::fromStdString(banner.driverName);
  team_ = QString::fromStdString(banner.teamName);
  fill_ = fromBgr(banner.driverColor);
  border_ = fromBgr(banner.teamColor);
  text_ = banner.textWhite ? Qt::white : Qt::black;
  number_ = QString::number(raceNumber(banner.car));
  numberText_ = colorShade(banner.teamColor) == Shade::Dark ? Qt::white : Qt::black;
  setVisible(banner.visible);
  if (banner.visible) {
    raise();
    update();
  }
}

void TurnBannerWidget::place(const QRect& board) {
  const int w = std::clamp(board.width() * 3 / 5, std::min(board.width(), 260), 620);
  const int h = std::clamp(board.height() / 4, std::min(board.height(), 90), 150);
  // In the board's upper part: the active car is centred below it, in sight.
  const int top = board.top() + std::max(4, (board.height() / 2 - h) / 2 - h / 4);
  setGeometry(QRect(board.center().x() - w / 2, top, w, h));
}

void TurnBannerWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
  // The team's colour as a thick frame, with a thin dark line outside and inside so that
  // a light colour on a light board still has an edge.
  p.setPen(QPen(QColor(0, 0, 0, 160), 2));
  p.setBrush(border_);
  p.drawRoundedRect(outer, 14, 14);
  const QRectF inner = outer.adjusted(Border, Border, -Border, -Border);
  p.setBrush(fill_);
  p.drawRoundedRect(inner, 9, 9);

  QFont driverFont = font();
  driverFont.setBold(true);
  driverFont.setPixelSize(std::max(14, static_cast<int>(inner.height() * 0.36)));
  QFont teamFont = font();
  teamFont.setPixelSize(std::max(11, static_cast<int>(inner.height() * 0.2)));
  // The race number in the car's colours at the left, as on the car and the card.
  const qreal badge = std::min(inner.height() * 0.62, 64.0);
  const QRectF disc(inner.left() + 12, inner.center().y() - badge / 2, badge, badge);
  p.setPen(QPen(fill_.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black), 2));
  p.setBrush(border_);
  p.drawEllipse(disc);
  QFont numberFont = font();
  numberFont.setBold(true);
  numberFont.setPixelSize(std::max(10, static_cast<int>(badge * 0.5)));
  p.setFont(numberFont);
  p.setPen(numberText_);
  p.drawText(disc, Qt::AlignCenter, number_);
  const QRectF textArea = inner.adjusted(24 + badge, 4, -10 - badge / 2, -4);
  // Shrink the driver's name until it fits the banner's width.
  while (driverFont.pixelSize() > 12 &&
         QFontMetrics(driverFont).horizontalAdvance(driver_) > textArea.width())
    driverFont.setPixelSize(driverFont.pixelSize() - 1);
  const qreal driverHeight = textArea.height() * 0.62;
  p.setPen(text_);
  p.setFont(driverFont);
  p.drawText(QRectF(textArea.left(), textArea.top(), textArea.width(), driverHeight),
             Qt::AlignHCenter | Qt::AlignBottom, driver_);
  p.setFont(teamFont);
  p.drawText(
      QRectF(textArea.left(), textArea.top() + driverHeight, textArea.width(),
             textArea.height() - driverHeight),
      Qt::AlignHCenter | Qt::AlignTop,
      QFontMetrics(teamFont).elidedText(team_, Qt::ElideRight, static_cast<int>(textArea.width())));
}

}  // namespace tarmaq
