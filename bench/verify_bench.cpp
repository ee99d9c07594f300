// The game check of a finished seeded race of 20 cars over 3 laps, as verify and the
// window's check on opening make it: the circuit and class files hashed, the record
// replayed with every roll held against the seed's draw, the end held against the race.
#include <benchmark/benchmark.h>

#include "driver/auto_race_services.h"
#include "driver/race_runner.h"
#include "model/folders.h"
#include "model/game_seed.h"
#include "model/game_state.h"
#include "replay/game_check.h"
#include "replay/race_record.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"

namespace {

using namespace tarmaq;

const FolderTree& dataFolders() {
  static const FolderTree folders{TARMAQ_DATA};
  return folders;
}

// The race, played once and kept; the check sees the shipped files through its folders.
const Game& seededRace(bool& finished) {
  static Game game;
  static bool played = false, done = false;
  finished = done;
  if (played) return game;
  AutoRaceServices services(game, 11, 5);
  services.installIn(game, dataFolders());
  NewGameSetup setup;
  setup.classFile = "Modern.cls";
  setup.trackFile = "BrackwoodRing.trk";
  setup.laps = 3;
  setup.seed = gameSeedFromNumber(23);
  for (int i = 0; i <= static_cast<int>(Rule::EngineForSpace); ++i)
    setup.rules.values()[static_cast<std::size_t>(i)] =
        (i >= 11 && i <= 17) || i == 21 || i == 22 ? 0 : 1;
  setup.rules = rulesForLaps(setup.rules, setup.laps);
  setup.teams = participatingTeams(teamsInFolder(dataFolders().shippedTeams()), 20);
  buildNewGame(game, setup);
  done = finished = runRace(game, services.driver).finished;
  game.services = {};
  game.services.folders = &dataFolders();
  played = true;
  return game;
}

void BM_VerifyFinishedRace(benchmark::State& state) {
  bool finished = false;
  const Game& race = seededRace(finished);
  if (!finished) state.SkipWithError("the race did not finish");
  for (auto _ : state) {
    const GameCheck check = checkGame(race);
    benchmark::DoNotOptimize(check.findings.data());
    if (!check.ok()) state.SkipWithError("the untouched race does not check");
  }
  state.counters["steps"] = static_cast<double>(raceRecord(race).length());
}
BENCHMARK(BM_VerifyFinishedRace)->Unit(benchmark::kMillisecond);

}  // namespace
