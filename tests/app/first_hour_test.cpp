// What a new player met in the first hour: the save name, dragging the board, the keys,
// the close question, the window on a small or scaled screen, maximising, whose turn it
// is, the driver card's labels, the rules never played, clipped texts, the pit order, a
// file that is not a game, and the result pauses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/driver_card_widget.h"
#include "app/help_window.h"
#include "app/info_grids.h"
#include "app/info_panel.h"
#include "app/key_router.h"
#include "app/modal_support.h"
#include "app/new_game_window.h"
#include "app/options_dialog.h"
#include "app/pit_order_window.h"
#include "app/rules_window.h"
#include "app/screen_fit.h"
#include "app/starting_grid_window.h"
#include "app/track_view_widget.h"
#include "app/turn_banner_widget.h"
#include "app/widget_support.h"
#include "app/window_settings.h"
#include "movement/key_table.h"
#include "setup/help_scenes.h"
#include "support/fakes.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"
#include "view/navigation.h"

namespace tarmaq::testing {
namespace {

// Opens a 1000 × 720 main window with a new game and processes events, so the view's size and
// layout are settled before a test reads positions.
struct ShownWindow : WindowFixture {
  ShownWindow() {
    window->resize(1000, 720);
    window->show();
    newGame();
    QApplication::processEvents();
  }
  MainWindow& w() { return *window; }
  Game& game() { return window->game(); }
  // Where a track space's centre is on the view, in its pixels.
  QPoint onView(int location) {
    // Applies the view's zoom and offset, then converts twips to pixels, truncating instead of
    // rounding.
    const Space* s = game().track.space(location);
    const ViewState& v = game().view;
    return {static_cast<int>(v.toScreenX(s->x) / v.twipsPerPixelX),
            static_cast<int>(v.toScreenY(s->y) / v.twipsPerPixelY)};
  }
};

// Sends the event straight to the widget, so that each press, move and release carries the buttons
// held, which a drag needs.
void send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(at), to->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(to, &e);
}

TEST(FirstHour, SaveAsWithoutAnExtensionWritesAGameFileTheLoadDialogLists) {
  ShownWindow f;
  // The path has no extension; saveGame(true) must add .tmq and record the full name in the game.
  f.w().chooseSaveFile = [&] { return f.dir.filePath("race1"); };
  ASSERT_TRUE(f.w().saveGame(true));
  EXPECT_TRUE(QFile::exists(f.dir.filePath("race1.tmq")));
  EXPECT_FALSE(QFile::exists(f.dir.filePath("race1")));
  EXPECT_EQ(f.game().gameFileName, f.dir.filePath("race1.tmq").toStdString());
}

TEST(FirstHour, DraggingTheBoardSlidesItAndAClickStaysAClick) {
  ShownWindow f;
  TrackViewWidget* view = f.w().trackView();
  ViewState& v = f.game().view;
  ASSERT_EQ(v.mode, PointerMode::Select);
  // A drag from a car's space: the board follows the pointer and no card changes.
  const int other = f.game().currCar == 0 ? 1 : 0;
  const QPoint car = f.onView(f.game().cars[static_cast<std::size_t>(other)].location);
  ASSERT_TRUE(view->rect().contains(car));
  const float before = v.offsetX;
  send(view, QEvent::MouseButtonPress, car, Qt::LeftButton, Qt::LeftButton);
  send(view, QEvent::MouseMove, car + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
  send(view, QEvent::MouseMove, car + QPoint(60, 0), Qt::NoButton, Qt::LeftButton);
  send(view, QEvent::MouseButtonRelease, car + QPoint(60, 0), Qt::LeftButton, Qt::NoButton);
  // A 60-pixel drag moves offsetX by 60 × twipsPerPixelX, which shows the offset is kept in view
  // units.
  EXPECT_FLOAT_EQ(v.offsetX, before + 60 * v.twipsPerPixelX);
  // The drag began on the other car, yet it must not have selected it.
  EXPECT_NE(f.game().controls.driverCard.car, other);
  // The middle button slides the board in the zoom mode too.
  f.w().toolbarAction("ZoomView")->trigger();
  const float zoomed = v.offsetY;
  const QPoint centre = view->rect().center();
  send(view, QEvent::MouseButtonPress, centre, Qt::MiddleButton, Qt::MiddleButton);
  send(view, QEvent::MouseMove, centre + QPoint(0, 30), Qt::NoButton, Qt::MiddleButton);
  send(view, QEvent::MouseButtonRelease, centre + QPoint(0, 30), Qt::MiddleButton, Qt::NoButton);
  EXPECT_FLOAT_EQ(v.offsetY, zoomed + 30 * v.twipsPerPixelY);
  // A click in "Select" mode still selects: the other car's card comes up.
  f.w().toolbarAction("Select")->trigger();
  // The space's position is worked out again because the drags moved the view.
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                    f.onView(f.game().cars[static_cast<std::size_t>(other)].location));
  EXPECT_EQ(f.game().controls.driverCard.car, other);
}

TEST(FirstHour, TheMenusShowTheirKeysAndF1OpensTheHelpWithEveryKey) {
  ShownWindow f;
  KeyRouter router(&f.w());
  // Installed on the whole application, so game keys reach the game whichever widget has the
  // focus; it is removed once F1 has been sent.
  qApp->installEventFilter(&router);
  for (const MenuShortcut& s : menuShortcuts()) {
    QAction* a = f.w().menuAction(s.menuEntry);
    ASSERT_NE(a, nullptr) << s.menuEntry;
    // Each entry of menuShortcuts must be the shortcut set on its menu action.
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(s.keys))) << s.menuEntry;
  }
  f.w().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w()));
  // Ctrl+S saves; S alone is the game's and shows the starting grid.
  bool saveAsked = false;
  f.w().chooseSaveFile = [&] {
    saveAsked = true;
    return QString();
  };
  // S without Ctrl only switches the info panel to the starting grid; the save chooser is not
  // asked.
  QTest::keyClick(f.w().trackView(), Qt::Key_S);
  EXPECT_FALSE(saveAsked);
  EXPECT_EQ(f.w().infoPanel()->view(), InfoPanel::StartingGridView);
  QTest::keyClick(f.w().trackView(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(saveAsked);

  QTest::keyClick(f.w().trackView(), Qt::Key_F1);
  qApp->removeEventFilter(&router);
  HelpWindow* help = f.w().helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  // F1 opens the contents page.
  EXPECT_EQ(help->browser()->source(), helpPageUrl(HelpPage::Contents));
  help->showPage(HelpPage::KeysAndMouse);
  const QString shown = help->browser()->toPlainText();
  // The keys page must list every game key and every menu shortcut.
  for (const KeyBinding& b : keyBindings())
    EXPECT_TRUE(shown.contains(QString::fromLatin1(b.keys))) << b.keys;
  for (const MenuShortcut& s : menuShortcuts())
    EXPECT_TRUE(shown.contains(QString::fromLatin1(s.keys))) << s.keys;
  // Escape puts it away.
  help->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  QTest::keyClick(help->browser(), Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());
}

TEST(FirstHour, EveryHelpPageLoadsWithItsPicturesAndLinks) {
  FolderTree folders{TARMAQ_DATA};
  HelpBrowser browser(&folders);
  const char* pages[] = {"index", "board",   "gears",  "moving", "corners",
                         "wear",  "traffic", "finish", "keys"};
  for (const char* page : pages) {
    const QUrl url(QStringLiteral("qrc:/help/%1.html").arg(QString::fromLatin1(page)));
    browser.setSource(url);
    EXPECT_FALSE(browser.toPlainText().isEmpty()) << page;
    // The raw HTML, not the rendered text, so that the href and src attributes can be cut out.
    const QString html = browser.loadResource(QTextDocument::HtmlResource, url).toString();
    // Every link leads to a page, every picture is drawn.
    for (const QString& part : html.split(QStringLiteral("href=\"")).mid(1)) {
      const QString target = part.section(QLatin1Char('"'), 0, 0);
      // Resolved against the page's URL, so that relative links are checked as the browser would
      // follow them.
      EXPECT_FALSE(browser.loadResource(QTextDocument::HtmlResource, url.resolved(target))
                       .toString()
                       .isEmpty())
          << page << " -> " << target.toStdString();
    }
    for (const QString& part : html.split(QStringLiteral("src=\"")).mid(1)) {
      const QString picture = part.section(QLatin1Char('"'), 0, 0);
      const QImage image =
          browser.loadResource(QTextDocument::ImageResource, QUrl(picture)).value<QImage>();
      EXPECT_FALSE(image.isNull()) << page << ": " << picture.toStdString();
    }
  }
  // Each scene is drawn from a race: more than the white of an empty picture.
  for (HelpScene scene : AllHelpScenes) {
    // The scene name is passed with its size, so it does not need to end in a null.
    const QString name = QString::fromLatin1(helpSceneName(scene).data(),
                                             static_cast<qsizetype>(helpSceneName(scene).size()));
    const QImage image =
        browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("scene:") + name))
            .value<QImage>();
    ASSERT_FALSE(image.isNull());
    // The centre pixel must not be plain white.
    EXPECT_NE(image.pixel(image.width() / 2, image.height() / 2), qRgb(255, 255, 255))
        << name.toStdString();
  }
}

