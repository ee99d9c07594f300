// The replay in the window: the bar under the board moves through the race while the
// live game waits aside untouched; "Show what happened since your last turn"; the Race
// Charts view; the race report; accepted moves sliding along their spaces.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "app/info_panel.h"
#include "app/key_router.h"
#include "app/main_window.h"
#include "app/race_charts_widget.h"
#include "app/replay_bar_widget.h"
#include "app/results_window.h"
#include "app/track_view_widget.h"
#include "app/widget_support.h"
#include "gamefile/game_file_writer.h"
#include "replay/race_history.h"
#include "replay/race_record.h"
#include "replay/recorded_move.h"
#include "replay/replay.h"
#include "replay/replay_session.h"
#include "support/auto_race.h"

namespace tarmaq::testing {
namespace {

// A finished race of four cars, saved where the window can open it.
struct SavedRace {
  QTemporaryDir dir;
  Game game;
  std::string path;
  explicit SavedRace(std::uint64_t seed = 3) {
    AutoRace race(seed, "BrackwoodRing.trk", "Modern.cls", 4, 1, allRules());
    EXPECT_TRUE(race.built);
    EXPECT_TRUE(runRace(race.game, race.services.driver).finished);
    game = race.game;
    game.services = {};
    path = dir.filePath("race.tmq").toStdString();
    EXPECT_TRUE(gameFileSave(game, path));
  }
  // The race as it waited for a move some way into it, saved.
  std::string waitingForAMove(std::vector<int>& spaces) {
    Replay replay(game);
    const RaceRecord& record = replay.record();
    for (std::size_t k = record.length() / 2; k < record.length(); ++k) {
      if (!record.step(k + 1)->is(StepKind::Move)) continue;
      const Game* waiting = replay.waitingAt(k);
      if (!waiting || !waiting->currentStepIs(StepKind::MoveWait)) continue;
      spaces = record.step(k + 1)->list;
      Game saved = *waiting;
      const std::string file = dir.filePath("waiting.tmq").toStdString();
      EXPECT_TRUE(gameFileSave(saved, file));
      return file;
    }
    ADD_FAILURE() << "no move to wait for";
    return {};
  }
};

std::string differences(const Game& a, const Game& b) {
  std::string out;
  for (const StateDifference& d : compareRaceStates(a, b)) out += describeDifference(a, d) + "\n";
  return out;
}

struct ShownWindow {
  WindowFixture f;
  QTimer resultsWatch;
  // The keys reach the window as the application routes them.
  KeyRouter router{f.window.get()};
  ShownWindow() {
    qApp->installEventFilter(&router);
    f.window->resize(1100, 760);
    f.window->show();
    // Opening a finished race shows its results, modal: close them as a player would.
    resultsWatch.setInterval(5);
    QObject::connect(&resultsWatch, &QTimer::timeout, [] {
      if (auto* results = qobject_cast<ResultsWindow*>(QApplication::activeModalWidget()))
        results->accept();
    });
    resultsWatch.start();
    QApplication::processEvents();
  }
  ~ShownWindow() { qApp->removeEventFilter(&router); }
  MainWindow& w() { return *f.window; }
  ReplayBarWidget& bar() { return *f.window->replayBar(); }
  void key(Qt::Key k) { QTest::keyClick(w().trackView(), k); }
};

TEST(ReplayWindow, MovesThroughTheRaceAndLeavesTheLiveGameUntouched) {
  SavedRace race;
  ShownWindow s;
  ASSERT_TRUE(s.w().openGame(race.path));
  const Game live = s.w().game();
  const bool saveEnabled = s.w().menuAction("&Save Game")->isEnabled();
  const std::size_t logRows = live.log.rows.size();

  s.w().menuAction("&Replay Race")->trigger();
  ASSERT_TRUE(s.w().replaying());
  EXPECT_TRUE(s.bar().isVisible());
  EXPECT_TRUE(s.w().menuAction("&Replay Race")->isChecked());
  // Nothing of the live game can be done while replaying.
  EXPECT_FALSE(s.w().menuAction("&Save Game")->isEnabled());
  EXPECT_FALSE(s.w().menuAction("&Load Game")->isEnabled());
  EXPECT_FALSE(s.w().toolbarAction("SaveGame")->isEnabled());
  EXPECT_FALSE(s.w().saveGame(false));
  s.w().run([](Game& g) { g.leadChange = 99; });
  EXPECT_NE(s.w().game().leadChange, 99);

  const RaceRecord record = raceRecord(live);
  s.key(Qt::Key_Home);
  EXPECT_EQ(s.bar().whereText(), "Before the start");
  EXPECT_FALSE(s.bar().button("PreviousStep")->isEnabled());
  for (int i = 0; i < 3; ++i) s.key(Qt::Key_Right);
  EXPECT_EQ(s.bar().slider()->value(), 3);
  const RecordPosition third = record.position(3);
  EXPECT_EQ(s.bar().whereText().toStdString(), "Round " + std::to_string(third.round) + ", step " +
                                                   std::to_string(third.step + 1) + " of " +
                                                   std::to_string(record.stepCount(third.round)));
  // The next round starts with its round step; the board and the log show the moment.
  s.key(Qt::Key_PageDown);
  s.key(Qt::Key_PageDown);
  const std::size_t at = static_cast<std::size_t>(s.bar().slider()->value());
  EXPECT_TRUE(record.step(at)->is(StepKind::Round));
  Replay check(live);
  EXPECT_EQ(differences(check.at(at), s.w().game()), "");
  EXPECT_LT(s.w().game().log.rows.size(), logRows);
  // The slider goes anywhere; a step back from there is the moment before it.
  s.bar().slider()->setValue(static_cast<int>(record.length() / 2));
  s.bar().button("PreviousStep")->click();
  EXPECT_EQ(differences(check.at(record.length() / 2 - 1), s.w().game()), "");

  // Playing, fast: it goes on by itself.
  s.bar().speed()->setCurrentIndex(static_cast<int>(ReplaySpeed::Fast));
  const int before = s.bar().slider()->value();
  s.bar().button("Play")->click();
  EXPECT_EQ(s.bar().button("Play")->text(), "Pause");
  EXPECT_TRUE(QTest::qWaitFor([&] { return s.bar().slider()->value() >= before + 2; }, 20000));
  s.bar().button("Play")->click();
  EXPECT_EQ(s.bar().button("Play")->text(), "Play");

  s.bar().button("LeaveReplay")->click();
  EXPECT_FALSE(s.w().replaying());
  EXPECT_FALSE(s.bar().isVisible());
  EXPECT_EQ(differences(live, s.w().game()), "");
  EXPECT_EQ(s.w().game().gameLogArray, live.gameLogArray);
  EXPECT_EQ(s.w().game().log.rows.size(), logRows);
  EXPECT_EQ(s.w().menuAction("&Save Game")->isEnabled(), saveEnabled);
}

TEST(ReplayWindow, AnEditedRecordShowsWhereTheReplayStopped) {
  SavedRace race;
  // A roll of round 3 that no die has.
  for (Step& step : race.game.gameLogArray[3])
    if (step.is(StepKind::GearRoll, RollPhase::Rolled)) {
      step.value = 31;
      break;
    }
  ASSERT_TRUE(gameFileSave(race.game, race.path));
  ShownWindow s;
  ASSERT_TRUE(s.w().openGame(race.path));
  const Game opened = s.w().game();
  s.w().startReplay();
  ASSERT_TRUE(s.w().replaying());
  EXPECT_TRUE(s.bar().stoppedText().startsWith("Round 3, step "))
      << s.bar().stoppedText().toStdString();
  EXPECT_FALSE(s.bar().button("NextStep")->isEnabled());
  EXPECT_EQ(s.w().game().currRound, 3);
  s.key(Qt::Key_Escape);
  EXPECT_FALSE(s.w().replaying());
  EXPECT_EQ(s.w().game().gameLogArray, opened.gameLogArray);
}

TEST(ReplayWindow, SinceYourLastTurnPlaysFromTheLastMoveOfTheCarToPlay) {
  SavedRace race;
  std::vector<int> spaces;
  const std::string waiting = race.waitingForAMove(spaces);
  ShownWindow s;
  ASSERT_TRUE(s.w().openGame(waiting));
  QPushButton* since = s.w().sinceLastTurnButton();
  ASSERT_TRUE(since->isVisible());
  EXPECT_EQ(since->text(), "Show what happened since your last turn");
  const Game live = s.w().game();
  const auto from = lastTurnOf(live, {live.mover()});
  ASSERT_TRUE(from);
  since->click();
  ASSERT_TRUE(s.w().replaying());
  EXPECT_FALSE(since->isVisible());
  EXPECT_TRUE(s.w().replaySession()->bar().sinceLastTurn);
  EXPECT_TRUE(s.w().replaySession()->bar().playing);
  EXPECT_GE(s.bar().slider()->value(), static_cast<int>(*from));
  // The first step shown is the car's own last move.
  EXPECT_TRUE(raceRecord(live).step(*from + 1)->is(StepKind::Move));
  s.w().leaveReplay();
  EXPECT_EQ(differences(live, s.w().game()), "");
}

TEST(ReplayWindow, AnAcceptedMoveSlidesAndTheNextCommandEndsIt) {
  SavedRace race;
  std::vector<int> spaces;
  const std::string waiting = race.waitingForAMove(spaces);
  for (bool animate : {true, false}) {
    SCOPED_TRACE(animate ? "animated" : "not animated");
    ShownWindow s;
    ASSERT_TRUE(s.w().openGame(waiting));
    s.w().game().options.animateMoves = animate;
    const int car = s.w().game().currCar;
    // The player answers the game's questions as the recorded move was made.
    PlanContext plan{PlanContext::Mode::Recorded, spaces.size()};
    s.w().frontend().answerHook = [&](const Message& m) {
      return answerForPlan(s.w().game(), m, plan);
    };
    s.w().run(
        [&](Game& g) { EXPECT_FALSE(playRecordedMove(g, spaces, BrakeTiming::AfterLastSpace)); });
    // The game has the car where the move ended at once; only the picture slides.
    EXPECT_EQ(s.w().game().cars[static_cast<std::size_t>(car)].location, spaces.back());
    EXPECT_EQ(s.w().animatingMove(), animate && spaces.size() >= 2);
    if (!s.w().animatingMove()) continue;
    EXPECT_EQ(s.w().trackView()->carShownAt.car, car);
    EXPECT_EQ(s.w().trackView()->carShownAt.location, spaces.front());
    s.w().run([](Game&) {});
    EXPECT_FALSE(s.w().animatingMove());
    EXPECT_EQ(s.w().trackView()->carShownAt.car, -1);
  }
}

TEST(ReplayWindow, RaceChartsViewAndTheRaceReport) {
  SavedRace race;
  ShownWindow s;
  ASSERT_TRUE(s.w().openGame(race.path));
  s.w().infoPanel()->button(InfoPanel::RaceChartsView)->click();
  RaceChartsWidget* charts = s.w().infoPanel()->raceCharts();
  ASSERT_TRUE(charts->isVisible());
  ASSERT_NE(charts->history(), nullptr);
  EXPECT_FALSE(charts->history()->stop);
  EXPECT_GT(charts->history()->charts.rounds.size(), 3u);
  for (auto chart :
       {RaceChartsWidget::LapChart, RaceChartsWidget::GapChart, RaceChartsWidget::WearChart}) {
    charts->showChart(chart);
    const QImage picture = charts->picture();
    int inked = 0;
    for (int y = 0; y < picture.height(); y += 2)
      for (int x = 0; x < picture.width(); x += 2)
        inked += picture.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 200) << chart;
  }
  // The same charts in a window of their own, larger than the view beside the standings.
  charts->showChart(RaceChartsWidget::GapChart);
  s.f.window->findChild<QPushButton*>("RaceChartsLarger")->click();
  RaceChartsWidget* larger = charts->larger();
  ASSERT_NE(larger, nullptr);
  EXPECT_TRUE(larger->isVisible());
  EXPECT_EQ(larger->chart(), RaceChartsWidget::GapChart);
  ASSERT_NE(larger->history(), nullptr);
  EXPECT_EQ(larger->history()->charts.rounds, charts->history()->charts.rounds);
  EXPECT_GT(larger->picture().height(), 2 * charts->picture().height());

  const QString file = QString::fromStdString(race.path) + ".report";
  s.w().chooseReportFile = [&] { return file; };
  ASSERT_TRUE(s.w().saveRaceReport());
  QFile page(file + ".html");
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QByteArray html = page.readAll();
  for (int car = 0; car < 4; ++car)
    EXPECT_TRUE(html.contains(QStringLiteral("<polyline data-car=\"%1\"").arg(car).toUtf8()))
        << car;
  EXPECT_TRUE(html.contains("src=\"data:image/png;base64,iVBOR"));
  EXPECT_FALSE(html.contains("<script"));
}

}  // namespace
}  // namespace tarmaq::testing
