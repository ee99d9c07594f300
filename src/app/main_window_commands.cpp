// The main window's menus, toolbar and keys: each entry forwards to a core command or
// opens the dialog that belongs to it.
#include <QActionGroup>
#include <QFileDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include "app/aux_windows.h"
#include "app/driver_comment_dialog.h"
#include "app/help_window.h"
#include "app/info_panel.h"
#include "app/main_window.h"
#include "app/new_game_flow.h"
#include "app/options_dialog.h"
#include "app/pictures.h"
#include "app/qt_frontend.h"
#include "app/track_view_widget.h"
#include "app/virtual_keys.h"
#include "gamefile/game_file_writer.h"
#include "log/driver_comment.h"
#include "model/folders.h"
#include "track/track_info.h"
#include "turn/move_input.h"
#include "turn/rolls.h"
#include "view/navigation.h"

namespace tarmaq {

namespace {

// Push is a plain button, Check toggles on its own, Group is checkable and joins the exclusive
// pointer-mode group, and Separator is a divider that runs no command.
enum class Style { Push, Check, Group, Separator };

// The key names the action in toolbarActions_, its icon as "toolbar_" plus the key, and the branch
// taken in toolbarCommand; the description is both the button text and the status-bar tip.
struct ToolbarButton {
  const char* key;
  const char* description;
  const char* tooltip;
  Style style;
};

// The order here is the toolbar's order and the order of toolbarOrder_. renderCommands treats the
// first two entries as always shown and the rest as game buttons. Separators get keys too, so the
// control flags can show or hide them like any button.
const ToolbarButton Buttons[] = {
    {"NewGame", "New Game", "Start a New Game", Style::Push},
    {"LoadGame", "Load Game", "Load a Game from disk", Style::Push},
    {"SaveGame", "Save Game", "Save the current Game to disk", Style::Push},
    {"GameRules", "GameRules", "Display the selected rules for the current game", Style::Push},
    {"TrackInfo", "Track Info", "View information about the circuit", Style::Push},
    {"Separator", "", "", Style::Separator},
    {"RefreshView", "Refresh View", "Refresh the view", Style::Push},
    {"CenterView", "Center View", "Center the track in the view", Style::Push},
    {"CenterCar", "Center Car", "Center the current car in the view", Style::Push},
    {"HideCars", "Hide Cars", "Hide the cars on the track", Style::Check},
    {"Select", "Select", "Select a car, space or corner", Style::Group},
    {"ZoomView", "Zoom View", "Zoom the view in and out", Style::Group},
    {"TranslateView", "Translate View", "Drag the view window", Style::Group},
    {"DriverComment", "Add a driver comment", "Add a driver comment to the Game Log", Style::Push},
    {"MailSeparator", "", "", Style::Separator},
    {"SendMail", "Send Mail", "Send the game to the current player via e-E-Mail", Style::Push},
    {"CheckMail", "Check Mail", "Check the Inbox to see if a game has been received", Style::Push},
    {"Options", "Options", "Modify the program options", Style::Push},
};

// "All Files" comes first, but the dialogs below preselect "Game Files" through their `selected`
// argument.
const QString GameFileFilter = QStringLiteral("All Files (*.*);;Game Files (*.tmq)");

}  // namespace

// Each caption, ampersand included, is the key in menuActions_, the lookup for the shortcut and
// the name renderCommands passes to the menu control flags, so all three must spell it the same.
void MainWindow::buildMenus() {
  auto add = [this](QMenu* menu, const char* caption, std::function<void()> action) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    connect(a, &QAction::triggered, this, std::move(action));
    // The keys of the menu entries come from the same table as the help's list of keys.
    if (const MenuShortcut* key = findMenuShortcut(caption))
      a->setShortcut(QKeySequence(QString::fromLatin1(key->keys)));
    // A repeated caption would replace the earlier action here, leaving that earlier one outside
    // renderCommands.
    menuActions_[caption] = a;
    return a;
  };
  QMenu* gameMenu = menuBar()->addMenu(QStringLiteral("&Game"));
  add(gameMenu, "&New Game", [this] { toolbarCommand("NewGame"); });
  add(gameMenu, "&Load Game", [this] { loadGameCommand(); });
  add(gameMenu, "&Save Game", [this] { saveGame(false); });
  add(gameMenu, "Save Game &As", [this] { saveGame(true); });
  gameMenu->addSeparator();
  add(gameMenu, "&Track Info", [this] { showTrackInfo(); });
  // The same checkable entry both starts and leaves the replay, choosing by whether a replay
  // session exists at the time of the click.
  QAction* replay =
      add(gameMenu, "&Replay Race", [this] { replaying() ? leaveReplay() : startReplay(); });
  replay->setCheckable(true);
  add(gameMenu, "Save Race &Report...", [this] { saveRaceReport(); });
  gameMenu->addSeparator();
  // Five fixed slots for recent games, hidden until renderRecentGames fills them. Each slot reads
  // the list again when clicked, so a slot whose entry has since gone does nothing.
  for (int i = 0; i < 5; ++i) {
    QAction* a = gameMenu->addAction(QString());
    a->setVisible(false);
    connect(a, &QAction::triggered, this, [this, i] {
      const auto& entries = game_.controls.recentGameEntries;
      if (i < static_cast<int>(entries.size()))
        openRecentGame(entries[static_cast<std::size_t>(i)]);
    });
    recentActions_.push_back(a);
  }
  recentSeparator_ = gameMenu->addSeparator();
  recentSeparator_->setVisible(false);
  add(gameMenu, "E&xit", [this] { close(); });
  QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
  QAction* fullScreen =
      add(tools, "&Full Screen", [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
  fullScreen->setCheckable(true);
  tools->addSeparator();
  add(tools, "&Options", [this] { toolbarCommand("Options"); });
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  add(help, "&How to Play", [this] { showHelp(HelpPage::Contents); });
  add(help, "&Keys and Mouse", [this] { showHelp(HelpPage::KeysAndMouse); });
  help->addSeparator();
  add(help, "&About", [this] {
    AboutBox box(this);
    box.exec();
  });

  // Without a folders service the directory is empty and the dialog picks its own starting place.
  chooseOpenFile = [this] {
    QString selected = QStringLiteral("Game Files (*.tmq)");
    const QString dir =
        services_.folders ? QString::fromStdString(services_.folders->games().string()) : QString();
    return QFileDialog::getOpenFileName(this, QStringLiteral("Load Game"), dir, GameFileFilter,
                                        &selected);
  };
  chooseReportFile = [this] {
    const QString dir =
        services_.folders ? QString::fromStdString(services_.folders->games().string()) : QString();
    return QFileDialog::getSaveFileName(this, QStringLiteral("Save Race Report"), dir,
                                        QStringLiteral("Web Pages (*.html);;All Files (*.*)"));
  };
  // Starts at the current game's file name, or at the games folder when the game has no name yet.
  chooseSaveFile = [this] {
    QString selected = QStringLiteral("Game Files (*.tmq)");
    QString start = QString::fromStdString(game_.gameFileName);
    if (start.isEmpty() && services_.folders)
      start = QString::fromStdString(services_.folders->games().string());
    // The dialog adds ".tmq" to a name typed without an extension before it asks
    // whether to overwrite, so that it asks about the file that is really written.
    QFileDialog dialog(this, QStringLiteral("Save Game"), start, GameFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("tmq"));
    dialog.selectNameFilter(selected);
    // Cancelling, or accepting with nothing selected, returns an empty string, which the callers
    // take as "no file chosen".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().front();
  };
}

void MainWindow::buildToolbar() {
  toolbar_ = addToolBar(QStringLiteral("Toolbar"));
  toolbar_->setObjectName(QStringLiteral("TarmaqToolbar"));
  toolbar_->setMovable(false);
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setFocusPolicy(Qt::NoFocus);
  modeGroup_ = new QActionGroup(this);
  modeGroup_->setExclusive(true);
  // Every entry, separators included, is stored under its key, so renderCommands and toolbarAction
  // reach all of them.
  for (const ToolbarButton& b : Buttons) {
    QAction* a = nullptr;
    if (b.style == Style::Separator) {
      a = toolbar_->addSeparator();
    } else {
      a = toolbar_->addAction(pictureIcon(QStringLiteral("toolbar_") + QString::fromLatin1(b.key)),
                              QString::fromLatin1(b.description));
      a->setToolTip(QString::fromLatin1(b.tooltip));
      a->setStatusTip(QString::fromLatin1(b.description));
      a->setCheckable(b.style != Style::Push);
      // Being exclusive, checking one of Select, Zoom View or Translate View unchecks the other
      // two.
      if (b.style == Style::Group) modeGroup_->addAction(a);
      const std::string key = b.key;
      // After the command runs, focus goes back to the track view, so keys keep reaching the game
      // rather than the toolbar.
      connect(a, &QAction::triggered, this, [this, key] {
        toolbarCommand(key);
        afterToolbarAction();
      });
    }
    a->setObjectName(QString::fromLatin1(b.key));
    toolbarActions_[b.key] = a;
    toolbarOrder_.push_back(b.key);
  }
}

QAction* MainWindow::toolbarAction(const std::string& key) const {
  auto it = toolbarActions_.find(key);
  return it == toolbarActions_.end() ? nullptr : it->second;
}

QAction* MainWindow::menuAction(const std::string& caption) const {
  auto it = menuActions_.find(caption);
  return it == menuActions_.end() ? nullptr : it->second;
}

// Copies the visibility and enabled state of every button and menu entry from game_.controls, then
// sets the checked marks from the view.
void MainWindow::renderCommands() {
  const Controls& c = game_.controls;
  for (std::size_t i = 0; i < toolbarOrder_.size(); ++i) {
    const std::string& key = toolbarOrder_[i];
    QAction* a = toolbarActions_[key];
    const ControlFlags f = c.toolbar.get(key);
    // Buttons from the third on belong to a game and appear with the first one.
    a->setVisible(f.visible && (i < 2 || c.gameToolbarButtonsVisible));
    a->setEnabled(f.enabled);
  }
  // Marks the button of the current pointer mode; the exclusive group unchecks the others. If the
  // mode's name is not a toolbar key, the marks stay as they were.
  if (QAction* mode = toolbarAction(pointerModeName(game_.view.mode))) mode->setChecked(true);
  toolbarAction("HideCars")->setChecked(game_.view.hideCars);
  // Only entries added through buildMenus' helper are here; the E-Mail menu's actions are handled
  // by renderMailCommands.
  for (auto& [caption, action] : menuActions_) {
    const ControlFlags f = c.menu.get(caption);
    action->setEnabled(f.enabled);
    action->setVisible(f.visible);
  }
}

void MainWindow::renderRecentGames() {
  const auto& entries = game_.controls.recentGameEntries;
  for (std::size_t i = 0; i < recentActions_.size(); ++i) {
    QAction* a = recentActions_[i];
    if (i < entries.size()) {
      // The text reads, for example, "&1 path", which gives the digits 1 to 5 as mnemonics.
      // Entries beyond the fifth have no slot and are not shown.
      a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromStdString(entries[i])));
      a->setVisible(true);
    } else {
      a->setVisible(false);
    }
  }
  recentSeparator_->setVisible(game_.controls.recentGamesSeparatorVisible);
}