TEST(FirstHour, TheCloseQuestionCanBeCancelled) {
  ShownWindow f;
  bool saveAsked = false;
  f.w().chooseSaveFile = [&] {
    saveAsked = true;
    return QString();
  };
  // Every question is recorded and answered with Cancel.
  f.w().frontend().answerHook = [&](const Message& m) {
    f.asked.push_back(m);
    return Answer::Cancel;
  };
  QCloseEvent e;
  QApplication::sendEvent(&f.w(), &e);
  // An ignored close event keeps the window open, and no save is attempted.
  EXPECT_FALSE(e.isAccepted());
  EXPECT_FALSE(saveAsked);
  ASSERT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.asked[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_TRUE(f.w().menuAction("&Save Game")->isEnabled());  // the game is as it was
}

TEST(FirstHour, TheWindowFitsTheScreenAtAnyScale) {
  WindowFixture f;
  // 1600 x 1000 at double scale: 800 x 500 logical pixels.
  const QRect doubled(0, 0, 800, 500);
  // The window as placed, widened by the frame reserve, must fit on the 800 × 500 screen.
  const QRect placed = readWindowSettings(*f.settings, {doubled}, 15).geometry;
  EXPECT_TRUE(doubled.contains(
      QRect(placed.topLeft(), placed.size() + QSize(FrameReserveWidth, FrameReserveHeight))))
      << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  EXPECT_GE(placed.y(), 0);
  // A placement stored on a larger screen comes back inside this one.
  f.settings->setValue("Settings", "WindowWidth", "24000");
  f.settings->setValue("Settings", "WindowHeight", "18000");
  f.settings->setValue("Settings", "WindowLeft", "300");
  f.settings->setValue("Settings", "WindowTop", "-900");
  const QRect big = readWindowSettings(*f.settings, {doubled}, 15).geometry;
  EXPECT_TRUE(doubled.contains(
      QRect(big.topLeft(), big.size() + QSize(FrameReserveWidth, FrameReserveHeight))));
  // The smallest window fits 1280 x 720 at double scale, with room for a panel.
  EXPECT_LE(MinimumWindowWidth + FrameReserveWidth, 640);
  EXPECT_LE(MinimumWindowHeight + FrameReserveHeight, 360 - 24);
  EXPECT_EQ(f.window->minimumSize(), QSize(MinimumWindowWidth, MinimumWindowHeight));
  // A normal screen keeps the game's own 800 x 600, centred.
  WindowFixture fresh;
  // With nothing stored, the 800 × 600 window on a 1400 × 900 screen sits at ((1400-800)/2,
  // (900-600)/2) = (300, 150).
  EXPECT_EQ(readWindowSettings(*fresh.settings, {QRect(0, 0, 1400, 900)}, 15).geometry,
            QRect(300, 150, 800, 600));
}

TEST(FirstHour, TheTallDialogsFitASmallScreenAtDoubleScale) {
  const QRect doubled(0, 0, 800, 500);
  const QSize frame(FrameReserveWidth, FrameReserveHeight);
  WindowFixture f;
  NewGameDialog model = NewGameDialog::open(f.folders, *f.settings, true);
  ScriptedFrontend frontend;
  NewGameWindow newGame(model, &f.folders, f.settings.get(), frontend);
  OptionsDialog options(Options{}, MailServerSettings{});
  RulesWindow rules(Rules{});
  StartingGridDialog gridModel(20);
  std::vector<std::string> drivers;
  // Twenty drivers, so the starting grid window is built with twenty rows.
  for (int c = 0; c < 20; ++c) drivers.push_back("DRIVER " + std::to_string(c + 1));
  StartingGridWindow grid(gridModel, drivers, &f.random);
  for (QWidget* dialog : {static_cast<QWidget*>(&newGame), static_cast<QWidget*>(&options),
                          static_cast<QWidget*>(&rules), static_cast<QWidget*>(&grid)}) {
    // Even at its minimum size plus the frame, each dialog must fit the 800 × 500 screen.
    const QSize least = dialog->minimumSizeHint() + frame;
    EXPECT_LE(least.width(), doubled.width()) << dialog->objectName().toStdString();
    EXPECT_LE(least.height(), doubled.height()) << dialog->objectName().toStdString();
    // Placed there, it is made smaller and moved on, its buttons in reach.
    const QRect placed = placeOnScreen(QRect(QPoint(40, 60), dialog->sizeHint() + QSize(200, 200)),
                                       dialog->minimumSizeHint(), doubled);
    EXPECT_TRUE(doubled.contains(QRect(placed.topLeft(), placed.size() + frame)))
        << dialog->objectName().toStdString();
  }
  // A window that fits is left where it is.
  EXPECT_EQ(placeOnScreen(QRect(10, 20, 300, 200), QSize(100, 100), doubled),
            QRect(10, 20, 300, 200));
}

TEST(FirstHour, ADialogOnASmallScreenTakesTheRoomThereIs) {
  // Qt keeps a window that sizes itself to two thirds of the screen; a small screen (or
  // one at double scale) would make the Rules dialog scroll sideways with room to spare.
  const QRect screen(0, 0, 800, 500);
  const QSize frame(FrameReserveWidth, FrameReserveHeight);
  // A width of 533 (two thirds of 800) grows to the hint's 700 while the height keeps 300, which
  // is above the hint's 200.
  EXPECT_EQ(grownToHint(QSize(533, 300), QSize(700, 200), screen), QSize(700, 300));
  // A hint larger than the screen is capped at the screen less the frame.
  EXPECT_EQ(grownToHint(QSize(533, 300), QSize(1200, 900), screen), screen.size() - frame);
  // A size that is already above its hint is kept.
  EXPECT_EQ(grownToHint(QSize(600, 400), QSize(100, 100), screen), QSize(600, 400));

  ScreenFitter fitter;
  // The fitter acts as an application-wide event filter only while the dialog is first shown.
  qApp->installEventFilter(&fitter);
  RulesWindow rules(Rules{});
  rules.show();
  QApplication::processEvents();
  qApp->removeEventFilter(&fitter);
  const QRect available = rules.screen()->availableGeometry();
  // The width that the fitter should reach: the hint, bounded by the screen less the frame.
  const QSize wanted = rules.sizeHint().boundedTo(available.size() - frame);
  EXPECT_GE(rules.width(), wanted.width());
  EXPECT_TRUE(available.contains(QRect(rules.pos(), rules.size() + frame)));
  // Where the screen is wide enough, nothing scrolls sideways.
  if (rules.sizeHint().width() <= available.width() - frame.width()) {
    for (QScrollArea* area : rules.findChildren<QScrollArea*>())
      EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  }
  rules.close();
}

TEST(FirstHour, AMuchLargerWindowCentresTheActiveCar) {
  ShownWindow f;
  Game& g = f.game();
  centerView(g.view);  // the player had looked elsewhere
  // Rendered once at the old size before the window grows.
  f.w().render();
  f.w().resize(1600, 1000);
  QApplication::processEvents();
  const Space* s = g.track.space(g.cars[static_cast<std::size_t>(g.currCar)].location);
  ASSERT_NE(s, nullptr);
  // Within one view unit of the view's centre on both axes.
  EXPECT_NEAR(g.view.toScreenX(s->x), g.view.width / 2, 1);
  EXPECT_NEAR(g.view.toScreenY(s->y), g.view.height / 2, 1);
}

TEST(FirstHour, TheTurnBannerNamesTheDriverUntilAKey) {
  ShownWindow f;
  TurnBannerWidget* banner = f.w().turnBanner();
  const Car& car = f.game().cars[static_cast<std::size_t>(f.game().currCar)];
  ASSERT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->driverText().toStdString(), car.driverName);
  EXPECT_EQ(banner->teamText().toStdString(), car.teamName);
  // The banner must lie within the track view.
  EXPECT_TRUE(f.w().trackView()->geometry().contains(banner->geometry()));
  EXPECT_EQ(f.w().windowTitle().toStdString(), f.game().controls.windowTitle);
  // Any game key, here G, puts the banner away.
  f.w().keyDown(key::G, 0);
  EXPECT_FALSE(banner->isVisible());
  // Its timer ends it too.
  f.w().run([](Game& g) {
    // 1 - currPos swaps between positions 0 and 1.
    g.currPos = 1 - g.currPos;  // the other car's turn
    advanceGame(g, Step::driver(g.mover()));
  });
  EXPECT_TRUE(banner->isVisible());
  // Firing the timer directly ends the banner without waiting for it.
  f.w().run([](Game& g) { fireTimer(g, TimerId::TurnBanner); });
  EXPECT_FALSE(banner->isVisible());
}

