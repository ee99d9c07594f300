// The seeded dice: every roll of a race is the draw of the game seed's stream numbered by
// the rolls recorded before it, so a reload rolls the same draw, mapped onto the faces of
// the gear then chosen.
#include "model/seeded_dice.h"

#include <gtest/gtest.h>

#include <set>

#include "gamefile/game_file_writer.h"
#include "model/game_seed.h"
#include "support/auto_race.h"
#include "support/round_trip.h"
#include "support/temp_folders.h"
#include "turn/game_file_open.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"

namespace tarmaq::testing {
namespace {

TEST(GameSeed, TextRoundTripAndMalformedSeeds) {
  const GameSeed seed = gameSeedFromNumber(7);
  const std::string text = formatGameSeed(seed);
  EXPECT_EQ(text.size(), 64u);
  EXPECT_EQ(parseGameSeed(text), seed);
  EXPECT_NE(gameSeedFromNumber(8), seed);
  for (const std::string& bad :
       {text.substr(1), text + "0", "g" + text.substr(1), text.substr(0, 63) + " ", std::string()})
    EXPECT_FALSE(parseGameSeed(bad)) << bad;
  // Two seeds drawn from the operating system differ.
  EXPECT_NE(drawGameSeed(), drawGameSeed());
}

TEST(GameSeed, TheStreamDependsOnSeedIndexAndAttemptAlone) {
  const GameSeed a = gameSeedFromNumber(1), b = gameSeedFromNumber(2);
  EXPECT_EQ(seededDraw(a, 41), seededDraw(a, 41));
  EXPECT_NE(seededDraw(a, 41), seededDraw(a, 42));
  EXPECT_NE(seededDraw(a, 41), seededDraw(b, 41));
  EXPECT_NE(seededDraw(a, 41), seededDraw(a, 41, 1));
  // Indices past 2^32 have blocks of their own, not the low half's.
  EXPECT_NE(seededDraw(a, 5), seededDraw(a, 5 + (std::uint64_t{1} << 32)));
  // Uniform enough for dice: every face of the event die turns up, none far from 1/20.
  std::array<int, 20> faces{};
  for (std::uint64_t i = 0; i < 20000; ++i) {
    const double d = seededDraw(a, i);
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    ++faces[static_cast<std::size_t>(d * 20)];
  }
  for (int n : faces) EXPECT_NEAR(n, 1000, 150);
}

// Plays the race until a car waits to roll in a gear it may choose.
bool playToGearChoice(AutoRace& race) {
  for (int i = 0; i < 20000; ++i) {
    Game& g = race.game;
    if (g.currRound >= 3 && g.currentStepIs(StepKind::GearRoll, RollPhase::Wait) &&
        g.controls.diePanel.visible && !g.controls.diePanel.valueVisible)
      return true;
    if (!fireArmedResultTimer(g) && !race.services.driver.act(g)) return false;
  }
  return false;
}

int rollIn(Game& game, int gear) {
  selectGear(game, gear);
  rollCommand(game, RollBy::Player);
  return std::stoi(game.controls.diePanel.valueText);
}

TEST(SeededDice, AReloadRollsTheSameDrawOnTheGearThenChosen) {
  AutoRace race(12, "VelmontPark.trk", "Modern.cls", 4, 1, allRules(), true);
  ASSERT_TRUE(race.built);
  ASSERT_TRUE(race.game.seed);
  ASSERT_TRUE(playToGearChoice(race));
  TempFolders temp;
  const auto file = temp.root() / "before-the-roll.tmq";
  ASSERT_TRUE(gameFileSave(race.game, file));
  const GameSeed seed = *race.game.seed;
  const std::uint64_t index = rollsRecorded(race.game.gameLogArray);
  const int gear = race.game.cars[static_cast<std::size_t>(race.game.currCar)].gear;

  const int first = rollIn(race.game, gear);
  EXPECT_EQ(first, faceOfDraw(race.game.raceClass, gear, seededDraw(seed, index)));
  for (int other : {gear, gear - 1}) {
    if (other < 1) continue;
    AutoRace again(12, "VelmontPark.trk", "Modern.cls", 4, 1, allRules());
    ASSERT_TRUE(loadInto(again.game, file));
    ASSERT_EQ(again.game.seed, seed);
    const int value = rollIn(again.game, other);
    EXPECT_EQ(value, faceOfDraw(again.game.raceClass, other, seededDraw(seed, index)))
        << "gear " << other;
    if (other == gear) {
      EXPECT_EQ(value, first);
    }
  }
}

TEST(SeededDice, SeededRacesRepeatWhateverTheRandomSourceAndUnseededOnesFollowIt) {
  auto results = [](bool seeded, std::uint64_t n, std::uint64_t salt) {
    AutoRace race(n, "VelmontPark.trk", "Modern.cls", 6, 1, allRules(), seeded);
    // The random source differs between the two runs; a seeded race does not follow it.
    race.services.random = SeededRandom(n * 1000 + salt);
    EXPECT_TRUE(race.built);
    runRace(race.game, race.services.driver);
    return race.game.gameLogArray;
  };
  EXPECT_EQ(results(true, 4, 1), results(true, 4, 2));
  EXPECT_NE(results(true, 4, 1), results(true, 5, 1));
  EXPECT_NE(results(false, 4, 1), results(false, 4, 2));
}

TEST(SeededDice, TiedGridRollsTakeTheNextAttemptAndEveryCarAPlaceOfItsOwn) {
  // 20 cars rolling for 20 places meet ties on every grid.
  AutoRace race(13, "BrackwoodRing.trk", "Modern.cls", 20, 1, allRules(), true);
  ASSERT_TRUE(race.built);
  std::set<int> places;
  for (int i = 0; i < 5000 && race.game.currRound == 0; ++i)
    ASSERT_TRUE(fireArmedResultTimer(race.game) || race.services.driver.act(race.game));
  for (const Step& s : race.game.gameLogArray.at(0))
    if (s.is(StepKind::GridRoll, RollPhase::Rolled)) {
      EXPECT_TRUE(places.insert(s.value).second);
    }
  EXPECT_EQ(places.size(), 20u);
  EXPECT_EQ(race.game.drawAttempt, 0);
}

}  // namespace
}  // namespace tarmaq::testing
