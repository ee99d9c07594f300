// The computer drivers' choices: whole 20-car races of one level on Brackwood Ring, one
// lap (and for the Expert three), timers immediate. Besides the time of a race, the counters give
// the decision times the window has to wait for (median, 99th percentile, worst) and, for Experts,
// the time their policy took to build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/auto_race_services.h"
#include "driver/computer_race.h"
#include "driver/computer_seats.h"
#include "driver/expert_driver.h"
#include "model/folders.h"
#include "model/game_state.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"

namespace {

using namespace tarmaq;

struct LevelRace {
  FolderTree folders{TARMAQ_DATA};
  ComputerSeats seats{ComputerPace{}, buildAtOnce()};
  Game game;
  AutoRaceServices services;  // its driver answers what no car's player is asked
  LevelRace(std::uint64_t seed, DriverLevel level, const char* track = "BrackwoodRing.trk",
            const char* raceClass = "Modern.cls", int laps = 1)
      : services(game, seed, 1) {
    services.installIn(game, folders);
    game.services.computers = &seats;
    NewGameSetup setup;
    setup.classFile = raceClass;
    setup.trackFile = track;
    setup.laps = laps;
    setup.rules = rulesForLaps(setup.rules, laps);
    setup.teams = participatingTeams(teamsInFolder(folders.shippedTeams()), 20);
    for (SetupTeam& t : setup.teams)
      for (SetupDriver& d : t.drivers) d.seat = Seat::computerAt(level);
    setup.grid = GridMode::Roll;
    buildNewGame(game, setup);
  }
};

double quantile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(share * static_cast<double>(v.size() - 1) + 0.5)];
}

void levelRaces(benchmark::State& state, DriverLevel level, int laps = 1) {
  std::uint64_t seed = 1;
  std::vector<double> times;
  double policy = 0, finishers = 0;
  for (auto _ : state) {
    LevelRace race(seed++, level, "BrackwoodRing.trk", "Modern.cls", laps);
    race.seats.seat(race.game, seed);
    if (!runComputerRace(race.game, 400000).finished)
      state.SkipWithError("the race did not finish");
    const auto& ms = race.seats.decisionMs();
    times.insert(times.end(), ms.begin(), ms.end());
    policy = std::max(policy, race.seats.policySeconds());
    for (const Car& car : race.game.cars) finishers += car.status == Finished ? 1 : 0;
  }
  const auto races = static_cast<double>(state.iterations());
  state.counters["decisions/race"] = static_cast<double>(times.size()) / races;
  state.counters["median ms"] = quantile(times, 0.5);
  state.counters["p99 ms"] = quantile(times, 0.99);
  state.counters["max ms"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
  state.counters["policy s"] = policy;
  state.counters["finishers/race"] = finishers / races;
}

void BM_ExpertRace(benchmark::State& state) { levelRaces(state, DriverLevel::Expert); }
BENCHMARK(BM_ExpertRace)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_ExpertRaceThreeLaps(benchmark::State& state) { levelRaces(state, DriverLevel::Expert, 3); }
BENCHMARK(BM_ExpertRaceThreeLaps)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_ClubRace(benchmark::State& state) { levelRaces(state, DriverLevel::Club); }
BENCHMARK(BM_ClubRace)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_NoviceRace(benchmark::State& state) { levelRaces(state, DriverLevel::Novice); }
BENCHMARK(BM_NoviceRace)->Unit(benchmark::kMillisecond)->Iterations(3);

// The Expert's policy for a 20-car race of three laps, built on this thread: the CPU
// column is the time it takes on one core, whatever else the machine is doing.
const char* const Circuits[] = {"BrackwoodRing.trk",     "ColDeSarvenne.trk",
                                "FarrowmoorRaceway.trk", "NerecourtInternational.trk",
                                "PortCastellane.trk",    "SelvaroNightCircuit.trk",
                                "TallisSpeedway.trk",    "VelmontPark.trk"};

void BM_ExpertPolicyThreeLaps(benchmark::State& state) {
  const char* circuit = Circuits[state.range(0)];
  const char* raceClass = state.range(1) == 0 ? "Modern.cls" : "Endurance.cls";
  LevelRace race(1, DriverLevel::Expert, circuit, raceClass, 3);
  PolicyRequest request{race.game.track, race.game.raceClass, race.game.rules, race.game.laps, {}};
  for (const Car& car : race.game.cars) request.pitSpaces.push_back(car.pitSpace);
  for (auto _ : state) benchmark::DoNotOptimize(buildExpertTables(request));
  state.SetLabel(std::string(circuit) + " " + raceClass);
}
BENCHMARK(BM_ExpertPolicyThreeLaps)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
