/*
 * Drives the main window through the shell services a WindowFixture supplies. The tests cover
 * command and panel state before and after a game, the layout arithmetic of computeLayout and
 * bandHeightForViewHeight, the window settings round trip through writeWindowSettings and
 * readWindowSettings, the save question on closing, and opening games from the recent list, the
 * command line and a cut file. Every test builds its own fixture, so settings, folders and random
 * numbers start fresh. f.newGame() puts a running race in place, and f.open() builds a new window
 * over the same settings, as a restart does. Player choices are scripted by replacing
 * frontend().answerHook and chooseSaveFile before the event that would ask.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QToolBar>

#include "app/driver_card_widget.h"
#include "app/info_panel.h"
#include "app/panels.h"
#include "app/track_view_widget.h"
#include "app/widget_support.h"
#include "app/widget_test_main.h"
#include "app/window_layout.h"
#include "app/window_settings.h"
#include "model/game_log.h"

namespace tarmaq::testing {
namespace {

// With no game loaded, only the file commands are usable. Save, Save As and Track Info are off,
// the save button is hidden, and the track view and info panel are not shown.
TEST(MainWindow, BeforeAGameOnlyTheFileCommandsAreThere) {
  WindowFixture f;
  MainWindow& w = *f.window;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarmaq"));
  EXPECT_FALSE(w.menuAction("&Save Game")->isEnabled());
  EXPECT_FALSE(w.menuAction("Save Game &As")->isEnabled());
  EXPECT_FALSE(w.menuAction("&Track Info")->isEnabled());
  EXPECT_TRUE(w.menuAction("&New Game")->isEnabled());
  EXPECT_TRUE(w.toolbarAction("LoadGame")->isVisible());
  EXPECT_FALSE(w.toolbarAction("SaveGame")->isVisible());
  EXPECT_FALSE(w.trackView()->isVisibleTo(&w));
  EXPECT_FALSE(w.infoPanel()->isVisibleTo(&w));
  EXPECT_EQ(w.toolbarAction("SendMail")->toolTip(),
            QStringLiteral("Send the game to the current player via e-E-Mail"));
  EXPECT_TRUE(w.toolbarAction("HideCars")->isCheckable());
  for (const auto& a : w.recentGameActions()) EXPECT_FALSE(a->isVisible());
}

TEST(MainWindow, ANewGameShowsTheViewAndThePanels) {
  WindowFixture f;
  f.newGame();
  MainWindow& w = *f.window;
  const Controls& c = w.game().controls;
  EXPECT_TRUE(w.trackView()->isVisibleTo(&w));
  // Panel visibility follows the flags in the game's Controls, not fixed values, so each panel is
  // compared with its own flag.
  EXPECT_EQ(w.infoPanel()->isVisibleTo(&w), c.gameInfoPanelVisible);
  EXPECT_EQ(w.diePanel()->isVisibleTo(&w), c.diePanel.visible);
  EXPECT_EQ(w.movePanel()->isVisibleTo(&w), c.movePanel.visible);
  EXPECT_EQ(w.driverCard()->isVisibleTo(&w), c.driverCard.visible);
  EXPECT_TRUE(w.toolbarAction("GameRules")->isVisible());
  EXPECT_TRUE(w.menuAction("Save Game &As")->isEnabled());
  EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Tarmaq - ")));
  // The toolbar's enabled flags are the model's.
  EXPECT_EQ(w.toolbarAction("SaveGame")->isEnabled(), c.toolbar.get("SaveGame").enabled);
}

// Worked numbers for an 800 x 520 area with a band of 137. The die panel top sits 140 above the
// view bottom, and the move panel top 85 above that. The scroll bars lie right of and below the
// view. The info panel starts 12 right of the card and ends at 790, 10 short of the edge. Without
// scroll bars the view takes the full 800 width and gains height.
TEST(MainWindowLayout, PanelsSitOverTheViewAndTheBandFillsTheBottom) {
  LayoutInput in;
  in.area = QSize(800, 520);
  in.bandHeight = 137;
  const LayoutRects r = computeLayout(in);
  const int viewBottom = r.view.y() + r.view.height();
  EXPECT_EQ(r.diePanel.top(), viewBottom - 140);
  EXPECT_EQ(r.movePanel.top(), r.diePanel.top() - 85);
  EXPECT_EQ(r.vScroll.left(), r.view.right() + 1);
  EXPECT_EQ(r.hScroll.width(), r.view.width());
  EXPECT_EQ(r.info.top(), r.card.top());
  EXPECT_EQ(r.info.left(), r.card.right() + 1 + 12);
  EXPECT_EQ(r.info.right() + 1, 800 - 10);
  EXPECT_GT(r.card.top(), r.hScroll.bottom());
  in.scrollBars = false;
  const LayoutRects plain = computeLayout(in);
  EXPECT_EQ(plain.view.width(), 800);
  EXPECT_TRUE(plain.hScroll.isEmpty());
  EXPECT_GT(plain.view.height(), r.view.height());
}

// The move panel top sits max(85, move panel height) above the die panel top: 60 gives 85, 85
// gives 85, and 96 gives 96. A tall panel is therefore pushed up instead of overlapping the die.
TEST(MainWindowLayout, ATallMovePanelStandsClearOfTheDie) {
  LayoutInput in;
  in.area = QSize(800, 520);
  in.bandHeight = 137;
  const struct {
    int moveHeight;
    int above;  // move panel top above the die panel top
  } cases[] = {{60, 85}, {85, 85}, {96, 96}};
  for (const auto& c : cases) {
    in.diePanel = QSize(112, 135);
    in.movePanel = QSize(212, c.moveHeight);
    const LayoutRects r = computeLayout(in);
    EXPECT_EQ(r.diePanel.top() - r.movePanel.top(), c.above) << c.moveHeight;
    EXPECT_FALSE(r.movePanel.intersects(r.diePanel)) << c.moveHeight;
  }
}

TEST(MainWindowLayout, TheWindowNeverGetsSmallerThanItsMinimum) {
  WindowFixture f;
  MainWindow& w = *f.window;
  w.show();
  // The requested 500 x 250 is below the minimum. processEvents lets the resize and its constraint
  // take effect before the size is read.
  w.resize(500, 250);
  QApplication::processEvents();
  EXPECT_GE(w.width(), MinimumWindowWidth);
  EXPECT_GE(w.height(), MinimumWindowHeight);
}

TEST(MainWindowLayout, DraggingTheViewEdgeResizesTheBandWithinLimits) {
  LayoutInput in;
  in.area = QSize(800, 520);
  // bandHeightForViewHeight inverts computeLayout: feeding back the band it returns for a 300 view
  // gives a view of exactly 300.
  const int band = bandHeightForViewHeight(in, 300);
  in.bandHeight = band;
  EXPECT_EQ(computeLayout(in).view.height(), 300);
  // Requests of 10 and 100 give the same band, so the view cannot be dragged below some height of
  // at least 100. A huge request of 5000 bottoms out at a band of 60.
  EXPECT_EQ(bandHeightForViewHeight(in, 10), bandHeightForViewHeight(in, 100));
  EXPECT_EQ(bandHeightForViewHeight(in, 5000), 60);
}

TEST(WindowSettings, PlacementBandModeAndZoomSurviveARestart) {
  WindowFixture f;
  {
    WindowSettings s;
    s.geometry = QRect(30, 40, 900, 700);
    s.bandHeight = 180;
    s.mode = PointerMode::TranslateView;
    s.zoom = 1.75f;
    writeWindowSettings(*f.settings, s, false, 15);
  }
  const WindowSettings back = readWindowSettings(*f.settings, {QRect(0, 0, 1400, 900)}, 15);
  EXPECT_EQ(back.geometry, QRect(30, 40, 900, 700));
  EXPECT_EQ(back.bandHeight, 180);
  EXPECT_EQ(back.mode, PointerMode::TranslateView);
  EXPECT_FLOAT_EQ(back.zoom, 1.75f);
  EXPECT_FALSE(back.maximised);

  // Maximised: the state is stored, the normal placement is kept as it was.
  WindowSettings max = back;
  max.maximised = true;
  max.geometry = QRect(0, 0, 1400, 900);
  writeWindowSettings(*f.settings, max, false, 15);
  EXPECT_EQ(f.settings->value("Settings", "WindowState"), "2");
  // The stored width is the normal width, 900, scaled by the 15 passed in: 900 x 15 = 13500. It is
  // not the maximised 1400, so un-maximising after a restart returns to the old placement.
  EXPECT_EQ(f.settings->value("Settings", "WindowWidth"), "13500");

  // The window restores them.
  f.window->restoreSettings();
  EXPECT_EQ(f.window->game().view.mode, PointerMode::TranslateView);
  EXPECT_FLOAT_EQ(f.window->game().view.zoom, 1.75f);
  EXPECT_EQ(f.window->bandHeight(), 180);
  EXPECT_TRUE(f.window->toolbarAction("TranslateView")->isChecked());
}

TEST(WindowSettings, ValuesOutOfRangeFallBackToDefaults) {
  WindowFixture f;
  const QList<QRect> screens = {QRect(0, 0, 1400, 900)};
  const WindowSettings first = readWindowSettings(*f.settings, screens, 15);
  // With nothing stored, the 800 x 600 default is centred on the only screen: (1400 - 800) / 2 =
  // 300 and (900 - 600) / 2 = 150. The band defaults to 137.
  EXPECT_EQ(first.geometry, QRect(300, 150, 800, 600));  // centred, 800 x 600
  EXPECT_EQ(first.bandHeight, 137);
  // Each unusable zoom text falls back to 2.5: not a number, infinite, zero, negative or not
  // numeric at all.
  for (const char* zoom : {"nan", "-2", "0", "inf", "lots"}) {
    f.settings->setValue("Settings", "Zoom", zoom);
    EXPECT_FLOAT_EQ(readWindowSettings(*f.settings, screens, 15).zoom, 2.5f) << zoom;
  }
  // An unknown mode name falls back to Select.
  f.settings->setValue("Settings", "Mode", "Scribble");
  EXPECT_EQ(readWindowSettings(*f.settings, screens, 15).mode, PointerMode::Select);
  // Placed on a screen that is no longer there.
  f.settings->setValue("Settings", "WindowLeft", "60000");
  f.settings->setValue("Settings", "WindowTop", "-30000");
  EXPECT_EQ(readWindowSettings(*f.settings, screens, 15).geometry.topLeft(), QPoint(300, 150));
  // A second screen to the right keeps a window placed there.
  const QList<QRect> two = {QRect(0, 0, 1400, 900), QRect(1400, 0, 1920, 1080)};
  // 30000 / 15 = 2000 and 1500 / 15 = 100. That point lies on the second screen, which starts at x
  // 1400, so the placement is kept.
  f.settings->setValue("Settings", "WindowLeft", "30000");
  f.settings->setValue("Settings", "WindowTop", "1500");
  EXPECT_EQ(readWindowSettings(*f.settings, two, 15).geometry.topLeft(), QPoint(2000, 100));
  // A negative band height falls back to the default 137.
  f.settings->setValue("Settings", "GameInfoFrameHeight", "-5");
  EXPECT_EQ(readWindowSettings(*f.settings, screens, 15).bandHeight, 137);
}

TEST(MainWindowClose, YesWithACancelledSaveKeepsTheWindowOpen) {
  WindowFixture f;
  f.newGame();
  MainWindow& w = *f.window;
  ASSERT_TRUE(w.menuAction("&Save Game")->isEnabled());
  // Every question is answered Yes and recorded, so the save question is asked. The empty name
  // from chooseSaveFile then cancels the save, and the close event is ignored.
  w.frontend().answerHook = [&](const Message& m) {
    f.asked.push_back(m);
    return Answer::Yes;
  };
  w.chooseSaveFile = [] { return QString(); };
  QCloseEvent cancelled;
  QApplication::sendEvent(&w, &cancelled);
  EXPECT_FALSE(cancelled.isAccepted());
  ASSERT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.asked[0].title, "Save Current Game");
  EXPECT_EQ(f.asked[0].text, "Save changes to the current game before exiting?");

  // A save that fails keeps it open too.
  w.chooseSaveFile = [&] { return f.dir.filePath("no/such/folder/race.tmq"); };
  QCloseEvent failed;
  QApplication::sendEvent(&w, &failed);
  EXPECT_FALSE(failed.isAccepted());

  // A save that works closes, and the game is on disk.
  const QString file = f.dir.filePath("race.tmq");
  w.chooseSaveFile = [&] { return file; };
  QCloseEvent saved;
  QApplication::sendEvent(&w, &saved);
  EXPECT_TRUE(saved.isAccepted());
  EXPECT_TRUE(QFile::exists(file));
  // Closing writes the window settings. Mode reads Select because this window's pointer mode was
  // never changed.
  EXPECT_EQ(f.settings->value("Settings", "Mode"), "Select");
}

TEST(MainWindowClose, NoClosesWithoutSaving) {
  WindowFixture f;
  f.newGame();
  bool asked = false;
  // With the fixture's default answer the close is accepted, and the file chooser is never called.
  f.window->chooseSaveFile = [&] {
    asked = true;
    return QString();
  };
  QCloseEvent e;
  QApplication::sendEvent(f.window.get(), &e);
  EXPECT_TRUE(e.isAccepted());
  EXPECT_FALSE(asked);
}

TEST(MainWindow, ASavedGameComesBackFromTheRecentGames) {
  WindowFixture f;
  f.newGame();
  const QString file = f.dir.filePath("middle.tmq");
  f.window->chooseSaveFile = [&] { return file; };
  // A successful save clears the unsaved state, so Save Game turns off.
  ASSERT_TRUE(f.window->saveGame(true));
  EXPECT_FALSE(f.window->menuAction("&Save Game")->isEnabled());
  const int cars = f.window->game().carCount();
  // The rebuilt window reads the recent list from the same settings. Its first entry is the file
  // just saved, and triggering it restores a game with the same number of cars.
  f.open();  // a restart
  const auto& recent = f.window->recentGameActions();
  ASSERT_TRUE(recent[0]->isVisible());
  EXPECT_TRUE(recent[0]->text().contains(QStringLiteral("middle.tmq")));
  recent[0]->trigger();
  EXPECT_EQ(f.window->game().carCount(), cars);
  EXPECT_TRUE(f.window->trackView()->isVisibleTo(f.window.get()));
  EXPECT_TRUE(f.window->windowTitle().contains(QStringLiteral("middle.tmq")));
}

TEST(MainWindow, OnlyAGameFileNamedOnTheCommandLineIsOpened) {
  WindowFixture f;
  f.newGame();
  const QString file = f.dir.filePath("cmd.tmq");
  f.window->chooseSaveFile = [&] { return file; };
  ASSERT_TRUE(f.window->saveGame(true));
  f.open();
  // The same path with its extension in upper case is refused and leaves no game shown. The path
  // wrapped in double quotes is accepted and opens.
  EXPECT_FALSE(f.window->openFromCommandLine(QString(file).replace(".tmq", ".TMQ")));
  EXPECT_FALSE(f.window->trackView()->isVisibleTo(f.window.get()));
  EXPECT_TRUE(f.window->openFromCommandLine('"' + file + '"'));
  EXPECT_TRUE(f.window->trackView()->isVisibleTo(f.window.get()));
}

TEST(MainWindow, AFileCutInsideItsLogWarnsAndIsLeftAsItWasAfterClosing) {
  WindowFixture f;
  f.newGame();  // waits for the first car of round 1: resuming there saves automatically
  const QString file = f.dir.filePath("cut.tmq");
  f.window->chooseSaveFile = [&] { return file; };
  ASSERT_TRUE(f.window->saveGame(true));
  auto read = [&] {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  };
  // Dropping the last 10 bytes cuts the file inside its final log row, so the log can no longer be
  // read to its end.
  const QByteArray cut = read().chopped(10);  // inside the last row's text
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(cut);
  }
  // The player's own games folder is the temporary one, so the automatic save lands there.
  ProgramFolders folders(TARMAQ_DATA, f.dir.path().toStdString());
  auto window = std::make_unique<MainWindow>(ShellServices{f.settings.get(), &folders, &f.random});
  std::vector<Message> shown;
  window->frontend().answerHook = [&](const Message& m) {
    shown.push_back(m);
    // OK-only messages get Ok and every question gets No. The close at the end of this part
    // therefore does not save.
    return m.buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
  };
  window->game().options.autoSave = true;
  window->game().options.showDieAnim = false;
  // The cut file still opens, with exactly one warning. Resuming saves automatically to
  // Games/autosave.tmp instead of over the file.
  ASSERT_TRUE(window->openGame(file.toStdString()));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Game Log Incomplete");
  EXPECT_EQ(shown[0].text.rfind("The game log of this file is incomplete: ", 0), 0u);
  EXPECT_TRUE(window->trackView()->isVisibleTo(window.get()));
  EXPECT_TRUE(QFile::exists(f.dir.filePath("Games/autosave.tmp")));
  QCloseEvent close;
  QApplication::sendEvent(window.get(), &close);
  EXPECT_TRUE(close.isAccepted());
  // After the close, the file on disk is byte for byte the cut version, since nothing was written
  // back to it.
  EXPECT_EQ(read(), cut);

  // Saved by hand, the file is the game again, and the next automatic save goes to it.
  window = std::make_unique<MainWindow>(ShellServices{f.settings.get(), &folders, &f.random});
  window->frontend().answerHook = [](const Message&) { return Answer::Ok; };
  ASSERT_TRUE(window->openGame(file.toStdString()));
  window->chooseSaveFile = [&] { return file; };
  // A save by hand rewrites the file with the whole game and clears keepGameFile. Later automatic
  // saves then go to this file.
  ASSERT_TRUE(window->saveGame(false));
  EXPECT_FALSE(window->game().keepGameFile);
  EXPECT_NE(read(), cut);
}

}  // namespace
}  // namespace tarmaq::testing

int main(int argc, char** argv) {
  // Hands control to runWidgetTests, which runs the tests under the given application name.
  return tarmaq::testing::runWidgetTests(argc, argv, "tarmaq-widget-tests");
}
