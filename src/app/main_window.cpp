/*
 * Builds and drives the main window around the core Game. Commands from the panels, the track
 * view, the scroll bars and the information panel all go through run(). run() hands each command
 * to the core, passes the game to the computer players, redraws everything from the game's
 * controls and may start a move animation. render() copies the core's control state into the
 * widgets, using stale flags to rebuild standings, grid, title and recent games only when needed.
 * layoutArea() places the widgets from computeLayout's rectangles and tells the core the view size
 * in twips. Opening, saving, restoring settings and closing wrap the core's file functions with
 * replay, animation, recent-games and save prompts around them.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "app/driver_card_widget.h"
#include "app/game_log_grid.h"
#include "app/info_grids.h"
#include "app/info_panel.h"
#include "app/mail_worker.h"
#include "app/panels.h"
#include "app/pictures.h"
#include "app/qt_frontend.h"
#include "app/race_charts_widget.h"
#include "app/replay_bar_widget.h"
#include "app/track_view_widget.h"
#include "app/turn_banner_widget.h"
#include "app/window_layout.h"
#include "app/window_settings.h"
#include "gamefile/game_file_writer.h"
#include "gamefile/recent_games.h"
#include "log/game_log_rounds.h"
#include "mail/game_file_send.h"
#include "mail/mailer.h"
#include "model/options.h"
#include "model/standings.h"
#include "movement/driver_card.h"
#include "replay/opening_check.h"
#include "replay/replay_session.h"
#include "turn/game_file_open.h"
#include "turn/move_execution.h"
#include "turn/move_input.h"
#include "turn/move_stepping.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"
#include "view/navigation.h"

namespace tarmaq {

MainWindow::MainWindow(const ShellServices& services, QWidget* parent)
    : QMainWindow(parent), frontend_(std::make_unique<QtFrontend>(this)), services_(services) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Tarmaq"));
  setMinimumSize(MinimumWindowWidth, MinimumWindowHeight);
  resize(DefaultWindowWidth, DefaultWindowHeight);
  setWindowIcon(logIcon(27));

  game_.services.frontend = frontend_.get();
  game_.services.settings = services.settings;
  game_.services.folders = services.folders;
  game_.services.random = services.random;
  game_.services.followUps = &followUps_;
  game_.services.observer = &storedMoves_;
  game_.services.computers = &computers_;
  if (services.settings) game_.options = loadOptions(*services.settings);
  game_.speedFactor = game_.options.speedFactor();

  // The core's front end calls back into this window for redraws, timer events and die frames.
  frontend_->render = [this] { render(); };
  frontend_->track = &game_.track;
  frontend_->timerFired = [this](TimerId id) {
    // The mail-check timer goes to mailCheckTick outside run(), so it is not held back by the busy
    // check below.
    if (id == TimerId::MailCheck) return mailCheckTick();
    // While the network is busy the game stands still; the timer comes round again.
    if (mailer_ && mailer_->busy()) return;
    // timerRunning_ tells run() that this command came from a timer, so the "since last turn"
    // button stays up.
    timerRunning_ = true;
    run([id](Game& g) { fireTimer(g, id); });
    timerRunning_ = false;
  };
  frontend_->drawDieFrame = [this](int kind, int face) {
    diePanel_->show();
    diePanel_->showFrame(kind, face);
  };

  // The window before any game: the file entries that need a game are off, and only
  // the first two toolbar buttons are there.
  auto& c = game_.controls;
  for (std::string_view entry :
       {control::SaveGameMenu, control::SaveGameAsMenu, control::TrackInfoMenu})
    c.menu.setEnabled(entry, false);
  c.toolbar.setEnabled(control::SaveGameButton, false);
  c.toolbar.setEnabled(control::CheckMailButton, game_.options.enableEMail);
  c.gameToolbarButtonsVisible = false;
  c.logViewActive = false;

  // connectPanels uses the widgets made by buildArea, and the closing render needs every part
  // built.
  buildMenus();
  buildToolbar();
  buildArea();
  buildReplay();
  connectPanels();
  setupMail();
  if (services.settings) refreshRecentGames(game_);
  render();
}

MainWindow::~MainWindow() {
  // The core may still hold the front end through the game: detach before it goes.
  stopAllTimers(game_);
  game_.services.frontend = nullptr;
  game_.services.computers = nullptr;
}

void MainWindow::run(const std::function<void(Game&)>& command) {
  // While a moment of the race is shown, the live game waits aside for the replay to end.
  if (replay_) return;
  // A running animation is brought to its end before the game changes under it.
  finishMoveAnimation();
  // The offer to watch the last turns again stands until the player does something.
  if (!timerRunning_) sinceButton_->hide();
  // storedMoves_ is the core's observer: it collects the moves made by this command alone.
  storedMoves_.moves.clear();
  command(game_);
  // Computer players are handed the game after each command, before the redraw.
  computers_.handOver(game_);
  render();
  if (!storedMoves_.moves.empty() && game_.options.animateMoves) {
    // Only the last stored move is animated, and only with move animation on; the rest of the list
    // is dropped.
    auto [car, path] = std::move(storedMoves_.moves.back());
    storedMoves_.moves.clear();
    startMoveAnimation(car, std::move(path), 60);
  }
  noteTurnChange();
}

void MainWindow::buildArea() {
  area_ = new QWidget(this);
  setCentralWidget(area_);
  trackView_ = new TrackViewWidget(game_, area_);
  trackView_->setObjectName(QStringLiteral("DrawArea"));
  trackView_->setFocusPolicy(Qt::StrongFocus);
  // The track view asks for the panel's height when it needs it; a dragged resize comes back
  // through viewResizeDragged.
  trackView_->infoPanelHeight = [this] { return info_->height(); };
  trackView_->resizeRequested = [this](int viewHeight) { viewResizeDragged(viewHeight); };
  hScroll_ = new QScrollBar(Qt::Horizontal, area_);
  vScroll_ = new QScrollBar(Qt::Vertical, area_);
  for (QScrollBar* s : {hScroll_, vScroll_}) {
    // A starting range only; render replaces it with the view's own range each time.
    s->setRange(-5000, 5000);
    s->setFocusPolicy(Qt::NoFocus);
  }
  diePanel_ = new DiePanelWidget(area_);
  movePanel_ = new MovePanelWidget(area_);
  card_ = new DriverCardWidget(area_);
  info_ = new InfoPanel(area_);
  // The log grid reads the game's log through this pointer.
  info_->gameLog()->setLog(&game_.log);
  banner_ = new TurnBannerWidget(area_);
}

void MainWindow::connectPanels() {
  connect(diePanel_, &DiePanelWidget::rollRequested, this,
          [this] { run([](Game& g) { rollCommand(g, RollBy::Player); }); });
  connect(diePanel_, &DiePanelWidget::moveOnRequested, this, [this] { run(moveOnCommand); });
  connect(movePanel_, &MovePanelWidget::laneClicked, this,
          [this](int lane) { run([lane](Game& g) { moveButtonClick(g, lane); }); });
  connect(movePanel_, &MovePanelWidget::acceptClicked, this, [this] { run(acceptMoveCommand); });
  connect(movePanel_, &MovePanelWidget::stepBackClicked, this, [this] { run(stepBackCommand); });
  connect(movePanel_, &MovePanelWidget::resetClicked, this, [this] { run(resetMoveCommand); });
  connect(card_, &DriverCardWidget::brakeClicked, this,
          [this](int i) { run([i](Game& g) { brakePicClick(g, i); }); });
  trackView_->selectPressed = [this](float x, float y) {
    run([x, y](Game& g) { pointerPress(g, PointerButton::Left, x, y); });
  };
  trackView_->rightPressed = [this](float x, float y) {
    run([x, y](Game& g) { pointerPress(g, PointerButton::Right, x, y); });
  };
  connect(card_, &DriverCardWidget::gearClicked, this,
          [this](int gear) { run([gear](Game& g) { selectGear(g, gear); }); });
  connect(info_, &InfoPanel::viewChosen, this, [this](InfoPanel::View v) {
    // The choice of the log view is stored in the controls, so renderGrids keeps it; focus then
    // goes back to the track view.
    game_.controls.logViewActive = v == InfoPanel::GameLogView;
    render();
    trackView_->setFocus();
  });
  GameLogGrid* log = info_->gameLog();
  connect(log, &GameLogGrid::rowReleased, this,
          [this](int row) { run([row](Game& g) { toggleRound(g, row); }); });
  connect(log, &GameLogGrid::expandAll, this, [this] { run(expandAllRounds); });
  connect(log, &GameLogGrid::collapseAll, this, [this] { run(collapsePreviousRounds); });
  connect(log, &GameLogGrid::showSelectedPlayer, this, [this] { run(showLogForSelectedPlayer); });
  connect(info_->standings(), &StandingsGrid::rowClicked, this, [this](int row, int) {
    // A row with no car gives a negative index and is ignored; the same holds for grid cells
    // below.
    const int car = carAtStandingsRow(game_, row);
    if (car >= 0) run([car](Game& g) { showTurn(g, car); });
  });
  connect(info_->startingGrid(), &StartingGridGrid::cellClickedAt, this, [this](int row, int col) {
    const int car = carAtGridCell(game_, row, col);
    if (car >= 0) run([car](Game& g) { showTurn(g, car); });
  });
  for (QScrollBar* bar : {hScroll_, vScroll_}) {
    const bool horizontal = bar == hScroll_;
    // While the thumb is dragged the view follows quickly; the value counts when the
    // thumb is let go or the bar is clicked.
    connect(bar, &QScrollBar::sliderMoved, this, [this, horizontal](int v) {
      // Moves the view without run(), so dragging needs no full redraw of every panel.
      scrollValueChanging(game_.view, horizontal, v);
      trackView_->render();
    });
    connect(bar, &QScrollBar::valueChanged, this, [this, bar, horizontal](int v) {
      // render's setRange and setValue emit valueChanged; rendering_ keeps those from going back
      // into the core, and a drag commits only on release.
      if (rendering_ || bar->isSliderDown()) return;
      run([horizontal, v](Game& g) { scrollValueCommitted(g, horizontal, v, true); });
    });
    connect(bar, &QScrollBar::sliderReleased, this, [this, bar, horizontal] {
      const int v = bar->value();
      run([horizontal, v](Game& g) { scrollValueCommitted(g, horizontal, v, true); });
    });
  }
}

void MainWindow::render() {
  Controls& c = game_.controls;
  // Recent games are read from the settings again only when marked stale.
  if (c.recentGamesStale && services_.settings) refreshRecentGames(game_);
  renderCommands();
  renderMailCommands();
  renderRecentGames();
  renderReplayCommands();

  const bool shown = game_.view.visible;
  trackView_->setVisible(shown);
  const bool bars = shown && c.scrollBarsVisible && game_.options.scrollBars;
  hScroll_->setVisible(bars);
  vScroll_->setVisible(bars);
  // setRange may clamp the old value and emit valueChanged before setValue; the flag covers both
  // calls.
  rendering_ = true;
  hScroll_->setRange(game_.view.hScroll.min, game_.view.hScroll.max);
  vScroll_->setRange(game_.view.vScroll.min, game_.view.vScroll.max);
  hScroll_->setValue(game_.view.hScroll.value);
  vScroll_->setValue(game_.view.vScroll.value);
  rendering_ = false;

  diePanel_->render(c.diePanel);
  movePanel_->render(c.movePanel);
  card_->render(game_);
  info_->setVisible(c.gameInfoPanelVisible);
  info_->setStandingsCaption(QString::fromStdString(c.standingsCaption));
  renderGrids();

  // The title is rebuilt only while the view is shown; while hidden the flag stays set for later.
  if (c.windowTitleStale && game_.view.visible) {
    refreshWindowTitle(game_);
    c.windowTitleStale = false;
  }
  setWindowTitle(QString::fromStdString(c.windowTitle));
  layoutArea();
  // The die and move panels overlap the track view, so they are raised again after each layout.
  diePanel_->raise();
  movePanel_->raise();
  banner_->render(c.turnBanner);
  trackView_->render();
}

void MainWindow::renderGrids() {
  Controls& c = game_.controls;
  // The core may ask for the log view; switching away from it is left to the panel's buttons.
  if (c.logViewActive && info_->view() != InfoPanel::GameLogView)
    info_->showView(InfoPanel::GameLogView);
  info_->gameLog()->render();
  if (c.standingsStale && game_.view.visible) {
    // Before rebuilding, the core learns the table's width and, for column 6, the width the status
    // texts need; this runs only when stale and the view is shown.
    c.standings.tableWidth = info_->standings()->viewport()->width();
    c.standings.minimumWidths[6] = info_->standings()->statusColumnWidth();
    refreshStandingsColumns(game_);
    refreshStandings(game_);
    c.standingsStale = false;
  }
  info_->standings()->render(game_);
  // The charts are drawn only while they are the panel's shown view.
  if (info_->view() == InfoPanel::RaceChartsView && game_.view.visible)
    info_->raceCharts()->render(game_);
  if (c.startingGridStale) {
    // The starting grid is redrawn only when marked stale.
    info_->startingGrid()->render(game_);
    c.startingGridStale = false;
  }
}

LayoutInput MainWindow::layoutInput() const {
  LayoutInput in;
  in.area = area_->size();
  in.bandHeight = bandHeight_;
  in.scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // isVisibleTo rather than isVisible, so the answer holds while the window itself is not yet
  // shown.
  in.scrollBars = hScroll_->isVisibleTo(area_);
  in.cardWidth = card_->width();
  in.diePanel = diePanel_->sizeHint();
  in.movePanel = movePanel_->sizeHint();
  return in;
}

void MainWindow::layoutArea() {
  // A minimised window has no useful size; the layout waits until it comes back.
  if (isMinimized()) return;
  LayoutRects r = computeLayout(layoutInput());
  if (replayBar_ && replayBar_->isVisibleTo(area_)) {
    // The replay bar takes the bottom of the board.
    const int h = std::min(replayBar_->sizeHint().height(), std::max(0, r.view.height() / 2));
    // QRect::bottom is inclusive, so bottom()+1-h puts the bar's last row on the view's last row.
    replayBar_->setGeometry(r.view.left(), r.view.bottom() + 1 - h, r.view.width(), h);
    r.view.setHeight(r.view.height() - h);
    // The panels that stand at the foot of the board stand on the bar.
    for (QRect* panel : {&r.diePanel, &r.movePanel})
      if (panel->bottom() > r.view.bottom()) panel->translate(0, r.view.bottom() - panel->bottom());
    replayBar_->raise();
  }
  if (sinceButton_) {
    const QSize s = sinceButton_->sizeHint();
    sinceButton_->setGeometry(r.view.right() - s.width() - 8, r.view.top() + 8, s.width(),
                              s.height());
    if (sinceButton_->isVisibleTo(area_)) sinceButton_->raise();
  }
  trackView_->setGeometry(r.view);
  hScroll_->setGeometry(r.hScroll);
  vScroll_->setGeometry(r.vScroll);
  diePanel_->setGeometry(r.diePanel);
  movePanel_->setGeometry(r.movePanel);
  card_->setGeometry(r.card);
  info_->setGeometry(r.info);
  banner_->place(r.view);
  // Twips per pixel, 1440 per inch over the dots per inch: at 96 dpi this is 15, so a 640-pixel
  // view is 9600 wide for the core; max guards a zero dpi.
  const double tpp = 1440.0 / std::max(1, logicalDpiX());
  game_.view.width = static_cast<float>(r.view.width() * tpp);
  game_.view.height = static_cast<float>(r.view.height() * tpp);
}

void MainWindow::setBandHeight(int pixels) {
  bandHeight_ = pixels;
  layoutArea();
}

void MainWindow::viewResizeDragged(int viewHeight) {
  const LayoutInput in = layoutInput();
  // The dragged view height becomes a band height, from which the layout is rebuilt.
  bandHeight_ = bandHeightForViewHeight(in, viewHeight);
  layoutArea();
  game_.view.requestRedraw();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  layoutArea();
  if (game_.controls.gameInfoPanelVisible) {
    // The standings depend on the table's width, so a resize rebuilds them while the panel shows.
    game_.controls.standingsStale = true;
    renderGrids();
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  layoutArea();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Keeps the Full Screen entry's check in step with the window state, whatever changed it.
  if (event->type() == QEvent::WindowStateChange)
    if (QAction* full = menuAction("&Full Screen")) full->setChecked(isFullScreen());
}

bool MainWindow::openGame(const std::filesystem::path& path) {
  // The replay and the animation end first, so the file is opened into the live game.
  leaveReplay();
  finishMoveAnimation();
  const OpenResult result = gameFileOpen(game_, path);
  if (result == OpenResult::CriticalError) {
    // The game is as it was before the load: shutdown may still offer to save it.
    render();
    close();
    return false;
  }
  // Only a successful open is added to the recent games.
  if (result == OpenResult::Opened && services_.settings) {
    addRecentGame(*services_.settings, path.string());
    game_.controls.recentGamesStale = true;
  }
  // Set for every result other than a critical error.
  game_.controls.standingsStale = true;
  game_.controls.startingGridStale = true;
  game_.controls.windowTitleStale = true;
  // The game is checked against its record, its dice and the files here, and against
  // the copies of it opened here before; the player may go for the newest copy instead.
  bool newest = false;
  if (result == OpenResult::Opened) {
    const OpeningCheck check = checkOpenedGame(game_);
    render();
    // A true answer means the player chose the newest copy.
    newest = tellOpeningCheck(game_, check);
  }
  computers_.handOver(game_);
  render();
  if (newest) {
    // The load runs from the event loop after this open has returned, not inside it.
    QTimer::singleShot(0, this, [this] { loadGameCommand(); });
    return true;
  }
  if (result == OpenResult::Opened) {
    // No mover before round 1, shown as -1.
    lastMover_ = game_.currRound >= 1 ? game_.mover() : -1;
    offerSinceLastTurn();
  }
  return result == OpenResult::Opened;
}

bool MainWindow::saveGame(bool askName) {
  if (replay_) return false;
  finishMoveAnimation();
  std::string name = game_.gameFileName;
  // A game with no file name always asks for one; an empty answer, or no chooser at all, ends the
  // save with false.
  if (askName || name.empty()) {
    const QString chosen = chooseSaveFile ? chooseSaveFile() : QString();
    if (chosen.isEmpty()) return false;
    name = withGameFileExtension(chosen.toStdString());
  }
  std::string error;
  // On failure the game keeps its old file name and stays unsaved.
  if (!gameFileSave(game_, name, &error)) {
    frontend_->ask({"Save Game", "The game could not be saved:\n" + error, MessageIcon::Error,
                    MessageButtons::Ok});
    render();
    return false;
  }
  game_.gameFileName = name;
  game_.keepGameFile = false;  // saved by hand: the player's file is this game now
  if (services_.settings) addRecentGame(*services_.settings, name);
  game_.controls.recentGamesStale = true;
  game_.controls.windowTitleStale = true;
  render();
  return true;
}

bool MainWindow::openFromCommandLine(QString argument) {
  if (argument.isEmpty()) return false;
  // Surrounding quotes are dropped: "my race.tmq", quotes included, becomes my race.tmq.
  if (argument.startsWith('"')) argument = argument.mid(1, argument.size() - 2);
  // Only a game file is opened, and its extension is compared exactly.
  if (!argument.endsWith(QStringLiteral(".tmq"))) return false;
  game_.gameFileName = argument.toStdString();
  // The result of openGame is not passed on: any .tmq name returns true.
  openGame(argument.toStdString());
  return true;
}

void MainWindow::restoreSettings() {
  if (!services_.settings) return;
  QList<QRect> screens;
  // The primary screen's area comes first in the list, then the other screens'.
  if (QScreen* primary = QGuiApplication::primaryScreen()) screens << primary->availableGeometry();
  for (QScreen* s : QGuiApplication::screens())
    if (s != QGuiApplication::primaryScreen()) screens << s->availableGeometry();
  const double tpp = 1440.0 / std::max(1, logicalDpiX());
  const WindowSettings s = readWindowSettings(*services_.settings, screens, tpp);
  bandHeight_ = s.bandHeight;
  game_.view.mode = s.mode;
  game_.view.zoom = s.zoom;
  // The normal placement first, inside the screen, so that a maximised window comes
  // back from its maximised state to a place where it can be seen whole.
  resize(s.geometry.size());
  move(s.geometry.topLeft());
  if (s.maximised) setWindowState(Qt::WindowMaximized);
  render();
}

void MainWindow::storeSettings() {
  if (!services_.settings) return;
  WindowSettings s;
  s.maximised = isMaximized();
  s.geometry = QRect(pos(), size());
  s.bandHeight = bandHeight_;
  s.mode = game_.view.mode;
  s.zoom = game_.view.zoom;
  // The current twips per pixel are passed, as readWindowSettings received them.
  writeWindowSettings(*services_.settings, s, isMinimized(), 1440.0 / std::max(1, logicalDpiX()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A mail operation finishes (or is cancelled) before the window may go.
  if (mailer_ && mailer_->busy()) {
    event->ignore();
    return;
  }
  // The live game is the one to keep or send: the replay gives it back first.
  leaveReplay();
  finishMoveAnimation();
  // confirmUnsentTurn may refuse the close, which leaves the window open.
  if (!confirmUnsentTurn()) {
    event->ignore();
    return;
  }
  // Asked only when the Save entry is enabled and startDate is set.
  if (game_.controls.menu.get(control::SaveGameMenu).enabled && game_.startDate != 0) {
    const Answer a =
        frontend_->ask({"Save Current Game", "Save changes to the current game before exiting?",
                        MessageIcon::Question, MessageButtons::YesNoCancel});
    // Cancel takes an accidental close back. Yes means the player wants the game kept: a
    // cancelled or failed save keeps the window open rather than losing it.
    if (a == Answer::Cancel || (a == Answer::Yes && !saveGame(true))) {
      event->ignore();
      return;
    }
  }
  // Settings are stored and timers stopped only once the close is certain.
  storeSettings();
  stopAllTimers(game_);
  event->accept();
}

}  // namespace tarmaq
