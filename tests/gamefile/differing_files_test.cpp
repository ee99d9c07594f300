// A race opened where its circuit or class file is not the one it was created with: a
// file that still holds the race opens with a warning naming it; a circuit the race's
// cars cannot stand on is refused by name, and the game file is not called damaged.
#include <gtest/gtest.h>

#include <fstream>

#include "gamefile/game_file_writer.h"
#include "replay/game_check.h"
#include "support/auto_race.h"
#include "support/fakes.h"
#include "support/file_text.h"
#include "support/shipped_game.h"
#include "support/temp_folders.h"
#include "turn/game_file_open.h"
#include "turn/turn_controller.h"

namespace tarmaq::testing {
namespace {

// A seeded race on Brackwood Ring, ten rounds in, saved; and an installation of its own
// whose circuit and class files the cases change.
struct Installation {
  TempFolders temp;
  std::filesystem::path race = temp.root() / "Games" / "race.tmq";
  std::filesystem::path plain = temp.root() / "Games" / "plain.tmq";
  Installation() {
    AutoRace played(61, "BrackwoodRing.trk", "Modern.cls", 3, 1, allRules(), true);
    EXPECT_TRUE(played.built);
    for (int i = 0; i < 50000 && played.game.currRound < 10; ++i)
      if (!fireArmedResultTimer(played.game) && !played.services.driver.act(played.game)) break;
    EXPECT_GE(played.game.currRound, 10);
    EXPECT_TRUE(gameFileSave(played.game, race));
    // The same race as a build before fingerprints wrote it.
    std::string text = fileText(race);
    std::ofstream(plain, std::ios::binary) << text.substr(0, text.find("Added Section"));
    restore();
  }
  void restore() const {
    temp.add("Classes", shippedData("Classes/Modern.cls"));
    temp.add("Tracks", shippedData("Tracks/BrackwoodRing.trk"));
  }
  // The circuit file here, with another circuit's content or one line end changed.
  void circuitFrom(const std::string& other) const {
    std::filesystem::copy_file(shippedData("Tracks/" + other),
                               temp.root() / "Tracks" / "BrackwoodRing.trk",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void edit(const std::string& file, const std::string& from, const std::string& to) const {
    const auto path = temp.root() / file;
    std::string text = fileText(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary) << text;
  }
};

struct Opening : TestGame {
  explicit Opening(const Installation& here) { game.services.folders = &here.temp.folders(); }
};

TEST(DifferingFiles, AChangedCircuitOrClassThatStillHoldsTheRaceOpensWithAWarningByName) {
  Installation here;
  const struct {
    const char* file;
    const char* from;
    const char* to;
    const char* warning;  // empty: no warning
  } cases[] = {
      {"", "", "", ""},
      // Line ends alone do not make another file.
      {"Tracks/BrackwoodRing.trk", "\n", "\r\n", ""},
      {"Classes/Modern.cls", "\n\"Wear\"\n5,", "\n\"Wear\"\n6,",
       "Your Modern Single-Seaters differs from the one this race was created with: the race "
       "may not play as it did for the other players"},
  };
  for (const auto& c : cases) {
    here.restore();
    if (*c.file) here.edit(c.file, c.from, c.to);
    Opening o(here);
    ASSERT_EQ(gameFileOpen(o.game, here.race), OpenResult::Opened) << c.file;
    const GameCheck check = checkGame(o.game);
    if (*c.warning) {
      ASSERT_EQ(check.fileWarnings.size(), 1u) << c.file;
      EXPECT_EQ(check.fileWarnings[0], c.warning);
    } else {
      EXPECT_TRUE(check.fileWarnings.empty()) << c.file << ": " << check.fileWarnings[0];
    }
  }
  // The circuit's name in the warning is the one the file here gives.
  here.restore();
  here.edit("Tracks/BrackwoodRing.trk", "\"Brackwood Ring\"", "\"Brackwood Ring II\"");
  Opening o(here);
  ASSERT_EQ(gameFileOpen(o.game, here.race), OpenResult::Opened);
  const GameCheck check = checkGame(o.game);
  ASSERT_EQ(check.fileWarnings.size(), 1u);
  EXPECT_EQ(check.fileWarnings[0].rfind("Your Brackwood Ring II differs from the one", 0), 0u);
}

TEST(DifferingFiles, ACircuitTheCarsCannotStandOnIsBlamedNotTheGameFile) {
  Installation here;
  here.circuitFrom("SelvaroNightCircuit.trk");
  Opening o(here);
  here.temp.add("Tracks", shippedData("Tracks/VelmontPark.trk"));
  ASSERT_TRUE(buildNewGame(o.game, shippedSetup(2, 1, "VelmontPark.trk")));
  const auto before = o.game.cars;
  std::string reason;
  ASSERT_EQ(gameFileOpen(o.game, here.race, &reason), OpenResult::CircuitDiffers);
  ASSERT_FALSE(o.frontend.messages.empty());
  const Message& m = o.frontend.messages.back();
  EXPECT_EQ(m.title, "Circuit Differs");
  EXPECT_EQ(m.text, "The game file you specified:\r\n" + here.race.string() +
                        "\r\ncannot be played here: your Selvaro Night Circuit (BrackwoodRing.trk) "
                        "differs from the one this race was created with, and the race's cars "
                        "stand where your circuit has no space. Get the circuit file the other "
                        "players use, then open the game again.");
  EXPECT_EQ(
      reason,
      "your Selvaro Night Circuit (BrackwoodRing.trk) differs from the one this race was created "
      "with: the race's cars stand where your circuit has no space");
  EXPECT_EQ(o.game.cars, before);

  // Without the fingerprint nothing says the circuit changed: the file is damaged, as
  // before.
  Opening old(here);
  EXPECT_EQ(gameFileOpen(old.game, here.plain), OpenResult::Damaged);
  ASSERT_FALSE(old.frontend.messages.empty());
  EXPECT_EQ(old.frontend.messages.back().title, "Game File Damaged");
}

// A race saved while a driver plans a long move: eleven spaces of a top-gear roll
// stepped, the move not yet accepted.
std::string savedWhilePlanningALongMove(const std::filesystem::path& to) {
  AutoRace played(64, "BrackwoodRing.trk", "Modern.cls", 3, 3, noRules(), true);
  EXPECT_TRUE(played.built);
  Game& g = played.game;
  for (int i = 0; i < 200000; ++i) {
    const Step* now = g.currentStep();
    if (now && now->is(StepKind::MoveWait) && g.moves.size() >= 12) break;
    if (!fireArmedResultTimer(g) && !played.services.driver.act(g)) break;
  }
  EXPECT_GE(g.moves.size(), 12u);
  EXPECT_TRUE(gameFileSave(g, to));
  return fileText(to);
}

TEST(DifferingFiles, AClassWhoseDiceCannotGiveTheRaceIsBlamedNotTheGameFile) {
  Installation here;
  const auto race = here.temp.root() / "Games" / "planning.tmq";
  const std::string text = savedWhilePlanningALongMove(race);
  // The class here: every die of gears 4 to 6 shows 1, so no roll is over 8.
  const auto smallDice = [&] {
    here.restore();
    here.edit("Classes/Modern.cls", "7,8,8,9,9,9,10,10,10,11,11,12", "1,1,1,1,1,1,1,1,1,1,1,1");
    here.edit("Classes/Modern.cls", "11,12,12,13,13,14,14,15,15,15,16,16,16,17,17,18,18,19,19,20",
              "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    here.edit("Classes/Modern.cls",
              "21,22,22,23,23,23,24,24,24,25,25,25,25,26,26,26,26,27,27,27,27,28,28,28,29,29,29,30,"
              "30,30",
              "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
  };
  smallDice();
  Opening o(here);
  std::string reason;
  ASSERT_EQ(gameFileOpen(o.game, race, &reason), OpenResult::ClassDiffers);
  ASSERT_FALSE(o.frontend.messages.empty());
  const Message& m = o.frontend.messages.back();
  EXPECT_EQ(m.title, "Class Differs");
  EXPECT_EQ(m.text, "The game file you specified:\r\n" + race.string() +
                        "\r\ncannot be played here: your Modern Single-Seaters (Modern.cls) "
                        "differs from the one this race was created with, and the move being "
                        "planned is longer than your class's dice allow. Get the class file the "
                        "other players use, then open the game again.");
  EXPECT_EQ(reason,
            "your Modern Single-Seaters (Modern.cls) differs from the one this race was created "
            "with: the move being planned is longer than your class's dice allow");

  // With the class it was created with the race opens; without its fingerprint the same
  // move under the small dice is damage, as before.
  here.restore();
  Opening same(here);
  EXPECT_EQ(gameFileOpen(same.game, race), OpenResult::Opened);
  smallDice();
  std::ofstream(race, std::ios::binary) << text.substr(0, text.find("Added Section"));
  Opening old(here);
  EXPECT_EQ(gameFileOpen(old.game, race, &reason), OpenResult::Damaged);
  EXPECT_EQ(reason, "its planned move is longer than any move can be");
}

}  // namespace
}  // namespace tarmaq::testing
