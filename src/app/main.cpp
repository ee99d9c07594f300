/*
 * Starts the program. It sets the application's organisation, name and version, and shows the
 * splash. It then builds the settings store, the random source and the program folders, and hands
 * them to the main window before installing the key router and screen-fit event filters on the
 * application. The main window is shown only when the splash closes; then the command-line
 * argument is opened, or the start dialog is offered and its choice carried out. Settings are
 * synced after the event loop ends.
 */
#include <QApplication>

#include "app/aux_windows.h"
#include "app/key_router.h"
#include "app/main_window.h"
#include "app/qt_settings_store.h"
#include "app/screen_fit.h"
#include "gamefile/recent_games.h"
#include "model/folders.h"
#include "model/random_source.h"

#ifndef TARMAQ_INSTALLED_DATA
// The data folder used when the build defines none.
#define TARMAQ_INSTALLED_DATA "/usr/share/tarmaq"
#endif

namespace {

void runStartChoice(tarmaq::MainWindow& window, tarmaq::StartDialog::Choice choice) {
  using tarmaq::StartDialog;
  auto& recent = window.game().controls.recentGameEntries;
  switch (choice) {
    case StartDialog::New:
      window.menuAction("&New Game")->trigger();
      break;
    case StartDialog::Load:
      window.menuAction("&Load Game")->trigger();
      break;
    case StartDialog::LoadLast:
      if (!recent.empty()) {
        // The front of the recent list is opened, after it is made the game's file name.
        const std::string path = recent.front();
        window.game().gameFileName = path;
        window.openGame(path);
      }
      break;
    case StartDialog::CheckEMail:
      // Triggered only when the toolbar has a CheckMail action.
      if (QAction* a = window.toolbarAction("CheckMail")) a->trigger();
      break;
    case StartDialog::None:
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tarmaq"));
  QApplication::setApplicationName(QStringLiteral("Tarmaq"));
  QApplication::setApplicationVersion(tarmaq::versionText());

  tarmaq::SplashWindow splash;
  splash.start();

  tarmaq::QtSettingsStore settings;
  tarmaq::SeededRandom random;
  auto folders = tarmaq::ProgramFolders::locate(tarmaq::executableDirectory(),
                                                TARMAQ_INSTALLED_DATA, tarmaq::userDataFolder());
  folders.createUserFolders();

  tarmaq::MainWindow window({&settings, &folders, &random});
  window.restoreSettings();
  app.installEventFilter(new tarmaq::KeyRouter(&window));
  app.installEventFilter(new tarmaq::ScreenFitter(&app));

  const QStringList args = QApplication::arguments();
  // All arguments after the program name are joined with spaces, so an unquoted path containing
  // spaces arrives whole.
  const QString commandLine = args.size() > 1 ? args.mid(1).join(' ') : QString();

  QObject::connect(&splash, &tarmaq::SplashWindow::closed, &window, [&] {
    window.show();
    if (!commandLine.isEmpty()) {
      window.openFromCommandLine(commandLine);
      return;
    }
    // The dialog is told whether any recent game exists.
    tarmaq::StartDialog start(!window.game().controls.recentGameEntries.empty(), &window);
    QObject::connect(&start, &tarmaq::StartDialog::logoClicked, &window,
                     [&window] { window.menuAction("&About")->trigger(); });
    // exec blocks in a nested loop until the dialog closes; the choice is carried out afterwards,
    // still inside the splash's closed handler.
    start.exec();
    runStartChoice(window, start.choice());
  });
  const int rc = QApplication::exec();
  // Flushes the settings written during the session before the program returns.
  settings.sync();
  return rc;
}