// Keys that match no branch, such as the separators, do nothing. The New Game and Options menu
// entries also come through here.
void MainWindow::toolbarCommand(const std::string& key) {
  if (key == "NewGame") {
    newGameFlow().start();
  } else if (key == "LoadGame") {
    loadGameCommand();
  } else if (key == "SaveGame") {
    saveGame(false);
  } else if (key == "GameRules") {
    showGameRules();
  } else if (key == "TrackInfo") {
    showTrackInfo();
  } else if (key == "RefreshView") {
    game_.view.requestRedraw();
    render();
  } else if (key == "CenterView") {
    centerView(game_.view);
    render();
  } else if (key == "HideCars") {
    // The click has already toggled the button, so the model takes its new checked state rather
    // than flipping its own value.
    game_.view.hideCars = toolbarAction("HideCars")->isChecked();
    game_.view.requestRedraw();
    render();
  } else if (key == "CenterCar") {
    // Unlike Center View, which changes the view and draws directly, centering the car goes
    // through run as a core command.
    run([](Game& g) { centerCar(g, g.currCar); });
  } else if (key == "Select" || key == "ZoomView" || key == "TranslateView") {
    parsePointerMode(key, game_.view.mode);
    render();
  } else if (key == "DriverComment") {
    addDriverCommentCommand();
  } else if (key == "Options") {
    // The window is only redrawn when the dialog reports true.
    if (runOptionsDialog(this, game_)) render();
  } else if (key == "SendMail") {
    sendMailCommand();
  } else if (key == "CheckMail") {
    checkMailCommand();
  }
}

