// The replay bar under the board: the buttons that move through the race's record, play
// and pause at three speeds, a slider over the whole race, where the replay stands and,
// once the record cannot be followed, why. It draws the core's ReplayBar and reports
// what the player asks of it.
#pragma once

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace tarmaq {

struct ReplayBar;

class ReplayBarWidget final : public QFrame {
  Q_OBJECT
 public:
  explicit ReplayBarWidget(QWidget* parent = nullptr);
  void render(const ReplayBar& bar);

  QPushButton* button(const char* name) const;
  QSlider* slider() const { return slider_; }
  QComboBox* speed() const { return speed_; }
  QString whereText() const;
  QString stoppedText() const;

 Q_SIGNALS:
  void previousRound();
  void previousStep();
  void playToggled();
  void nextStep();
  void nextRound();
  void sought(int position);
  void speedChosen(int speed);
  void leave();

 private:
  QPushButton* addButton(const char* name, const QString& text, const QString& tip);

  QPushButton* back_ = nullptr;
  QPushButton* backRound_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* forward_ = nullptr;
  QPushButton* forwardRound_ = nullptr;
  QSlider* slider_ = nullptr;
  QComboBox* speed_ = nullptr;
  QLabel* where_ = nullptr;
  QLabel* stopped_ = nullptr;
  bool rendering_ = false;
};

}  // namespace tarmaq
