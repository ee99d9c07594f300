// The "Race Charts" view beside the standings: the lap chart, the gaps to the leader or
// the wear points left, drawn by the core's chart drawing onto a picture the size of the
// view. The history behind them is read again only when the race has moved on. The view
// beside the standings is small for twenty lines; "Larger..." shows the same charts in a
// window of their own that the player can size, and that follows the race as the view
// does.
#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QDialog;
class QPushButton;

namespace tarmaq {

struct Game;
struct RaceHistory;

class RaceChartsWidget final : public QWidget {
  Q_OBJECT
 public:
  enum Chart { LapChart = 0, GapChart = 1, WearChart = 2 };
  // `withLarger`: the view offers the larger window of its charts.
  explicit RaceChartsWidget(QWidget* parent = nullptr, bool withLarger = true);
  ~RaceChartsWidget() override;

  // The race to chart: read again when its record has grown or shrunk since last time.
  void render(const Game& game);
  void showChart(Chart chart);
  Chart chart() const;
  const RaceHistory* history() const { return history_.get(); }
  // The chart as it is drawn now.
  QImage picture() const;
  // The larger window ("Larger..."), shown at once; made on first use.
  RaceChartsWidget* showLarger();
  RaceChartsWidget* larger() const { return largerCharts_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setHistory(const RaceHistory& history);

  QComboBox* choice_ = nullptr;
  QPushButton* largerButton_ = nullptr;
  QDialog* largerWindow_ = nullptr;
  RaceChartsWidget* largerCharts_ = nullptr;
  std::unique_ptr<RaceHistory> history_;
  std::size_t steps_ = 0;
  double startDate_ = 0;
};

}  // namespace tarmaq
