// A seeded race in the window: a game saved before a roll and opened again rolls the same
// by the gear and die buttons; the same draw on another gear after the reload is written
// into the log in red.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "app/driver_card_widget.h"
#include "app/panels.h"
#include "app/widget_support.h"
#include "engine/turn_controller.h"
#include "gamefile/game_file_writer.h"
#include "support/auto_race.h"

namespace tarmaq::testing {
namespace {

// A seeded race some rounds in, saved as it waits for a car's gear and roll.
struct SavedBeforeARoll {
  QTemporaryDir dir;
  std::string path = dir.filePath("race.tmq").toStdString();
  int gear = 0, otherGear = 0;
  SavedBeforeARoll() {
    AutoRace race(44, "VelmontPark.trk", "Modern.cls", 3, 1, allRules(), true);
    EXPECT_TRUE(race.built);
    Game& g = race.game;
    for (int i = 0; i < 20000; ++i) {
      if (g.currRound >= 3 && g.currentStepIs(StepKind::GearRoll, RollPhase::Wait) &&
          g.controls.diePanel.visible && !g.controls.diePanel.valueVisible)
        break;
      if (!fireArmedResultTimer(g) && !race.driver.act(g)) break;
    }
    EXPECT_TRUE(g.currentStepIs(StepKind::GearRoll, RollPhase::Wait));
    gear = g.cars[static_cast<std::size_t>(g.currCar)].gear;
    for (int k = 1; k <= 6 && !otherGear; ++k)
      if (k != gear && g.controls.driverCard.gears[static_cast<std::size_t>(k - 1)].enabled)
        otherGear = k;
    EXPECT_NE(otherGear, 0);
    g.services = {};
    EXPECT_TRUE(gameFileSave(g, path));
  }
};

struct Window {
  WindowFixture& f;
  explicit Window(WindowFixture& fixture) : f(fixture) {
    f.window->resize(1100, 760);
    f.window->show();
    QApplication::processEvents();
  }
  // Opens the file, picks the gear and clicks the die; what the die shows.
  std::string rollWith(const std::string& path, int gear) {
    EXPECT_TRUE(f.window->openGame(path));
    QApplication::processEvents();
    QWidget* button = f.window->driverCard()->gearButton(gear);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QWidget* die = f.window->diePanel()->die();
    QTest::mouseClick(die, Qt::LeftButton, Qt::NoModifier, die->rect().center());
    QApplication::processEvents();
    const Game& g = f.window->game();
    EXPECT_TRUE(g.controls.diePanel.valueVisible);
    EXPECT_EQ(g.cars[static_cast<std::size_t>(g.currCar)].gear, gear);
    return g.controls.diePanel.valueText;
  }
  bool logHasRed(const std::string& part) const {
    for (const LogRow& row : f.window->game().log.rows)
      if (row.color == LogRed && row.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST(SeededDiceWindow, AReloadRollsTheSameAndAnotherGearIsToldInRed) {
  SavedBeforeARoll saved;
  WindowFixture f;
  std::string first;
  {
    Window w(f);
    first = w.rollWith(saved.path, saved.gear);
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(w.logHasRed("rolled again after reloading"));
  }
  // The same installation opens the file it saved before the roll, again and again.
  for (int i = 0; i < 2; ++i) {
    f.open();
    Window w(f);
    EXPECT_EQ(w.rollWith(saved.path, saved.gear), first);
    EXPECT_FALSE(w.logHasRed("rolled again after reloading"));
  }
  f.open();
  Window w(f);
  const std::string other = w.rollWith(saved.path, saved.otherGear);
  const Game& g = f.window->game();
  EXPECT_TRUE(w.logHasRed(g.cars[static_cast<std::size_t>(g.currCar)].driverName +
                          " rolled again after reloading: first gear " +
                          std::to_string(saved.gear) + " for " + first + ", now gear " +
                          std::to_string(saved.otherGear) + " for " + other));
}

}  // namespace
}  // namespace tarmaq::testing
