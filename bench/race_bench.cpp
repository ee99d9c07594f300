// Whole automatic races of 20 cars over 3 laps, timers immediate: one with every rule on
// (most cars retire), one with no optional rule (every car runs the whole distance);
// saving and loading a finished game; and deciding where a mailed copy of it goes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "driver/auto_race_services.h"
#include "driver/race_runner.h"
#include "gamefile/game_file_writer.h"
#include "gamefile/saved_game.h"
#include "mail/received_game.h"
#include "model/folders.h"
#include "model/game_state.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"
#include "turn/game_file_open.h"

namespace {

using namespace tarmaq;

struct BenchRace {
  FolderTree folders{TARMAQ_DATA};
  Game game;
  AutoRaceServices services;
  explicit BenchRace(std::uint64_t seed, bool everyRule = true) : services(game, seed, seed) {
    services.installIn(game, folders);
    NewGameSetup setup;
    setup.classFile = "Modern.cls";
    setup.trackFile = "BrackwoodRing.trk";
    setup.laps = 3;
    if (everyRule) {
      for (int i = 0; i <= static_cast<int>(Rule::EngineForSpace); ++i)
        setup.rules.values()[static_cast<std::size_t>(i)] =
            (i >= 11 && i <= 17) || i == 21 || i == 22 ? 0 : 1;
    } else {
      // As `tarmaq-cli simulate --rules none`: no optional rule, the finish by the nose.
      for (int& v : setup.rules.values()) v = 0;
      setup.rules[Rule::FinishNose] = -1;
      setup.rules = rulesForLaps(setup.rules, setup.laps);
    }
    setup.teams = participatingTeams(teamsInFolder(folders.shippedTeams()), 20);
    buildNewGame(game, setup);
  }
};

void automaticRaces(benchmark::State& state, bool everyRule) {
  std::uint64_t seed = 1;
  std::int64_t steps = 0;
  std::int64_t finishers = 0;
  for (auto _ : state) {
    BenchRace race(seed++, everyRule);
    RaceOutcome outcome = runRace(race.game, race.services.driver);
    if (!outcome.finished) state.SkipWithError("the race did not finish");
    for (const auto& round : race.game.gameLogArray)
      steps += static_cast<std::int64_t>(round.size());
    for (const Car& car : race.game.cars) finishers += car.status == Finished ? 1 : 0;
  }
  const auto races = static_cast<double>(state.iterations());
  state.counters["races/s"] = benchmark::Counter(races, benchmark::Counter::kIsRate);
  state.counters["steps/race"] = static_cast<double>(steps) / races;
  state.counters["finishers/race"] = static_cast<double>(finishers) / races;
}

void BM_AutomaticRace(benchmark::State& state) { automaticRaces(state, true); }
BENCHMARK(BM_AutomaticRace)->Unit(benchmark::kMillisecond);

void BM_AutomaticRaceEveryCarRuns(benchmark::State& state) { automaticRaces(state, false); }
BENCHMARK(BM_AutomaticRaceEveryCarRuns)->Unit(benchmark::kMillisecond);

void BM_SaveFinishedRace(benchmark::State& state) {
  BenchRace race(5);
  runRace(race.game, race.services.driver);
  const auto path = std::filesystem::temp_directory_path() / "tarmaq-bench-save.tmq";
  for (auto _ : state) gameFileSave(race.game, path);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_SaveFinishedRace)->Unit(benchmark::kMillisecond);

void BM_LoadFinishedRace(benchmark::State& state) {
  BenchRace race(5);
  runRace(race.game, race.services.driver);
  const auto path = std::filesystem::temp_directory_path() / "tarmaq-bench-load.tmq";
  gameFileSave(race.game, path);
  for (auto _ : state) {
    BenchRace other(6);
    gameFileOpen(other.game, path);
  }
}
BENCHMARK(BM_LoadFinishedRace)->Unit(benchmark::kMillisecond);

// The large file: a finished race in which all 20 cars ran the 3 laps. Only the save or
// the load is timed, not building the game it is loaded into.
std::filesystem::path everyCarRunsFile() {
  BenchRace race(5, false);
  runRace(race.game, race.services.driver);
  const auto path = std::filesystem::temp_directory_path() / "tarmaq-bench-every-car.tmq";
  gameFileSave(race.game, path);
  return path;
}

void BM_SaveEveryCarRuns(benchmark::State& state) {
  BenchRace race(5, false);
  runRace(race.game, race.services.driver);
  const auto path = std::filesystem::temp_directory_path() / "tarmaq-bench-save-every-car.tmq";
  for (auto _ : state) gameFileSave(race.game, path);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_SaveEveryCarRuns)->Unit(benchmark::kMillisecond);

void BM_LoadEveryCarRuns(benchmark::State& state) {
  const auto path = everyCarRunsFile();
  for (auto _ : state) {
    state.PauseTiming();
    auto other = std::make_unique<BenchRace>(6);
    state.ResumeTiming();
    gameFileOpen(other->game, path);
    state.PauseTiming();
    other.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_LoadEveryCarRuns)->Unit(benchmark::kMillisecond);

// A mailed copy of the large finished race against the file of its name, which holds
// the same race with a comment more: both are read, identified and their records compared.
void BM_PlaceReceivedRace(benchmark::State& state) {
  BenchRace race(5, false);
  runRace(race.game, race.services.driver);
  race.game.gameType = 1;
  for (std::size_t i = 0; i < race.game.cars.size(); ++i)
    race.game.cars[i].eMail = "player" + std::to_string(i) + "@example.test";
  const auto folder = std::filesystem::temp_directory_path() / "tarmaq-bench-received";
  std::filesystem::create_directories(folder);
  const std::string text = writeGameFile(race.game);
  std::ofstream(folder / "race.tmq", std::ios::binary)
      << text << "30,29,0,16711680,\"     A comment written since\"\r\n";
  std::int64_t steps = 0;
  for (auto _ : state) {
    const ArrivedGame arrived("race.tmq", text, race.game.cars[0].eMail);
    const Placement place = placeArrivedGame(folder, arrived);
    if (place.kind != ReceivedGame::Kind::Same) state.SkipWithError("not the same position");
    steps = static_cast<std::int64_t>(arrived.record.size());
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["bytes"] = static_cast<double>(text.size());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlaceReceivedRace)->Unit(benchmark::kMillisecond);

}  // namespace
