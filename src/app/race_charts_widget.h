// The "Race Charts" view beside the standings: the lap chart, the gaps to the leader or
// the wear points left, drawn by the core's chart drawing onto a picture the size of the
// view. The history behind them is read again only when the race has moved on.
#pragma once

#include <QWidget>
#include <memory>

class QComboBox;

namespace tarmaq {

struct Game;
struct RaceHistory;

class RaceChartsWidget final : public QWidget {
  Q_OBJECT
 public:
  enum Chart { LapChart = 0, GapChart = 1, WearChart = 2 };
  explicit RaceChartsWidget(QWidget* parent = nullptr);
  ~RaceChartsWidget() override;

  // The race to chart: read again when its record has grown or shrunk since last time.
  void render(const Game& game);
  void showChart(Chart chart);
  Chart chart() const;
  const RaceHistory* history() const { return history_.get(); }
  // The chart as it is drawn now.
  QImage picture() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QComboBox* choice_ = nullptr;
  std::unique_ptr<RaceHistory> history_;
  std::size_t steps_ = 0;
  double startDate_ = 0;
};

}  // namespace tarmaq
