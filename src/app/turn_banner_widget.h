// The turn banner over the board: the driver whose turn it is now and the team, large,
// in the driver's colours with a border in the team's, and the car's race number. It lets every click through to
// the board.
#pragma once

#include <QWidget>

namespace tarmaq {

struct TurnBanner;

class TurnBannerWidget final : public QWidget {
  Q_OBJECT
 public:
  explicit TurnBannerWidget(QWidget* parent = nullptr);
  void render(const TurnBanner& banner);
  // Over the upper part of `board`, in the parent's coordinates.
  void place(const QRect& board);

  QString driverText() const { return driver_; }
  QString teamText() const { return team_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString driver_;
  QString team_;
  QString number_;
  QColor numberText_;
  QColor fill_;
  QColor border_;
  QColor text_;
};

}  // namespace tarmaq
