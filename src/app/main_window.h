// The main window: owns the game, draws its presentation model after every core call,
// and turns menus, toolbar, panels, keys and timers into core commands.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "driver/computer_seats.h"
#include "gamefile/auto_save.h"
#include "mail/mail_password.h"
#include "model/game_state.h"

class QAction;
class QActionGroup;
class QPushButton;
class QTimer;
class QScrollBar;
class QToolBar;

namespace tarmaq {

class DiePanelWidget;
class DriverCardWidget;
class InfoPanel;
class MovePanelWidget;
class Mailer;
class MailFollowUps;
class MailTransport;
class NewGameFlow;
class ReplayBarWidget;
class ReplaySession;
class QtFrontend;
class ThreadedMailTransport;
class TrackViewWidget;
class TurnBannerWidget;
class HelpWindow;
enum class HelpPage;
struct LayoutInput;
struct NewGameSetup;

struct ShellServices {
  SettingsStore* settings = nullptr;
  const Folders* folders = nullptr;
  RandomSource* random = nullptr;
  // The network mail transport and the desktop's secret store; the real ones when unset.
  MailTransport* mailTransport = nullptr;
  SecretStore* secrets = nullptr;
};

class MainWindow final : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(const ShellServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  Game& game() { return game_; }
  QtFrontend& frontend() { return *frontend_; }

  // Runs a core command and draws what it changed.
  void run(const std::function<void(Game&)>& command);
  // Draws the presentation model.
  void render();

  // A key of the game's key table (virtual-key code, Shift as bit 0).
  void keyDown(int virtualKey, int modifiers);

  // Opens a game file; a missing class or circuit closes the program.
  bool openGame(const std::filesystem::path& path);
  // Saves to the current file, or asks for a name first (always with `askName`).
  // Returns whether the game was saved.
  bool saveGame(bool askName);
  // The command line: a game file is opened when the name ends in ".tmq".
  bool openFromCommandLine(QString argument);
  // Applies the stored placement, band, mode and zoom.
  void restoreSettings();

  // The dialogs that set up a new race; a finished set-up replaces the current game.
  NewGameFlow& newGameFlow();

  // The file dialogs; the tests put their own choosers here.
  std::function<QString()> chooseOpenFile;
  std::function<QString()> chooseSaveFile;
  // The mail password dialog; the tests put their own answers here.
  PasswordPrompt passwordPrompt;

  Mailer& mailer() { return *mailer_; }
  ThreadedMailTransport& mailTransport() { return *mailThread_; }
  // "How to Play" at a page; the window stays open beside the game.
  void showHelp(HelpPage page);
  HelpWindow* helpWindow() const;

  // The "Send Mail" and "Check Mail" commands.
  void sendMailCommand();
  void checkMailCommand();
  // Quitting with a turn not yet mailed: 0 "Send now", 1 "Quit anyway", 2 "Cancel";
  // the tests answer here, otherwise a message box asks.
  std::function<int(const Message&)> unsentTurnAnswer;

  // Watching the race again from `from` steps of its record (its end when beyond it). The
  // live game waits aside, untouched, and takes no command until the replay is left.
  void startReplay(std::size_t from = SIZE_MAX, bool sinceLastTurn = false);
  void leaveReplay();
  bool replaying() const { return replay_ != nullptr; }
  ReplaySession* replaySession() const { return replay_.get(); }
  ReplayBarWidget* replayBar() const { return replayBar_; }
  // "Show what happened since your last turn": shown when there is something to show.
  QPushButton* sinceLastTurnButton() const { return sinceButton_; }
  // Offers the replay of what happened since the last turn of the cars played here.
  void offerSinceLastTurn();
  // Writes the race report page; the tests put their own chooser here.
  std::function<QString()> chooseReportFile;
  bool saveRaceReport();
  // An accepted move sliding along its spaces: running while true.
  bool animatingMove() const;
  // Ends a sliding move at once, its car on its last space.
  void finishMoveAnimation();

  // Parts of the window, for the tests and the layout.
  TrackViewWidget* trackView() const { return trackView_; }
  QScrollBar* hScroll() const { return hScroll_; }
  QScrollBar* vScroll() const { return vScroll_; }
  DiePanelWidget* diePanel() const { return diePanel_; }
  MovePanelWidget* movePanel() const { return movePanel_; }
  DriverCardWidget* driverCard() const { return card_; }
  InfoPanel* infoPanel() const { return info_; }
  TurnBannerWidget* turnBanner() const { return banner_; }
  QToolBar* toolbar() const { return toolbar_; }
  QAction* toolbarAction(const std::string& key) const;
  QAction* menuAction(const std::string& caption) const;
  const std::vector<QAction*>& recentGameActions() const { return recentActions_; }
  int bandHeight() const { return bandHeight_; }
  void setBandHeight(int pixels);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildMenus();
  void buildToolbar();
  void buildArea();
  void connectPanels();
  void layoutArea();
  LayoutInput layoutInput() const;
  void renderCommands();
  void renderRecentGames();
  void renderGrids();
  void toolbarCommand(const std::string& key);
  void afterToolbarAction();
  void loadGameCommand();
  void openRecentGame(const std::string& path);
  void showTrackInfo();
  void addDriverCommentCommand();
  void viewResizeDragged(int viewHeight);
  void storeSettings();
  void setupMail();
  void renderMailCommands();
  void mailCheckTick();
  // Whether the window may close as far as mail goes: asks when a turn is not sent.
  bool confirmUnsentTurn();
  void startNewGame(const NewGameSetup& setup);
  void showGameRules();
  void buildReplay();
  void showReplayMoment(bool animate);
  void replayTick();
  void renderReplayCommands();
  bool replayKey(int virtualKey);
  void startMoveAnimation(int car, std::vector<int> path, int spaceMs);
  void moveAnimationTick();
  void noteTurnChange();

  Game game_;
  std::unique_ptr<QtFrontend> frontend_;
  GameFollowUps followUps_;
  // The computer's cars, at a pace a person can follow; Experts' tables are built on a
  // worker thread.
  ComputerSeats computers_{ComputerPace{}, buildInBackground()};
  ShellServices services_;
  bool closing_ = false;
  NewGameFlow* newGame_ = nullptr;

  std::unique_ptr<MailTransport> ownTransport_;
  std::unique_ptr<ThreadedMailTransport> mailThread_;
  std::unique_ptr<Mailer> mailer_;
  std::unique_ptr<MailFollowUps> mailFollowUps_;
  std::unique_ptr<SecretStore> ownSecrets_;
  std::unique_ptr<MailPasswords> passwords_;
  QAction* sendMailMenu_ = nullptr;
  QAction* checkMailMenu_ = nullptr;

  QToolBar* toolbar_ = nullptr;
  std::map<std::string, QAction*> toolbarActions_;
  std::vector<std::string> toolbarOrder_;
  std::map<std::string, QAction*> menuActions_;
  QActionGroup* modeGroup_ = nullptr;
  std::vector<QAction*> recentActions_;
  QAction* recentSeparator_ = nullptr;

  QWidget* area_ = nullptr;
  TrackViewWidget* trackView_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QScrollBar* vScroll_ = nullptr;
  DiePanelWidget* diePanel_ = nullptr;
  MovePanelWidget* movePanel_ = nullptr;
  DriverCardWidget* card_ = nullptr;
  InfoPanel* info_ = nullptr;
  TurnBannerWidget* banner_ = nullptr;
  QPointer<HelpWindow> help_;
  bool rendering_ = false;
  int bandHeight_ = 137;

  // The replay: its session, the live game kept aside, the bar and its play timer.
  std::unique_ptr<ReplaySession> replay_;
  std::unique_ptr<Game> live_;
  ReplayBarWidget* replayBar_ = nullptr;
  QTimer* replayTimer_ = nullptr;
  QPushButton* sinceButton_ = nullptr;
  std::optional<std::size_t> sinceFrom_;
  int lastMover_ = -1;
  bool timerRunning_ = false;  // the command run is a timer's, not the player's
  // Moves stored by the live game since it was last drawn: the car and its spaces.
  struct StoredMoves final : StepObserver {
    std::vector<std::pair<int, std::vector<int>>> moves;
    void stepStored(const Game& game, const Step& step) override;
  } storedMoves_;
  struct MoveAnimation {
    int car = -1;
    std::vector<int> path;
    std::size_t next = 0;
  } animation_;
  QTimer* animationTimer_ = nullptr;
};

}  // namespace tarmaq
