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

#include "model/game_log.h"
#include "model/seeded_dice.h"
#include "model/step.h"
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
    const RaceOutcome outcome = runRace(race.game, race.services.driver);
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
  ASSERT_TRUE(runRace(race.game, race.services.driver).finished);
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

// Where a race rolled a damage die of another car: the round and step of the first
// "ROLL CLSN AUTO" (with the computer rolling) or of the first rolled "ROLL CLSN"
// (without), and the car it rolled for.
struct DamageRoll {
  std::size_t round = 0, step = 0;
  int car = -1;
  bool found = false;
};

DamageRoll firstCollisionRoll(const Game& game, RollPhase phase) {
  DamageRoll at;
  for (std::size_t r = 0; r < game.gameLogArray.size() && !at.found; ++r) {
    int car = -1;
    for (std::size_t i = 0; i < game.gameLogArray[r].size(); ++i) {
      const Step& step = game.gameLogArray[r][i];
      if (step.is(StepKind::Driver)) car = step.value;
      if (step.is(StepKind::CollisionRoll, phase)) {
        at = {r, i, car, true};
        break;
      }
    }
  }
  return at;
}

// A damage roll the computer made for another car replays the same with or without its
// "ROLL CLSN AUTO" step: the log's line of it is what shows the step went missing or
// was added, and so is a log line deleted on its own.
TEST(GameCheck, AComputerRollOfTheRecordAndTheLogsLineOfItMustAgree) {
  // Seed 12: the computer rolls the damage dice of other cars; seed 13: the players do.
  AutoRace automatic(12, "VelmontPark.trk", "Modern.cls", 6, 1, allRules(), true);
  AutoRace byHand(13, "VelmontPark.trk", "Modern.cls", 6, 1, allRules(), true);
  ASSERT_TRUE(automatic.built && byHand.built);
  ASSERT_TRUE(runRace(automatic.game, automatic.services.driver).finished);
  ASSERT_TRUE(runRace(byHand.game, byHand.services.driver).finished);
  ASSERT_TRUE(checkGame(automatic.game).ok());
  ASSERT_TRUE(checkGame(byHand.game).ok());
  const DamageRoll autoStep = firstCollisionRoll(automatic.game, RollPhase::Auto);
  const DamageRoll rolled = firstCollisionRoll(byHand.game, RollPhase::Rolled);
  ASSERT_TRUE(autoStep.found && rolled.found);
  const auto line = [](const Game& game, int car) {
    return "Computer auto-roll for " + game.cars[static_cast<std::size_t>(car)].driverName +
           " for possible collision";
  };

  Game deleted = automatic.game;
  auto& steps = deleted.gameLogArray[autoStep.round];
  steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(autoStep.step));

  Game unlogged = automatic.game;
  auto& rows = unlogged.log.rows;
  rows.erase(std::find_if(rows.begin(), rows.end(),
                          [](const LogRow& row) { return row.icon == number(Icon::AutoRoll); }));

  Game added = byHand.game;
  auto& into = added.gameLogArray[rolled.round];
  into.insert(into.begin() + static_cast<std::ptrdiff_t>(rolled.step),
              Step::rollAuto(StepKind::CollisionRoll));

  const int r1 = static_cast<int>(autoStep.round), r2 = static_cast<int>(rolled.round);
  const struct {
    const Game& game;
    int round, car;
    std::string what;
  } cases[] = {
      {deleted, r1, autoStep.car,
       "the log of round " + std::to_string(r1) + " shows \"" + line(deleted, autoStep.car) +
           "\", which the race record does not hold"},
      {unlogged, r1, autoStep.car,
       "the race record holds \"" + line(unlogged, autoStep.car) + "\" in round " +
           std::to_string(r1) + ", which the log does not show"},
      {added, r2, rolled.car,
       "the race record holds \"" + line(added, rolled.car) + "\" in round " + std::to_string(r2) +
           ", which the log does not show"},
  };
  for (const auto& c : cases) {
    const GameCheck check = checkGame(c.game);
    ASSERT_EQ(check.findings.size(), 1u) << c.what;
    const GameFinding& f = check.findings.front();
    EXPECT_EQ(f.what, c.what);
    EXPECT_EQ(f.round, c.round);
    EXPECT_EQ(f.car, c.car);
  }

  // A log opened cut short lacks the lines past its cut, and says so when opened.
  Game cut = automatic.game;
  auto& cutRows = cut.log.rows;
  cutRows.erase(std::find_if(cutRows.begin(), cutRows.end(),
                             [](const LogRow& row) { return row.icon == number(Icon::AutoRoll); }),
                cutRows.end());
  EXPECT_FALSE(checkGame(cut).ok());
  cut.keepGameFile = true;
  EXPECT_TRUE(checkGame(cut).ok());
}

}  // namespace
}  // namespace tarmaq::testing
