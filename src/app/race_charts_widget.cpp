#include "app/race_charts_widget.h"

#include <QComboBox>
#include <QPainter>

#include "app/qt_canvas.h"
#include "engine/game_state.h"
#include "replay/race_history.h"
#include "view/race_charts.h"

namespace tarmaq {

RaceChartsWidget::RaceChartsWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RaceCharts"));
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("RaceChartChoice"));
  choice_->setFocusPolicy(Qt::NoFocus);
  choice_->addItems({QStringLiteral("Lap Chart"), QStringLiteral("Gaps to the Leader"),
                     QStringLiteral("Wear Points Left")});
  choice_->move(4, 2);
  choice_->adjustSize();
  connect(choice_, &QComboBox::currentIndexChanged, this, [this] { update(); });
}

RaceChartsWidget::~RaceChartsWidget() = default;

void RaceChartsWidget::showChart(Chart chart) { choice_->setCurrentIndex(chart); }

RaceChartsWidget::Chart RaceChartsWidget::chart() const {
  return static_cast<Chart>(choice_->currentIndex());
}

void RaceChartsWidget::render(const Game& game) {
  std::size_t steps = 0;
  for (const auto& round : game.gameLogArray) steps += round.size();
  if (history_ && steps == steps_ && game.startDate == startDate_) return;
  steps_ = steps;
  startDate_ = game.startDate;
  ReplayOptions options;
  options.options = game.options;
  history_ = std::make_unique<RaceHistory>(raceHistory(game, options));
  update();
}

QImage RaceChartsWidget::picture() const {
  const int top = choice_->geometry().bottom() + 2;
  QImage image(std::max(1, width()), std::max(1, height() - top), QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!history_) return image;
  const float tpp = 15;
  QtCanvas canvas(image, tpp, tpp);
  const ChartArea area{0, 0, static_cast<float>(image.width()) * tpp,
                       static_cast<float>(image.height()) * tpp};
  switch (chart()) {
    case LapChart:
      drawLapChart(history_->charts, canvas, area);
      break;
    case GapChart:
      drawGapChart(history_->charts, canvas, area);
      break;
    case WearChart:
      drawWearChart(history_->charts, canvas, area);
      break;
  }
  return image;
}

void RaceChartsWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(0, choice_->geometry().bottom() + 2, picture());
}

}  // namespace tarmaq
