// simulate: a whole race played by automatic drivers, or by computer drivers at their
// levels, with immediate timers.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>

#include "cli/balance_run.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/game_json.h"
#include "driver/auto_driver.h"
#include "driver/computer_race.h"
#include "driver/computer_seats.h"
#include "driver/race_runner.h"
#include "driver/race_signature.h"
#include "gamefile/game_file_writer.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"

namespace tarmaq::cli {

namespace {

// Prints both forms of the command and returns 2, the exit code simulate gives for any argument it
// cannot use.
int usage() {
  std::cerr << "usage: tarmaq-cli simulate --track FILE --class FILE --cars N --laps L --seed S\n"
               "       [--rules default|all|none] [--save OUT.tmq] [--log] [--data DIR]\n"
               "       [--driver novice|club|expert | --drivers L1,L2,...] [--grid ...]\n"
               "       tarmaq-cli simulate --signature [--data DIR]\n";
  return 2;
}

// The time below which `share` of the sorted times lie.
double quantile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  // Nearest rank with rounding: five times and share 0.5 give 0.5 * 4 + 0.5 = 2.5, so index 2, the
  // middle one; a hundred times and share 0.99 give 98.51, so index 98. The empty check comes
  // first because size() - 1 would wrap on an empty vector, and the min keeps a share above 1
  // inside the vector.
  const auto k = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(k, sorted.size() - 1)];
}

// The hash of the fixed set of races that pins the game's play.
int signature(const std::optional<std::string>& data) {
  Session session(data);
  std::string error;
  // On failure the hash is empty and `error` holds the reason, which is printed with exit 2.
  const std::optional<std::string> hash = raceSignature(*session.folders, error);
  if (!hash) {
    std::cerr << "tarmaq-cli: " << error << "\n";
    return 2;
  }
  std::cout << *hash << "\n";
  return 0;
}

}  // namespace

// The rule sets of a simulation by name; a name that is none of them plays the defaults.
Rules simulationRules(const std::string& which, int laps) {
  const std::optional<Rules> preset = rulePreset(which, laps);
  // The fallback dereferences the "default" preset without a check, so it relies on rulePreset
  // knowing that name.
  return preset ? *preset : *rulePreset("default", laps);
}

