// The replay plays a race's record again through the game's own commands: at its end it
// stands exactly where the race stands, at every round it stands where the race stood,
// and a record the rules do not follow stops it with the round, the step and the reason.
#include "replay/replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "driver/race_signature.h"
#include "model/game_state.h"
#include "replay/race_record.h"
#include "support/auto_race.h"

namespace tarmaq {
namespace {

using testing::AutoRace;

std::string differences(const Game& held, const Game& replayed) {
  std::string out;
  for (const StateDifference& d : compareRaceStates(held, replayed))
    out += describeDifference(held, d) + "\n";
  return out;
}

// Notes the state of the race each time a round begins, while it is played.
struct RoundStarts final : StepObserver {
  std::vector<std::pair<std::size_t, Game>> states;  // steps made, the race then
  void stepStored(const Game& game, const Step& step) override {
    if (!step.is(StepKind::Round)) return;
    Game copy = game;
    copy.services = {};
    states.emplace_back(raceRecord(game).length(), std::move(copy));
  }
};

// Notes every roll as the race takes it, and changes none.
struct SeenRolls final : RollHook {
  std::vector<std::pair<int, int>> rolls;  // die kind, value, from round 1 on
  int roll(const Game& game, int dieKind, int value) override {
    // The grid rolls of round 0 that a tie sent round again are not all kept.
    if (game.currRound >= 1) rolls.emplace_back(dieKind, value);
    return value;
  }
};

struct RaceCase {
  std::uint64_t seed;
  const char* track;
  const char* raceClass;
  int cars;
  int laps;
  bool allRules;
};

TEST(Replay, AWholeRaceReplaysToItsEndAndToEveryRoundStart) {
  const RaceCase cases[] = {
      {1, "VelmontPark.trk", "Modern.cls", 6, 1, true},
      {2, "BrackwoodRing.trk", "Vintage.cls", 8, 2, true},
      {3, "PortCastellane.trk", "Modern.cls", 4, 1, false},
      {4, "VelmontPark.trk", "Vintage.cls", 10, 3, true},
  };
  for (const RaceCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << " on " << c.track);
    AutoRace race(c.seed, c.track, c.raceClass, c.cars, c.laps,
                  c.allRules ? testing::allRules() : testing::noRules());
    ASSERT_TRUE(race.built);
    RoundStarts rounds;
    SeenRolls played;
    race.game.services.observer = &rounds;
    race.game.services.rolls = &played;
    ASSERT_TRUE(runRace(race.game, race.services.driver).finished);
    race.game.services.observer = nullptr;
    race.game.services.rolls = nullptr;

    // The replay answers the same rolls, with the same dice, in the same order (a roll
    // made again when a move is tried another way counts once, at its place).
    std::map<std::pair<int, int>, std::pair<int, int>> byPlace;
    ReplayOptions options;
    options.onRoll = [&](const RecordedRoll& r) {
      if (r.round >= 1) byPlace[{r.round, r.step}] = {r.dieKind, r.value};
    };
    Replay replay(race.game, options);
    const Game& end = replay.atEnd();
    ASSERT_FALSE(replay.stop()) << describeStop(*replay.stop());
    EXPECT_EQ(differences(race.game, end), "");
    EXPECT_EQ(end.gameLogArray, race.game.gameLogArray);
    std::vector<std::pair<int, int>> replayed;
    for (const auto& [place, roll] : byPlace) replayed.push_back(roll);
    EXPECT_EQ(replayed, played.rolls);
    ASSERT_FALSE(rounds.states.empty());
    // Forward from the start, then backward from the end: the checkpoints give the same
    // race as playing on does.
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < rounds.states.size(); ++i) {
        const auto& [steps, state] = rounds.states[pass == 0 ? i : rounds.states.size() - 1 - i];
        const Game& then = replay.at(steps);
        ASSERT_FALSE(replay.stop()) << describeStop(*replay.stop());
        ASSERT_EQ(differences(state, then), "") << "at round " << state.currRound;
      }
    }
  }
}