HelpWindow* MainWindow::helpWindow() const { return help_.data(); }

// The help window is made once and then reused. QPointer goes null if the window is destroyed, so
// the next call makes a new one.
void MainWindow::showHelp(HelpPage page) {
  if (!help_) help_ = new HelpWindow(services_.folders, this);
  help_->showPage(page);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void MainWindow::afterToolbarAction() {
  // A hidden track view is not given focus.
  if (trackView_->isVisible()) trackView_->setFocus();
}

void MainWindow::loadGameCommand() {
  const QString name = chooseOpenFile ? chooseOpenFile() : QString();
  // An empty name means the choice was cancelled, and the game and its file name stay untouched.
  if (name.isEmpty()) return;
  // The file name is stored before openGame runs, whether or not the open succeeds.
  game_.gameFileName = name.toStdString();
  openGame(name.toStdString());
}

void MainWindow::openRecentGame(const std::string& path) {
  game_.gameFileName = path;
  openGame(path);
}

void MainWindow::showTrackInfo() {
  std::vector<std::pair<QString, QString>> fields;
  for (const InfoField& f : trackInformation(game_.track))
    fields.emplace_back(QString::fromStdString(f.caption), QString::fromStdString(f.value));
  InfoDialog dialog(QStringLiteral("Track Information"), fields, this);
  dialog.exec();
}

void MainWindow::addDriverCommentCommand() {
  DriverCommentResult answer;
  // A test hook, when set, answers in place of the dialog. A dialog closed without accepting
  // leaves answer.text empty, and run is called either way.
  if (frontend_->commentHook) {
    answer = frontend_->commentHook(DriverCommentPrompt{false});
  } else {
    DriverCommentDialog dialog(this);
    dialog.setDontAskAgainShown(false);
    if (dialog.exec() == QDialog::Accepted) answer.text = dialog.text().toStdString();
  }
  run([&answer](Game& g) { addDriverComment(g, answer.text); });
}

void MainWindow::keyDown(int virtualKey, int modifiers) {
  // During a replay, the replay bar gets the first chance at the key; a key it takes never reaches
  // the game.
  if (replayKey(virtualKey)) return;
  std::optional<KeyAction> action;
  // The core handles the key inside run and may return an action that this window carries out on
  // the info panel.
  run([&](Game& g) { action = tarmaq::keyDown(g, virtualKey, modifiers); });
  if (!action) return;
  // The tables' keys press the panel's buttons, as a click would.
  if (*action == KeyAction::ShowGameLog)
    info_->button(InfoPanel::GameLogView)->click();
  else if (*action == KeyAction::ShowStandings)
    info_->button(InfoPanel::StandingsView)->click();
  else if (*action == KeyAction::ShowStartingGrid)
    info_->button(InfoPanel::StartingGridView)->click();
}

}  // namespace tarmaq