int simulate(const Args& given) {
  Args args = given;
  auto data = takeOption(args, "--data");
  // --signature takes no other argument besides --data; anything left over gives the usage text.
  if (takeFlag(args, "--signature")) return args.empty() ? signature(data) : usage();
  auto seedText = takeOption(args, "--seed");
  auto save = takeOption(args, "--save");
  const bool log = takeFlag(args, "--log");
  const std::string rules = takeOption(args, "--rules").value_or("default");
  // The rule name is only tested here, with one lap; the real preset is built later, once the
  // setup's lap count is known.
  if (!seedText || !rulePreset(rules, 1)) return usage();
  // Computer drivers for every car (--driver), or car by car (--drivers, as new-game
  // takes it); a person has no place in a simulation.
  const auto level = takeOption(args, "--driver");
  // --drivers is not taken out of args: its value stays for setupFromOptions. Here only each
  // comma-separated name is checked to be a computer level.
  const auto levels = std::find(args.begin(), args.end(), "--drivers");
  const bool perCar = levels != args.end();
  if (level && perCar) return usage();
  // A --drivers with no following word skips this check and is left for setupFromOptions to judge.
  if (perCar && levels + 1 != args.end()) {
    std::stringstream words(*(levels + 1));
    for (std::string word; std::getline(words, word, ',');)
      if (!seatFromName(word) || !seatFromName(word)->computer) {
        std::cerr << "tarmaq-cli: --drivers takes novice, club or expert\n";
        return usage();
      }
  }
  std::optional<Seat> everyCar;
  if (level) {
    everyCar = seatFromName(*level);
    if (!everyCar || !everyCar->computer) return usage();
  }
  std::uint64_t seed = 0;
  try {
    // A seed that is not a number, or too large for 64 bits, makes stoull throw and ends in the
    // usage text.
    seed = std::stoull(*seedText);
  } catch (...) {
    return usage();
  }
  Session session(data, seed);
  std::string error;
  // setupFromOptions consumes the options it knows; anything still in args is unknown and gives
  // the usage text, with a reason printed only when one was set.
  auto setup = setupFromOptions(args, session, error);
  if (!setup || !args.empty()) {
    if (!error.empty()) std::cerr << "tarmaq-cli: " << error << "\n";
    return usage();
  }
  // Replaces whatever rules the setup carried with the named preset at the setup's own lap count.
  setup->rules = *rulePreset(rules, setup->laps);
  setup->seed = gameSeedFromNumber(seed);
  // --driver overwrites every driver's seat, in every team, with the one level.
  if (everyCar)
    for (auto& t : setup->teams)
      for (auto& d : t.drivers) d.seat = *everyCar;
  const bool computers = everyCar || perCar;
  // The driver's random stream is derived from the same seed, so the same --seed repeats the same
  // choices.
  AutoDriver driver(seed * 7919 + 13);
  AutoFrontend frontend(driver, session.game);
  // Installed before the game is built, so every message box from then on goes to the driver.
  session.game.services.frontend = &frontend;
  ComputerPace immediate;
  ComputerSeats seats(immediate, buildAtOnce());
  // Computer seats are installed only when --driver or --drivers was given; otherwise the
  // automatic driver plays every car.
  if (computers) session.game.services.computers = &seats;

  // The clock runs from before the build, so `seconds` counts building and racing but not saving
  // or printing.
  const auto start = std::chrono::steady_clock::now();
  if (!buildNewGame(session.game, *setup)) {
    std::cerr << "tarmaq-cli: cannot build the game\n";
    return 2;
  }
  // Seating needs the built game's cars, so it follows buildNewGame.
  if (computers) seats.seat(session.game, seed);
  const RaceOutcome outcome =
      computers ? runComputerRace(session.game) : runRace(session.game, driver);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The game is saved whether or not the race finished; a failed save exits with 2 before any JSON
  // is printed.
  if (save && !gameFileSave(session.game, *save, &error)) {
    std::cerr << "tarmaq-cli: cannot save " << *save << ": " << error << "\n";
    return 2;
  }
  const Game& g = session.game;
  std::size_t steps = 0;
  // Steps are summed over every round of the game log.
  for (const auto& round : g.gameLogArray) steps += round.size();
  Json json;
  json.beginObject();
  json.key("rounds").value(g.currRound);
  json.key("finished").value(outcome.finished);
  if (!outcome.finished) json.key("stuckAt").value(outcome.stuckAt);
  json.key("results").beginArray();
  for (int r : g.results) json.value(r);
  json.endArray();
  json.key("cars").beginArray();
  // One object per car with its state at the end; "level" is the computer level name, or "auto"
  // for a seat the automatic driver played.
  for (const Car& c : g.cars)
    json.beginObject()
        .key("driver")
        .value(c.driverName)
        .key("status")
        .value(c.status)
        .key("lap")
        .value(c.lap)
        .key("tires")
        .value(c.tires)
        .key("brakes")
        .value(c.brakes)
        .key("fuel")
        .value(c.fuel)
        .key("body")
        .value(c.body)
        .key("engine")
        .value(c.engine)
        .key("roadHold")
        .value(c.roadHold)
        .key("level")
        .value(c.seat.computer ? levelName(c.seat.level) : std::string("auto"))
        .endObject();
  json.endArray();
  if (computers) {
    // Sorted so the quantiles can index into it; the largest time is then the last one, or 0 when
    // no decision was timed.
    std::vector<double> times = seats.decisionMs();
    std::sort(times.begin(), times.end());
    json.key("decisionMs")
        .beginObject()
        .key("median")
        .value(quantile(times, 0.5))
        .key("p99")
        .value(quantile(times, 0.99))
        .key("max")
        .value(times.empty() ? 0.0 : times.back())
        .key("count")
        .value(static_cast<long long>(times.size()))
        .endObject();
    json.key("policySeconds").value(seats.policySeconds());
  }
  json.key("steps").value(static_cast<long long>(steps));
  json.key("seconds").value(seconds);
  if (log) {
    json.key("log");
    writeLogRows(json, g, true);
  }
  json.endObject();
  std::cout << json.str() << "\n";
  // 0 for a race that finished, 1 for one that got stuck; building or saving failures have already
  // returned 2.
  return outcome.finished ? 0 : 1;
}

}  // namespace tarmaq::cli
