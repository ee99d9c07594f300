/*
 * Loads a circuit and a race class for the balance solver, writes the solver's report as JSON, and
 * replays a solved policy in real games. loadBalanceInputs resolves each name through dataFile,
 * reads the track first and the class second, and stops at the first failure with a message on
 * stderr. playPolicyRaces builds a fresh Game for each race, with its own seeded random source and
 * in-memory settings. GivenFolders points that game at the folders the two input files came from,
 * so the setup's bare file names are found there.
 */
#include "cli/balance_run.h"

#include <cmath>
#include <iostream>

#include "driver/balance_demand.h"
#include "driver/policy_race.h"
#include "model/game_state.h"
#include "model/item_reader.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"
#include "track/track_loader.h"

namespace tarmaq::cli {

namespace {

// Rounds to a number of decimal places by scaling: 2.456 to 2 decimals gives round(245.6) / 100 =
// 2.46.
double rounded(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

// The folders of the given circuit and class files, and the program's teams.
class GivenFolders final : public Folders {
 public:
  // Tracks and classes come from the input files' own folders, while teams and games come from the
  // program's folders.
  GivenFolders(const BalanceInputs& in, const Folders& program)
      : tracks_(in.trackFile.parent_path()),
        classes_(in.classFile.parent_path()),
        teams_(program.shippedTeams()),
        games_(program.games()) {}
  std::filesystem::path games() const override { return games_; }
  std::filesystem::path tracks() const override { return tracks_; }
  std::filesystem::path classes() const override { return classes_; }
  std::filesystem::path teams() const override { return teams_; }

 private:
  std::filesystem::path tracks_, classes_, teams_, games_;
};

}  // namespace

std::filesystem::path dataFile(const Session& session, const std::string& given, bool track) {
  std::filesystem::path p(given);
  // A path that exists, or that has a folder part, is used as given even if the file is missing.
  // Only a bare name not found in the working directory is looked up in the Tracks or Classes
  // folder.
  if (std::filesystem::exists(p) || p.has_parent_path()) return p;
  return (track ? session.folders->tracks() : session.folders->classes()) / p;
}

std::optional<BalanceInputs> loadBalanceInputs(const Session& session, const std::string& track,
                                               const std::string& raceClass, int finishNose) {
  BalanceInputs in;
  // The path is made absolute so that the parent folder GivenFolders takes later is never empty; a
  // bare relative name would have an empty parent path.
  in.trackFile = std::filesystem::absolute(dataFile(session, track, true));
  auto bytes = readFileBytes(in.trackFile);
  if (!bytes) {
    std::cerr << "tarmaq-cli: cannot open track file " << in.trackFile.string() << "\n";
    return std::nullopt;
  }
  // The file's bytes are moved into the parser. Any status other than Complete is a failure, and a
  // Refused one is labelled as such before the loader's message.
  TrackLoadResult loaded = parseTrack(std::move(*bytes), finishNose);
  if (loaded.status != TrackLoadStatus::Complete) {
    std::cerr << "tarmaq-cli: " << in.trackFile.string() << ": "
              << (loaded.status == TrackLoadStatus::Refused ? "refused: " : "") << loaded.message
              << "\n";
    return std::nullopt;
  }
  in.track = std::move(loaded.track);
  in.classFile = std::filesystem::absolute(dataFile(session, raceClass, false));
  // A class file that cannot be opened is reported apart from one whose reading stopped partway;
  // the latter names the line and item where it stopped.
  const ClassLoadReport report = readRaceClass(in.classFile, in.raceClass);
  if (!report.opened) {
    std::cerr << "tarmaq-cli: cannot open race class file " << in.classFile.string() << "\n";
    return std::nullopt;
  }
  if (!report.complete) {
    std::cerr << "tarmaq-cli: " << in.classFile.string() << ": reading stopped at line "
              << report.failedLine << " (" << report.failedItem << ")\n";
    return std::nullopt;
  }
  return in;
}

void writeBalance(Json& json, const balance::Policy& policy, const balance::Report& r, int laps,
                  const RaceClass& raceClass, const Rules& rules) {
  json.key("roundsPerLap").value(rounded(r.roundsPerLap, 2));
  json.key("finishProbability").value(rounded(r.finishProbability, 4));
  json.key("expectedWear").beginObject();
  json.key("tires").value(rounded(r.tires, 2)).key("brakes").value(rounded(r.brakes, 2));
  json.key("fuel").value(rounded(r.fuel, 2)).key("engine").value(rounded(r.engine, 2));
  json.endObject();
  // Wear per lap is the sum of the four expected totals divided by laps: 3 + 1 + 2 + 0 over 2 laps
  // gives 3. The caller keeps laps at 1 or more.
  json.key("wearPerLap").value(rounded((r.tires + r.brakes + r.fuel + r.engine) / laps, 2));
  json.key("pitStops").value(rounded(r.pitStops, 2));
  json.key("retirements").beginObject();
  json.key("tires")
      .value(rounded(r.retiredTires, 4))
      .key("stops")
      .value(rounded(r.retiredStops, 4));
  json.key("engine").value(rounded(r.retiredEngine, 4));
  json.endObject();
  json.key("costlyCorners").beginArray();
  const auto& names = policy.course().cornerNames;
  // Lists at most three corners, in the report's order. It stops at the first corner costing under
  // 0.005, which would print as 0.00, so no corner after that one is listed.
  for (std::size_t i = 0; i < r.corners.size() && i < 3; ++i) {
    const balance::CornerCost& c = r.corners[i];
    if (c.points < 0.005) break;
    // Corners are written 1-based, while the names are indexed by the 0-based corner.
    json.beginObject().key("corner").value(c.corner + 1);
    json.key("name").value(names[static_cast<std::size_t>(c.corner)]);
    json.key("points").value(rounded(c.points, 2)).endObject();
  }
  json.endArray();
  // When leastWearLap gives nothing, the key is written as JSON null, so it is always present.
  if (auto least = balance::leastWearLap(policy.course(), raceClass, rules)) {
    json.key("leastWearLap").beginObject();
    json.key("points").value(least->points).key("moves").value(least->moves).endObject();
  } else {
    json.key("leastWearLap").null();
  }
  json.key("retirementCost").value(rounded(policy.retirementCost(), 2));
  json.key("states").value(static_cast<long long>(policy.states()));
}

PlayedRaces playPolicyRaces(const Session& session, const BalanceInputs& in, const Rules& rules,
                            int laps, const balance::Policy& policy, int races,
                            std::uint64_t seed) {
  PlayedRaces played;
  GivenFolders folders(in, *session.folders);
  NewGameSetup setup;
  // Only the file names are stored; GivenFolders supplies the input files' folders as tracks() and
  // classes().
  setup.trackFile = in.trackFile.filename().string();
  setup.classFile = in.classFile.filename().string();
  setup.laps = laps;
  setup.rules = rules;
  setup.startDate = 46367.5;
  setup.grid = GridMode::Manual;
  // Without a team that has a driver, no race is played and error says why.
  setup.teams = participatingTeams(teamsInFolder(folders.shippedTeams()), 1);
  if (setup.teams.empty() || setup.teams.front().drivers.empty()) {
    played.error = "no driver to race in the teams folder " + folders.shippedTeams().string();
    return played;
  }
  double rounds = 0;
  for (int i = 0; i < races; ++i) {
    // Race i uses seed + i, so with seed 10, race 3 uses 13.
    SeededRandom random(seed + static_cast<std::uint64_t>(i));
    // The settings, random source and game are locals of the loop, so nothing from one race
    // carries into the next. Saving, mailing and the die animation are switched off.
    MemorySettings settings;
    Game game;
    game.services.random = &random;
    game.services.settings = &settings;
    game.services.folders = &folders;
    game.options.autoSave = false;
    game.options.autoMail = false;
    game.options.showDieAnim = false;
    const PolicyRaceResult r = playPolicyRace(game, setup, policy);
    ++played.races;
    played.surprises += r.surprises;
    // A race that got stuck or broke an invariant counts once in stuck. Only the first such race
    // is described, and a broken invariant is named in preference to the stuck position.
    if (!r.stuckAt.empty() || !r.broken.empty()) {
      if (played.stuck++ == 0)
        played.firstStuck = "race " + std::to_string(i) + ": " +
                            (r.broken.empty() ? "stuck at " + r.stuckAt : r.broken);
    }
    if (r.finished) {
      ++played.finished;
      // Each finished race adds its rounds divided by laps: 30 rounds over 2 laps adds 15.
      rounds += static_cast<double>(r.rounds) / laps;
    }
  }
  // The mean is taken over finished races only; when none finished, roundsPerLap stays 0.
  if (played.finished > 0) played.roundsPerLap = rounds / played.finished;
  return played;
}

}  // namespace tarmaq::cli
