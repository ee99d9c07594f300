/*
 * Shows one of three race charts below a chart choice. `render` rebuilds the race history only
 * when the game log's step count or start date changed. `paintEvent` draws `picture()`, a fresh
 * image painted by the chart drawing through a QtCanvas. "Larger..." opens a dialog holding a
 * second RaceChartsWidget without its own button. It is given a copy of the history on each
 * rebuild and whenever it is shown.
 */
#include "app/race_charts_widget.h"

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/qt_canvas.h"
#include "model/game_state.h"
#include "replay/race_history.h"
#include "view/race_charts.h"

namespace tarmaq {

RaceChartsWidget::RaceChartsWidget(QWidget* parent, bool withLarger) : QWidget(parent) {
  setObjectName(QStringLiteral("RaceCharts"));
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("RaceChartChoice"));
  choice_->setFocusPolicy(Qt::NoFocus);
  // The items are in the order of the Chart values 0 to 2, since `chart()` casts the current index
  // straight to Chart.
  choice_->addItems({QStringLiteral("Lap Chart"), QStringLiteral("Gaps to the Leader"),
                     QStringLiteral("Wear Points Left")});
  choice_->move(4, 2);
  choice_->adjustSize();
  connect(choice_, &QComboBox::currentIndexChanged, this, [this] { update(); });
  // The widget inside the larger window is made with `withLarger` false, so it stops here and
  // `largerButton_` stays null.
  if (!withLarger) return;
  largerButton_ = new QPushButton(QStringLiteral("Larger..."), this);
  largerButton_->setObjectName(QStringLiteral("RaceChartsLarger"));
  largerButton_->setFocusPolicy(Qt::NoFocus);
  largerButton_->adjustSize();
  // The button sits 6 px right of the chart choice, with the same height.
  largerButton_->move(choice_->geometry().right() + 6, 2);
  largerButton_->resize(largerButton_->width(), choice_->height());
  connect(largerButton_, &QPushButton::clicked, this, [this] { showLarger(); });
}

RaceChartsWidget* RaceChartsWidget::showLarger() {
  // Made once and parented to the top-level window. Later calls reuse it, so its size stays as the
  // player left it.
  if (!largerWindow_) {
    largerWindow_ = new QDialog(window());
    largerWindow_->setObjectName(QStringLiteral("RaceChartsWindow"));
    largerWindow_->setWindowTitle(QStringLiteral("Race Charts"));
    largerWindow_->setSizeGripEnabled(true);
    largerCharts_ = new RaceChartsWidget(largerWindow_, false);
    auto* layout = new QVBoxLayout(largerWindow_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(largerCharts_);
    // Large enough for twenty lines and their numbers, never larger than the screen.
    QSize size(960, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      size = size.boundedTo(screen->availableSize() * 9 / 10);
    largerWindow_->resize(size);
  }
  // The larger window is given the current history and chart each time it is shown.
  if (history_) largerCharts_->setHistory(*history_);
  largerCharts_->showChart(chart());
  largerWindow_->show();
  largerWindow_->raise();
  return largerCharts_;
}

void RaceChartsWidget::setHistory(const RaceHistory& history) {
  // A copy: each widget owns its history, so rebuilding one leaves the other untouched.
  history_ = std::make_unique<RaceHistory>(history);
  update();
}

RaceChartsWidget::~RaceChartsWidget() = default;

void RaceChartsWidget::showChart(Chart chart) { choice_->setCurrentIndex(chart); }

RaceChartsWidget::Chart RaceChartsWidget::chart() const {
  return static_cast<Chart>(choice_->currentIndex());
}

void RaceChartsWidget::render(const Game& game) {
  std::size_t steps = 0;
  // The step count sums the entries of every round. Three rounds of 20 give 60; one more move
  // makes 61 and forces a rebuild. Another game with the same count but a different start date
  // rebuilds too.
  for (const auto& round : game.gameLogArray) steps += round.size();
  if (history_ && steps == steps_ && game.startDate == startDate_) return;
  steps_ = steps;
  startDate_ = game.startDate;
  ReplayOptions options;
  options.options = game.options;
  history_ = std::make_unique<RaceHistory>(raceHistory(game, options));
  update();
  if (largerCharts_) largerCharts_->setHistory(*history_);
}

QImage RaceChartsWidget::picture() const {
  // The picture starts 2 px below the chart choice, the same offset `paintEvent` draws it at.
  const int top = choice_->geometry().bottom() + 2;
  // At least 1×1, so a widget too short for the chart choice still gets a valid image.
  QImage image(std::max(1, width()), std::max(1, height() - top), QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!history_) return image;
  // 15 twips per pixel, 1440/96. A 400-px-wide picture gives an area 6000 twips wide.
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
  // The picture is painted again on every paint event from the kept history.
  painter.drawImage(0, choice_->geometry().bottom() + 2, picture());
}

}  // namespace tarmaq