TEST(FirstHour, TheDriverCardLabelsEachWearRow) {
  ShownWindow f;
  DriverCardWidget* card = f.w().driverCard();
  const Car& car = f.game().cars[static_cast<std::size_t>(f.game().currCar)];
  QLabel* tires = card->wearLabel(0);
  ASSERT_TRUE(tires->isVisible());
  // The labels read 'T' and 'B', followed by the car's tire and brake counts.
  EXPECT_EQ(tires->text(), QStringLiteral("T %1").arg(car.tires));
  EXPECT_EQ(card->wearLabel(1)->text(), QStringLiteral("B %1").arg(car.brakes));
  EXPECT_FALSE(tires->toolTip().isEmpty());
  // The label stands before its row, never on a picture.
  EXPECT_LE(tires->geometry().right(), card->wearPicture(0, 0)->geometry().left());
  EXPECT_LE(card->geometry().width(), f.w().width());
}

TEST(FirstHour, RulesNeverPlayedSaySoAndTextsAreNotCut) {
  RulesWindow rules(Rules{});
  // Found by object name; a rule that was never played is disabled, and its tooltip says so.
  auto* hard = rules.findChild<QCheckBox*>(QStringLiteral("HardTires"));
  ASSERT_NE(hard, nullptr);
  EXPECT_FALSE(hard->isEnabled());
  EXPECT_TRUE(hard->toolTip().contains(QStringLiteral("not played")));
  auto* braking = rules.findChild<QCheckBox*>(QStringLiteral("Braking"));
  ASSERT_NE(braking, nullptr);
  // Braking is played, so its tooltip must not say otherwise.
  EXPECT_FALSE(braking->toolTip().contains(QStringLiteral("not played")));

  ShownWindow f;
  f.w().infoPanel()->button(InfoPanel::StandingsView)->click();
  StandingsGrid* standings = f.w().infoPanel()->standings();
  const QFontMetrics metrics(standings->font());
  // Column 6 must be wider than each of these status texts in the grid's font.
  for (const char* text : {"Engine Failure", "Blocking Crash", "Entering Pits"})
    EXPECT_GT(standings->columnWidth(6), metrics.horizontalAdvance(QString::fromLatin1(text)))
        << text;
  // Columns beyond a narrow panel are scrolled to, not cut off.
  EXPECT_EQ(standings->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST(FirstHour, PitOrderExplainsItselfAndNamesAOneDriverTeam) {
  std::vector<SetupTeam> teams = twoCarSetup().teams;
  // A third team with a single driver is added to the two-car setup.
  SetupTeam solo{"Solo Racing", "", 0x00A0F0u, {}};
  solo.drivers.push_back({"Cy Clone", "", 0x101010u, ""});
  teams.push_back(solo);
  PitOrderDialog model(static_cast<int>(teams.size()));
  PitOrderWindow window(model, teams);
  auto* explanation = window.findChild<QLabel*>(QStringLiteral("PitOrderExplanation"));
  ASSERT_NE(explanation, nullptr);
  EXPECT_TRUE(explanation->text().contains(QStringLiteral("Switch")));
  QStringList labels;
  for (QLabel* l : window.findChildren<QLabel*>())
    if (!l->isHidden()) labels << l->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("Cy Clone")));
  // The one-driver team must show its driver and the UnusedPitLabel text.
  EXPECT_TRUE(labels.contains(QString::fromLatin1(UnusedPitLabel)));
}

