// A game checked against itself: every untouched seeded race passes; a roll changed, a
// wear field of a car changed or a step deleted is found, whichever it is. CI plays a
// bounded sample (TARMAQ_VERIFY_RACES raises it: scripts/verify-mutations.sh plays 200).
#include "replay/game_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/seeded_dice.h"
#include "engine/step.h"
#include "support/auto_race.h"

namespace tarmaq::testing {
namespace {

// Without a count asked for, every kind of change is tried at this many places of each
// race, spread over the race; with one, everywhere.
std::size_t placesPerKind() { return std::getenv("TARMAQ_VERIFY_RACES") ? SIZE_MAX : 25; }

int racesToPlay() {
  if (const char* n = std::getenv("TARMAQ_VERIFY_RACES")) return std::max(1, std::atoi(n));
#ifdef TARMAQ_SANITIZED
  return 1;
#else
  return 3;
#endif
}

struct Setting {
  const char* track;
  const char* raceClass;
  int cars;
  int laps;
};

constexpr Setting Settings[] = {{"VelmontPark.trk", "Modern.cls", 4, 1},
                                {"BrackwoodRing.trk", "Vintage.cls", 3, 2},
                                {"TallisSpeedway.trk", "Sprint.cls", 5, 1},
                                {"PortCastellane.trk", "Endurance.cls", 2, 1},
                                {"ColDeSarvenne.trk", "Modern.cls", 6, 1},
                                {"FarrowmoorRaceway.trk", "Vintage.cls", 3, 1},
                                {"NerecourtInternational.trk", "Sprint.cls", 4, 2},
                                {"SelvaroNightCircuit.trk", "Endurance.cls", 3, 1}};

Setting settingOf(int n) { return Settings[static_cast<std::size_t>(n) % std::size(Settings)]; }

// The wear fields of a car, each changed by one point.
using WearField = int Car::*;
constexpr WearField WearFields[] = {&Car::tires, &Car::brakes, &Car::fuel,
                                    &Car::body,  &Car::engine, &Car::roadHold};

TEST(GameCheck, EveryRollWearFieldAndStepChangedIsFound) {
  const int races = racesToPlay();
  for (int n = 0; n < races; ++n) {
    const Setting s = settingOf(n);
    const std::uint64_t seed = 500 + static_cast<std::uint64_t>(n);
    // Every setting meets both rule sets over the long run.
    const bool everyRule = (n + n / static_cast<int>(std::size(Settings))) % 2 != 0;
    AutoRace race(seed, s.track, s.raceClass, s.cars, s.laps, everyRule ? allRules() : noRules(),
                  true);
    ASSERT_TRUE(race.built);
    const RaceOutcome outcome = runRace(race.game, race.driver);
    if (!outcome.finished) {
      ADD_FAILURE() << "race " << seed << ": " << outcome.stuckAt;
      continue;
    }
    const Game& game = race.game;
    const std::string name = "race " + std::to_string(seed) + " " + s.track;

    const GameCheck clean = checkGame(game);
    if (!clean.ok()) {
      ADD_FAILURE() << name << ": the untouched race does not check: "
                    << (clean.findings.empty() ? clean.fileWarnings.front()
                                               : describeFinding(game, clean.findings[0]));
      continue;
    }
    EXPECT_TRUE(clean.diceChecked);

    int mutations = 0;
    std::size_t steps = 0, rolls = 0;
    for (const auto& round : game.gameLogArray)
      for (const Step& step : round) {
        steps += !step.is(StepKind::Empty) && !step.waits();
        rolls += step.isRoll() && step.phase == RollPhase::Rolled;
      }
    const std::size_t stepStride = std::max<std::size_t>(1, steps / placesPerKind());
    const std::size_t rollStride = std::max<std::size_t>(1, rolls / placesPerKind());
    std::size_t stepNo = 0, rollNo = 0;
    for (std::size_t r = 0; r < game.gameLogArray.size(); ++r) {
      for (std::size_t i = 0; i < game.gameLogArray[r].size(); ++i) {
        const Step& step = game.gameLogArray[r][i];
        if (step.is(StepKind::Empty) || step.waits()) continue;
        // The last step of the record is always among those tried.
        const bool lastStep =
            r + 1 == game.gameLogArray.size() && i + 1 == game.gameLogArray[r].size();
        if (stepNo++ % stepStride == 0 || lastStep) {
          Game deleted = game;
          auto& round = deleted.gameLogArray[r];
          round.erase(round.begin() + static_cast<std::ptrdiff_t>(i));
          EXPECT_FALSE(checkGame(deleted).ok()) << name << ": deleting round " << r << " step " << i
                                                << " (" << formatStep(step) << ") is not found";
          ++mutations;
        }
        if (step.isRoll() && step.phase == RollPhase::Rolled && rollNo++ % rollStride == 0) {
          Game rolled = game;
          ++rolled.gameLogArray[r][i].value;
          const GameCheck c = checkGame(rolled);
          ++mutations;
          // Every change is tried: the long run counts every one it misses.
          if (c.findings.empty()) {
            ADD_FAILURE() << name << ": roll at round " << r << " step " << i << " is not found";
            continue;
          }
          EXPECT_EQ(c.findings.front().round, static_cast<int>(r)) << name;
          // A value no face of the die shows stops the replay there, a grid roll onto a
          // place taken is rolled again; a value that sends the race another way before
          // its die is rolled stops the replay at the changed step, which it names; any
          // other does not match the dice.
          const GameFinding& first = c.findings.front();
          if (r > 0 && first.what.find("is not a face of") == std::string::npos &&
              first.what.find("does not match this game's dice") == std::string::npos) {
            EXPECT_NE(
                first.what.find("the record has \"" + formatStep(rolled.gameLogArray[r][i]) + "\""),
                std::string::npos)
                << describeFinding(rolled, first);
          }
        }
      }
    }
    for (std::size_t c = 0; c < game.cars.size(); ++c)
      for (WearField field : WearFields) {
        Game worn = game;
        worn.cars[c].*field += 1;
        const GameCheck check = checkGame(worn);
        ++mutations;
        if (check.findings.empty()) {
          ADD_FAILURE() << name << ": car " << c << " wear not found";
          continue;
        }
        EXPECT_NE(
            describeFinding(worn, check.findings.front()).find(game.cars[c].driverName + ": "),
            std::string::npos)
            << describeFinding(worn, check.findings.front());
      }
    EXPECT_GT(mutations, 50) << name;
    // The long run names every race it changed, for the script's summary.
    if (std::getenv("TARMAQ_VERIFY_RACES"))
      std::printf("mutated %s %s %d cars %d laps %s: %d changes\n", name.c_str(), s.raceClass,
                  s.cars, s.laps, everyRule ? "all rules" : "no rules", mutations);
    EXPECT_EQ(checkGame(game).ok(), true) << name << ": the game itself was left as it was";
  }
}

TEST(GameCheck, FindingsReadAsTheWindowSaysThem) {
  AutoRace race(31, "VelmontPark.trk", "Modern.cls", 2, 1, noRules(), true);
  ASSERT_TRUE(race.built);
  ASSERT_TRUE(runRace(race.game, race.driver).finished);
  Game& game = race.game;
  game.cars[1].tires += 1;
  const GameCheck check = checkGame(game);
  ASSERT_FALSE(check.findings.empty());
  EXPECT_EQ(describeFinding(game, check.findings.front()),
            game.cars[1].driverName + ": tires " + std::to_string(game.cars[1].tires) +
                " in the file, " + std::to_string(game.cars[1].tires - 1) + " by the race record");
  const GameFinding roll{14, 3, 0, "the recorded roll 11 does not match this game's dice (7)"};
  EXPECT_EQ(describeFinding(game, roll), "Round 14, " + game.cars[0].driverName +
                                             ": the recorded roll 11 does not match this game's "
                                             "dice (7)");
}

}  // namespace
}  // namespace tarmaq::testing
