// Replaying a finished race of 20 cars over 3 laps from its record: to its end, one step
// back from there (a checkpoint and the steps after it), and the history behind the
// charts and the report.
#include <benchmark/benchmark.h>

#include "driver/auto_race_services.h"
#include "driver/race_runner.h"
#include "model/folders.h"
#include "model/game_state.h"
#include "replay/race_history.h"
#include "replay/replay.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"

namespace {

using namespace tarmaq;

// The race, played once and kept for every benchmark.
const Game& finishedRace(bool everyRule) {
  static Game races[2];
  static bool played[2] = {false, false};
  Game& game = races[everyRule ? 1 : 0];
  if (played[everyRule ? 1 : 0]) return game;
  FolderTree folders{TARMAQ_DATA};
  AutoRaceServices services(game, everyRule ? 3 : 4, 5);
  services.installIn(game, folders);
  NewGameSetup setup;
  setup.classFile = "Modern.cls";
  setup.trackFile = "BrackwoodRing.trk";
  setup.laps = 3;
  for (int i = 0; i <= static_cast<int>(Rule::EngineForSpace); ++i)
    setup.rules.values()[static_cast<std::size_t>(i)] =
        everyRule && !((i >= 11 && i <= 17) || i == 21 || i == 22) ? 1 : 0;
  if (!everyRule) setup.rules[Rule::FinishNose] = -1;
  setup.rules = rulesForLaps(setup.rules, setup.laps);
  setup.teams = participatingTeams(teamsInFolder(folders.shippedTeams()), 20);
  buildNewGame(game, setup);
  runRace(game, services.driver);
  game.services = {};
  played[everyRule ? 1 : 0] = true;
  return game;
}

void replayToTheEnd(benchmark::State& state, bool everyRule) {
  const Game& race = finishedRace(everyRule);
  for (auto _ : state) {
    Replay replay(race);
    benchmark::DoNotOptimize(&replay.atEnd());
    if (replay.stop()) state.SkipWithError(describeStop(*replay.stop()).c_str());
  }
  state.counters["steps"] = static_cast<double>(Replay(race).length());
}
void BM_ReplayToTheEnd(benchmark::State& state) { replayToTheEnd(state, true); }
BENCHMARK(BM_ReplayToTheEnd)->Unit(benchmark::kMillisecond);
void BM_ReplayToTheEndEveryCarRuns(benchmark::State& state) { replayToTheEnd(state, false); }
BENCHMARK(BM_ReplayToTheEndEveryCarRuns)->Unit(benchmark::kMillisecond);

// Stepping backwards in the window: each step back from the end is a fresh moment.
void BM_ReplayStepBack(benchmark::State& state) {
  const Game& race = finishedRace(false);
  Replay replay(race);
  replay.atEnd();
  std::size_t at = replay.length() - 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&replay.at(at));
    at = at > 1 ? at - 1 : replay.length() - 1;
  }
}
BENCHMARK(BM_ReplayStepBack)->Unit(benchmark::kMillisecond);

void BM_RaceHistory(benchmark::State& state) {
  const Game& race = finishedRace(true);
  for (auto _ : state) benchmark::DoNotOptimize(raceHistory(race).charts.rounds.size());
}
BENCHMARK(BM_RaceHistory)->Unit(benchmark::kMillisecond);

}  // namespace
