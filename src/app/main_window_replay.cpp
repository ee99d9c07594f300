// The main window's replay: the bar under the board, the race shown as it stood at a
// moment of its record while the live game waits aside, "Show what happened since your
// last turn", the sliding of accepted moves and the race report.
#include <QFileDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

#include "app/board_picture.h"
#include "app/info_panel.h"
#include "app/main_window.h"
#include "app/qt_frontend.h"
#include "app/replay_bar_widget.h"
#include "app/track_view_widget.h"
#include "model/folders.h"
#include "replay/race_record.h"
#include "replay/replay_session.h"
#include "turn/turn_controller.h"

namespace tarmaq {

namespace {

constexpr int LiveSpaceMs = 60;

// The virtual keys the replay answers to.
constexpr int KeyEscape = 0x1B, KeySpace = 0x20, KeyPageUp = 0x21, KeyPageDown = 0x22,
              KeyEnd = 0x23, KeyHome = 0x24, KeyLeft = 0x25, KeyRight = 0x27;

}  // namespace

void MainWindow::StoredMoves::stepStored(const Game& game, const Step& step) {
  if (step.is(StepKind::Move) && !step.list.empty()) moves.emplace_back(game.currCar, step.list);
}

void MainWindow::buildReplay() {
  replayBar_ = new ReplayBarWidget(area_);
  replayTimer_ = new QTimer(this);
  replayTimer_->setSingleShot(true);
  connect(replayTimer_, &QTimer::timeout, this, [this] { replayTick(); });
  animationTimer_ = new QTimer(this);
  connect(animationTimer_, &QTimer::timeout, this, [this] { moveAnimationTick(); });

  auto step = [this](void (ReplaySession::*move)(), bool animate) {
    if (!replay_) return;
    replay_->pause();
    (replay_.get()->*move)();
    showReplayMoment(animate);
  };
  connect(replayBar_, &ReplayBarWidget::previousRound, this,
          [step] { step(&ReplaySession::previousRound, false); });
  connect(replayBar_, &ReplayBarWidget::previousStep, this,
          [step] { step(&ReplaySession::stepBack, false); });
  connect(replayBar_, &ReplayBarWidget::nextStep, this,
          [step] { step(&ReplaySession::stepForward, true); });
  connect(replayBar_, &ReplayBarWidget::nextRound, this,
          [step] { step(&ReplaySession::nextRound, false); });
  connect(replayBar_, &ReplayBarWidget::playToggled, this, [this] {
    if (!replay_) return;
    replay_->togglePlay();
    showReplayMoment(false);
  });
  connect(replayBar_, &ReplayBarWidget::sought, this, [this](int position) {
    if (!replay_) return;
    replay_->seek(static_cast<std::size_t>(position));
    showReplayMoment(false);
  });
  connect(replayBar_, &ReplayBarWidget::speedChosen, this, [this](int speed) {
    if (!replay_) return;
    replay_->setSpeed(static_cast<ReplaySpeed>(speed));
    showReplayMoment(false);
  });
  connect(replayBar_, &ReplayBarWidget::leave, this, [this] { leaveReplay(); });

  sinceButton_ = new QPushButton(QStringLiteral("Show what happened since your last turn"), area_);
  sinceButton_->setObjectName(QStringLiteral("SinceLastTurn"));
  sinceButton_->setFocusPolicy(Qt::NoFocus);
  sinceButton_->setStyleSheet(
      QStringLiteral("QPushButton{background:#ffffc0;border:2px solid #806000;padding:4px 10px;}"));
  sinceButton_->hide();
  connect(sinceButton_, &QPushButton::clicked, this, [this] {
    const auto from = sinceFrom_;
    sinceButton_->hide();
    if (!from) return;
    startReplay(*from, true);
    if (replay_) {
      replay_->play();
      showReplayMoment(false);
    }
  });
}

void MainWindow::startReplay(std::size_t from, bool sinceLastTurn) {
  if (replay_ || !game_.view.visible || game_.currRound < 0) return;
  finishMoveAnimation();
  // A result pause of the live game is let elapse first, as the move-on key would.
  run([](Game& g) { fireArmedResultTimer(g); });
  sinceButton_->hide();
  live_ = std::make_unique<Game>(game_);
  replay_ = std::make_unique<ReplaySession>(*live_, from, sinceLastTurn);
  replayBar_->show();
  showReplayMoment(false);
}

void MainWindow::leaveReplay() {
  if (!replay_) return;
  replayTimer_->stop();
  finishMoveAnimation();
  replay_.reset();
  // The live game comes back as it was, framed as the replay last framed the board.
  ViewState framing = game_.view;
  game_ = std::move(*live_);
  live_.reset();
  ViewState& v = game_.view;
  v.zoom = framing.zoom;
  v.offsetX = framing.offsetX;
  v.offsetY = framing.offsetY;
  v.hScroll = framing.hScroll;
  v.vScroll = framing.vScroll;
  v.requestRedraw();
  replayBar_->hide();
  game_.controls.standingsStale = true;
  game_.controls.startingGridStale = true;
  game_.controls.windowTitleStale = true;
  render();
}

void MainWindow::showReplayMoment(bool animate) {
  if (!replay_) return;
  finishMoveAnimation();
  const Game& shown = replay_->shown();
  // The moment as the replay made it, in the window's own framing and with its services;
  // no command reaches it.
  ViewState framing = game_.view;
  const Services services = game_.services;
  game_ = shown;
  game_.services = services;
  game_.services.observer = nullptr;
  ViewState& v = game_.view;
  v.zoom = framing.zoom;
  v.offsetX = framing.offsetX;
  v.offsetY = framing.offsetY;
  v.hScroll = framing.hScroll;
  v.vScroll = framing.vScroll;
  v.width = framing.width;
  v.height = framing.height;
  v.twipsPerPixelX = framing.twipsPerPixelX;
  v.twipsPerPixelY = framing.twipsPerPixelY;
  v.mode = framing.mode;
  v.hideCars = framing.hideCars;
  v.visible = true;
  v.blink = {};
  v.flash = {};
  v.requestRedraw();
  game_.timers = {};
  game_.controls.turnBanner.visible = false;
  game_.controls.standingsStale = true;
  game_.controls.startingGridStale = true;
  game_.controls.windowTitleStale = true;
  const ReplayBar& bar = replay_->bar();
  replayBar_->render(bar);
  render();

  int wait = replay_->stepMs();
  const Step* last = replay_->lastStep();
  if (last && last->is(StepKind::Move) && (animate || bar.playing)) {
    startMoveAnimation(game_.currCar, last->list, replay_->spaceMs());
    wait = std::max(wait, static_cast<int>(last->list.size()) * replay_->spaceMs() + 100);
  }
  if (bar.playing)
    replayTimer_->start(wait);
  else
    replayTimer_->stop();
}

void MainWindow::replayTick() {
  if (!replay_) return;
  replay_->tick();
  showReplayMoment(false);
}

void MainWindow::renderReplayCommands() {
  const bool on = replay_ != nullptr;
  if (QAction* a = menuAction("&Replay Race")) {
    a->setEnabled(on || (game_.view.visible && game_.startDate != 0));
    a->setChecked(on);
  }
  if (QAction* a = menuAction("Save Race &Report...")) a->setEnabled(game_.startDate != 0);
  if (!on) return;
  // While replaying only the replay, the report, the view of the window and the help
  // answer; the game's own commands wait for the live game.
  for (auto& [caption, action] : menuActions_) {
    const bool allowed = caption == "&Replay Race" || caption == "Save Race &Report..." ||
                         caption == "E&xit" || caption == "&Full Screen" ||
                         caption == "&How to Play" || caption == "&Keys and Mouse" ||
                         caption == "&About";
    if (!allowed) action->setEnabled(false);
  }
  for (QAction* a : recentActions_) a->setEnabled(false);
  for (auto& [key, action] : toolbarActions_) action->setEnabled(false);
}

bool MainWindow::replayKey(int virtualKey) {
  if (!replay_) return false;
  replay_->pause();
  switch (virtualKey) {
    case KeyEscape:
      leaveReplay();
      return true;
    case KeySpace:
      replay_->togglePlay();
      showReplayMoment(false);
      return true;
    case KeyLeft:
      replay_->stepBack();
      break;
    case KeyRight:
      replay_->stepForward();
      showReplayMoment(true);
      return true;
    case KeyPageUp:
      replay_->previousRound();
      break;
    case KeyPageDown:
      replay_->nextRound();
      break;
    case KeyHome:
      replay_->toStart();
      break;
    case KeyEnd:
      replay_->toEnd();
      break;
    default:
      break;
  }
  showReplayMoment(false);
  return true;
}

void MainWindow::offerSinceLastTurn() {
  sinceFrom_.reset();
  sinceButton_->hide();
  if (replay_ || !game_.view.visible || game_.currRound < 1) return;
  sinceFrom_ = lastTurnOf(game_, playersCars(game_));
  if (!sinceFrom_) return;
  sinceButton_->adjustSize();
  sinceButton_->show();
  sinceButton_->raise();
}

void MainWindow::noteTurnChange() {
  // A hot-seat table: the next player to sit down may watch what the others did.
  const int mover = game_.currRound >= 1 ? game_.mover() : -1;
  if (mover == lastMover_) return;
  lastMover_ = mover;
  if (game_.gameType == 0 && mover >= 0 && game_.currentStepWaits())
    offerSinceLastTurn();
  else if (game_.gameType == 0)
    sinceButton_->hide();
}

// --- The sliding of a move ---

void MainWindow::startMoveAnimation(int car, std::vector<int> path, int spaceMs) {
  if (!game_.car(car) || path.size() < 2 || spaceMs <= 0 || !game_.view.visible) return;
  animation_.car = car;
  animation_.path = std::move(path);
  animation_.next = 1;
  // The car is drawn on the first space of its path, and steps on from there; the game
  // has it where the move ended all along.
  trackView_->carShownAt = {car, animation_.path.front()};
  game_.view.requestRedraw();
  trackView_->render();
  animationTimer_->start(spaceMs);
}

void MainWindow::moveAnimationTick() {
  if (animation_.car < 0) return animationTimer_->stop();
  if (animation_.next >= animation_.path.size()) return finishMoveAnimation();
  trackView_->carShownAt = {animation_.car, animation_.path[animation_.next++]};
  game_.view.requestRedraw();
  trackView_->render();
}

bool MainWindow::animatingMove() const { return animation_.car >= 0; }

void MainWindow::finishMoveAnimation() {
  animationTimer_->stop();
  if (animation_.car < 0) return;
  animation_ = {};
  trackView_->carShownAt = {};
  game_.view.requestRedraw();
  trackView_->render();
}

// --- The race report ---

bool MainWindow::saveRaceReport() {
  QString name = chooseReportFile ? chooseReportFile() : QString();
  if (name.isEmpty()) return false;
  if (!name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) &&
      !name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive))
    name += QStringLiteral(".html");
  // The report is of the whole race as it stands, also while a moment of it is shown.
  const std::string page = raceReportPage(live_ ? *live_ : game_);
  QSaveFile out(name);
  const bool ok = out.open(QIODevice::WriteOnly) &&
                  out.write(page.data(), static_cast<qint64>(page.size())) ==
                      static_cast<qint64>(page.size()) &&
                  out.commit();
  if (!ok)
    frontend_->ask({"Save Race Report",
                    "The race report could not be saved:\n" + out.errorString().toStdString(),
                    MessageIcon::Error, MessageButtons::Ok});
  render();
  return ok;
}

}  // namespace tarmaq