// One seeded automatic race, played while the race is noted at every round start, then
// replayed to its end and to each of those round starts: what differs first, or nothing.
std::string replayMismatch(int k) {
  static const char* const tracks[] = {"BrackwoodRing.trk",     "ColDeSarvenne.trk",
                                       "FarrowmoorRaceway.trk", "NerecourtInternational.trk",
                                       "PortCastellane.trk",    "SelvaroNightCircuit.trk",
                                       "TallisSpeedway.trk",    "VelmontPark.trk"};
  static const char* const classes[] = {"Modern.cls", "Vintage.cls", "Sprint.cls", "Endurance.cls"};
  static const char* const ruleSets[] = {"default", "all", "none"};
  const auto seed = static_cast<std::uint64_t>(100 + k);
  // Strides that meet every circuit with every class and rule set within a few dozen.
  const char* track = tracks[k % 8];
  const char* raceClass = classes[(k + k / 8) % 4];
  const char* rules = ruleSets[k % 3];
  const int cars = 2 + static_cast<int>(seed * 7 % 19);
  const int laps = 1 + k / 3 % 3;
  const std::string race = "seed " + std::to_string(seed) + ", " + std::to_string(cars) +
                           " cars, " + std::to_string(laps) + " laps on " + track + " with " +
                           raceClass + ", rules " + rules + ": ";
  AutoRace played(seed, track, raceClass, cars, laps, *rulePreset(rules, laps));
  if (!played.built) return race + "not built";
  RoundStarts rounds;
  played.game.services.observer = &rounds;
  if (!runRace(played.game, played.services.driver).finished) return race + "not finished";
  played.game.services.observer = nullptr;
  Replay replay(played.game);
  const Game& end = replay.atEnd();
  if (replay.stop()) return race + describeStop(*replay.stop());
  if (const std::string d = differences(played.game, end); !d.empty())
    return race + "at the end " + d;
  for (const auto& [steps, state] : rounds.states)
    if (const std::string d = differences(state, replay.at(steps)); !d.empty())
      return race + "at round " + std::to_string(state.currRound) + " " + d;
  return {};
}

// Seeded automatic races over every circuit, class and rule set, each replayed to its end
// and to every round start. CI plays a bounded sample; scripts/replay-races.sh plays the
// long measurement (TARMAQ_REPLAY_RACES races from TARMAQ_REPLAY_FIRST on).
TEST(Replay, SeededRacesOfEveryCircuitClassAndRuleSet) {
  int races = 12;
#ifdef TARMAQ_SANITIZED
  races = 3;
#endif
  int first = 0;
  if (const char* env = std::getenv("TARMAQ_REPLAY_RACES")) races = std::atoi(env);
  if (const char* env = std::getenv("TARMAQ_REPLAY_FIRST")) first = std::atoi(env);
  int followed = 0;
  for (int k = first; k < first + races; ++k) {
    const std::string mismatch = replayMismatch(k);
    if (mismatch.empty())
      ++followed;
    else
      ADD_FAILURE() << mismatch;
  }
  std::printf("replayed %d of %d seeded races to their end and every round start\n", followed,
              races);
}

// A finished four-car race with every rule, to be edited.
Game finishedRace() {
  AutoRace race(6, "BrackwoodRing.trk", "Modern.cls", 4, 1, testing::allRules());
  EXPECT_TRUE(race.built);
  EXPECT_TRUE(runRace(race.game, race.services.driver).finished);
  Game game = race.game;
  game.services = {};
  return game;
}

// Where a stored step stands in the record: its round and its place among the round's
// recorded steps.
ReplayStop placeOf(const Game& game, int round, std::size_t index) {
  const auto& steps = game.gameLogArray[static_cast<std::size_t>(round)];
  int step = 0;
  for (std::size_t i = 0; i < index; ++i) step += isRecordedStep(steps[i]) ? 1 : 0;
  return ReplayStop{round, step, ""};
}

// The first stored step of round 3 or later that `wanted` accepts: its round and index.
std::pair<int, std::size_t> find(const Game& game, const std::function<bool(const Step&)>& wanted) {
  for (std::size_t r = 3; r < game.gameLogArray.size(); ++r)
    for (std::size_t i = 0; i < game.gameLogArray[r].size(); ++i)
      if (wanted(game.gameLogArray[r][i])) return {static_cast<int>(r), i};
  ADD_FAILURE() << "no such step";
  return {0, 0};
}

