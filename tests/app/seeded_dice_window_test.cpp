// A seeded race in the window: a game saved before a roll and opened again rolls the same
// by the gear and die buttons; the same draw on another gear after the reload is written
// into the log in red. A file edited by hand opens with the "Game Check" warning and a red
// line that the next player to open it sees too.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <fstream>

#include "app/driver_card_widget.h"
#include "app/panels.h"
#include "app/widget_support.h"
#include "gamefile/game_file_writer.h"
#include "support/auto_race.h"
#include "support/file_text.h"
#include "turn/turn_controller.h"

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
      if (!fireArmedResultTimer(g) && !race.services.driver.act(g)) break;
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

// The file with one more tire point for the car driven by `driver`: the twelfth line
// after its name is its tires.
void addTirePoint(const std::string& path, const std::string& driver) {
  std::string text = fileText(path);
  std::size_t at = text.find("\r\nDriver:" + driver + "\r\n");
  ASSERT_NE(at, std::string::npos);
  for (int line = 0; line < 12; ++line) at = text.find("\r\n", at + 2);
  const std::size_t end = text.find("\r\n", at + 2);
  const int tires = std::stoi(text.substr(at + 2, end - at - 2));
  text.replace(at + 2, end - at - 2, " " + std::to_string(tires + 1) + " ");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(SeededDiceWindow, AFileEditedByHandIsToldOnOpeningAndStaysToldInItsLog) {
  SavedBeforeARoll saved;
  WindowFixture f;
  std::string driver;
  int tires = 0;
  {
    AutoRace probe(44, "VelmontPark.trk", "Modern.cls", 3, 1, allRules(), true);
    driver = probe.game.cars[0].driverName;
  }
  {
    Window w(f);
    ASSERT_TRUE(f.window->openGame(saved.path));
    tires = f.window->game().cars[0].tires;
  }
  addTirePoint(saved.path, driver);
  const std::string finding = driver + ": tires " + std::to_string(tires + 1) + " in the file, " +
                              std::to_string(tires) + " by the race record";
  const auto told = [&] {
    return std::count_if(f.asked.begin(), f.asked.end(), [&](const Message& m) {
      return m.title == "Game Check" && m.text == finding;
    });
  };
  const auto redLines = [&] {
    return std::count_if(
        f.window->game().log.rows.begin(), f.window->game().log.rows.end(), [&](const LogRow& row) {
          return row.color == LogRed && row.text.find(finding) != std::string::npos;
        });
  };
  f.open();
  {
    Window w(f);
    ASSERT_TRUE(f.window->openGame(saved.path));
    EXPECT_EQ(told(), 1);
    EXPECT_EQ(redLines(), 1);
    ASSERT_TRUE(f.window->saveGame(false));
  }
  // The next player opens the file saved with the red line: told again, the line not
  // written twice.
  f.open();
  Window w(f);
  ASSERT_TRUE(f.window->openGame(saved.path));
  EXPECT_EQ(told(), 2);
  EXPECT_EQ(redLines(), 1);
}

}  // namespace
}  // namespace tarmaq::testing