TEST(FirstHour, AFileOfAnotherKindIsCalledSo) {
  ShownWindow f;
  // A name with the game's extension that holds bytes which are not a game.
  const QString junk = f.dir.filePath("noise.tmq");
  {
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the bytes include zeros, which would otherwise end the literal.
    file.write(QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x01", 20));
  }
  const int cars = f.game().carCount();
  EXPECT_FALSE(f.w().openGame(junk.toStdString()));
  ASSERT_FALSE(f.asked.empty());
  EXPECT_EQ(f.asked.back().title, "Not a Game File");
  // rfind with position 0 only matches at the start, so this is a starts-with test.
  EXPECT_EQ(f.asked.back().text.rfind("This is not a game file: ", 0), 0u);
  // The car count is unchanged, which shows the current game was kept.
  EXPECT_EQ(f.game().carCount(), cars);
}

TEST(FirstHour, ResultPausesAreAnOptionAndSetTheTimers) {
  WindowFixture f;
  // The check runs once the Options dialog is open and is ended with OK.
  whenModal<OptionsDialog>(
      [](OptionsDialog& d) {
        auto* pauses = d.findChild<QComboBox*>(QStringLiteral("ResultPauses"));
        ASSERT_NE(pauses, nullptr);
        // Four choices, with '4 s' current and 'Off' last; index 2 is picked.
        ASSERT_EQ(pauses->count(), 4);
        EXPECT_EQ(pauses->currentText(), QStringLiteral("4 s"));
        EXPECT_EQ(pauses->itemText(3), QStringLiteral("Off"));
        pauses->setCurrentIndex(2);
        auto* banner = d.findChild<QCheckBox*>(QStringLiteral("TurnBanner"));
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->isChecked());
      },
      QStringLiteral("OK"));
  f.window->menuAction("&Options")->trigger();
  EXPECT_EQ(f.window->game().options.resultPauses, 2);
  // The choice is stored as its index, both in the game and in the settings.
  EXPECT_EQ(f.settings->value("Settings", "ResultPauses"), "2");
  // The next result pause runs for a second.
  f.newGame();
  f.window->run([](Game& g) {
    // forcedRolls makes the start roll a 10.
    g.forcedRolls = {10};
    rollCommand(g, RollBy::Player);  // the start roll
  });
  bool running = false;
  // Each slot index is a TimerId; every active result timer must run at 1000 ms, the pause that
  // index 2 gives.
  for (std::size_t i = 0; i < f.window->game().timers.slots.size(); ++i) {
    const auto id = static_cast<TimerId>(i);
    if (isResultTimer(id) && f.window->frontend().timerActive(id)) {
      running = true;
      EXPECT_EQ(f.window->frontend().timerInterval(id), 1000);
    }
  }
  EXPECT_TRUE(running);
}

}  // namespace
}  // namespace tarmaq::testing
