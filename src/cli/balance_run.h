// What the balance command shares with check-track: reading a circuit and a class for
// the solver, writing its figures as JSON, and playing its policy through the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli/cli_session.h"
#include "cli/json.h"
#include "driver/balance_policy.h"
#include "model/race_class.h"
#include "model/track_model.h"

namespace tarmaq::cli {

struct BalanceInputs {
  Track track;
  RaceClass raceClass;
  std::filesystem::path trackFile;
  std::filesystem::path classFile;
};

// A file as given, or, when there is no such file and the name has no folder, the one of
// that name in the program's Tracks or Classes folder.
std::filesystem::path dataFile(const Session& session, const std::string& given, bool track);

// Reads both files; nullopt after the loader's reason on stderr when either cannot be
// read whole.
std::optional<BalanceInputs> loadBalanceInputs(const Session& session, const std::string& track,
                                               const std::string& raceClass, int finishNose);

// The solver's figures, rounded as the balance table shows them, and the least a lap
// costs with the best face of every die.
void writeBalance(Json& json, const balance::Policy& policy, const balance::Report& report,
                  int laps, const RaceClass& raceClass, const Rules& rules);

struct PlayedRaces {
  int races = 0;
  int finished = 0;
  double roundsPerLap = 0;  // mean over the finished races
  int surprises = 0;
  int stuck = 0;           // races that did not come to an end (or broke an invariant)
  std::string firstStuck;  // where the first of them stopped, or what it broke
  std::string error;       // why no race could be played at all
  double finishRate() const { return races > 0 ? static_cast<double>(finished) / races : 0; }
};

// Plays `races` single-car races with seeds seed, seed + 1, ... by the policy; none, with
// the reason in `error`, when the program's teams folder has no driver to race.
PlayedRaces playPolicyRaces(const Session& session, const BalanceInputs& in, const Rules& rules,
                            int laps, const balance::Policy& policy, int races, std::uint64_t seed);

// Rules of a simulation: "default", "all" (every rule that acts) or "none".
Rules simulationRules(const std::string& which, int laps);
// A whole number in lo..hi.
bool parseCount(const std::optional<std::string>& text, int lo, int hi, int& out);

}  // namespace tarmaq::cli