TEST(Replay, AnEditedRecordStopsAtTheEditedStepWithItsReason) {
  const Game original = finishedRace();
  {
    Replay clean(original);
    clean.atEnd();
    ASSERT_FALSE(clean.stop()) << describeStop(*clean.stop());
  }
  struct Edit {
    const char* what;
    std::function<bool(const Step&)> at;
    std::function<void(Step&)> change;
    const char* reason;  // the start of the stop's reason
  };
  const Edit edits[] = {
      {"a roll that is no face of its die",
       [](const Step& s) { return s.is(StepKind::GearRoll, RollPhase::Rolled); },
       [](Step& s) { s.value = 31; }, "the recorded roll 31 is not a face of the "},
      {"a step of no known form", [](const Step& s) { return s.is(StepKind::Driver); },
       [](Step& s) { s = Step::other("DRVR SOON"); },
       "the record holds a step of no known form: \"DRVR SOON\""},
      {"a car out of its turn", [](const Step& s) { return s.is(StepKind::Driver); },
       [](Step& s) { s.value = (s.value + 1) % 4; }, "the race gives \"DRVR "},
      {"a move to a space no lane leads to",
       [](const Step& s) { return s.is(StepKind::Move) && s.list.size() >= 2; },
       [](Step& s) { s.list.back() = s.list.front(); }, "the recorded move "},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    Game edited = original;
    const auto [round, index] = find(edited, e.at);
    e.change(edited.gameLogArray[static_cast<std::size_t>(round)][index]);
    const ReplayStop expected = placeOf(edited, round, index);

    Replay replay(edited);
    const Game& end = replay.atEnd();
    ASSERT_TRUE(replay.stop());
    EXPECT_EQ(replay.stop()->round, expected.round);
    EXPECT_EQ(replay.stop()->step, expected.step);
    EXPECT_EQ(replay.stop()->reason.rfind(e.reason, 0), 0u) << replay.stop()->reason;
    // No state past the stop is made up: the end shown is the last step followed.
    const std::size_t followed = replay.followed();
    EXPECT_EQ(followed, replay.record().count(RecordPosition{round, expected.step - 1}));
    EXPECT_EQ(differences(replay.at(followed), end), "");
    const RecordCheck check = checkAgainstRecord(edited);
    EXPECT_FALSE(check.ok());
  }
}

TEST(Replay, AFieldChangedInTheFileIsNamed) {
  Game edited = finishedRace();
  edited.cars[2].brakes += 1;
  edited.leadChange += 3;
  const RecordCheck check = checkAgainstRecord(edited);
  ASSERT_FALSE(check.stop);
  ASSERT_EQ(check.differences.size(), 2u);
  EXPECT_EQ(check.differences[0].car, 2);
  EXPECT_EQ(check.differences[0].field, "brakes");
  EXPECT_EQ(check.differences[1].field, "leadChange");
  const auto first = firstStateDifference(edited, Replay(edited).atEnd());
  ASSERT_TRUE(first);
  EXPECT_EQ(describeDifference(edited, *first),
            edited.cars[2].driverName + ": brakes " + std::to_string(edited.cars[2].brakes) +
                " in the file, " + std::to_string(edited.cars[2].brakes - 1) +
                " by the race record");
}

TEST(Replay, TheRecordCountsStepsRoundByRound) {
  RaceRecord r;
  r.rounds = {{Step::positions({0, 1}), Step::round(1)},
              {Step::driver(0), Step::rolled(StepKind::StartRoll, 4), Step::driver(1)},
              {Step::round(2)}};
  EXPECT_EQ(r.length(), 6u);
  EXPECT_EQ(r.step(0), nullptr);
  EXPECT_EQ(r.step(7), nullptr);
  EXPECT_TRUE(r.step(3)->is(StepKind::Driver));
  const struct {
    std::size_t count;
    RecordPosition at;
  } places[] = {{0, {0, -1}}, {1, {0, 0}}, {2, {0, 1}}, {3, {1, 0}}, {5, {1, 2}}, {6, {2, 0}}};
  for (const auto& p : places) {
    EXPECT_EQ(r.position(p.count), p.at) << p.count;
    EXPECT_EQ(r.count(p.at), p.count) << p.count;
  }
  EXPECT_EQ(r.countBeforeRound(0), 0u);
  EXPECT_EQ(r.countBeforeRound(2), 5u);
  EXPECT_EQ(r.countBeforeRound(9), 6u);
  EXPECT_EQ(r.count(RecordPosition{1, 99}), 5u);
  EXPECT_EQ(r.count(RecordPosition{9, 0}), 6u);
}

}  // namespace
}  // namespace tarmaq
