/*
 * Computes one FNV-1a hash over a fixed list of seeded automatic races. Hash turns every value
 * into text with separators; addRace feeds it each race's step log and final state; raceSignature
 * builds and plays each race of signatureRaces in table order, so reordering the table or the
 * fields fed changes the result. rulePreset supplies the rule set each race names.
 */
#include "driver/race_signature.h"

#include <cstdio>

#include "driver/auto_race_services.h"
#include "driver/race_runner.h"
#include "model/folders.h"
#include "model/game_seed.h"
#include "model/game_state.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"

namespace tarmaq {

namespace {

// FNV-1a over everything the races leave behind.
class Hash {
 public:
  // Each byte is XORed in and then multiplied by the prime, wrapping modulo 2^64.
  Hash& operator<<(const std::string& text) {
    for (unsigned char c : text) {
      value_ ^= c;
      value_ *= 0x100000001b3ull;
    }
    return *this;
  }
  // The trailing comma keeps adjacent numbers apart: 1 then 23 hashes as "1,23," but 12 then 3 as
  // "12,3,".
  Hash& operator<<(long long v) { return *this << (std::to_string(v) + ","); }
  Hash& operator<<(int v) { return *this << static_cast<long long>(v); }
  // Nine significant digits tell every float apart.
  Hash& operator<<(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g,", static_cast<double>(v));
    return *this << std::string(text);
  }
  std::string hex() const {
    // Sixteen zero-padded hex digits plus the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

template <typename T>
void addAll(Hash& hash, const T& values) {
  // The brackets mark where a container ends, so [1,][2,] differs from [1,2,][].
  hash << "[";
  for (const auto& v : values) hash << v;
  hash << "]";
}

// The step list and the state the race ended in: every car's stored values, the running
// order, the results and the race-wide figures.
void addRace(Hash& hash, const Game& game, const RaceOutcome& outcome) {
  for (const auto& round : game.gameLogArray) {
    hash << "round\n";
    for (const Step& step : round) hash << formatStep(step) << "\n";
  }
  for (const Car& c : game.cars) {
    hash << "car\n";
    for (int v : {c.pitSpace,       c.lap,      c.segment,   c.stops,        c.clsnFlag,
                  c.engnFlag,       c.tireType, c.tires,     c.brakes,       c.fuel,
                  c.body,           c.engine,   c.roadHold,  c.repair,       c.gear,
                  c.location,       c.status,   c.startGrid, c.lastRoundPos, c.possCollCaused,
                  c.possCollVictim, c.roundsLed})
      hash << v;
    for (float v : {c.pos, c.speed, c.displaySpeed, c.spacesPerRound}) hash << v;
    addAll(hash, c.lapLength);
    addAll(hash, c.totalSpeed);
    addAll(hash, c.avgSpeed);
  }
  addAll(hash, game.positions);
  addAll(hash, game.results);
  // The outcome's finished flag and action count are hashed too, so a race taking one more action
  // changes the signature.
  hash << game.currPos << game.currCar << game.trapCar << game.trapSpeed << game.leadChange
       << game.currRound << (outcome.finished ? 1 : 0) << outcome.actions;
}

}  // namespace

// "all" sets each rule up to EngineForSpace to 1 except the listed inert indices, which get 0;
// later rules keep their defaults. "none" zeroes every rule and sets FinishNose to -1; "default"
// leaves Rules as constructed. Each preset then goes through rulesForLaps.
std::optional<Rules> rulePreset(const std::string& which, int laps) {
  Rules r;
  if (which == "all") {
    // Every rule that plays a part; the tire types, the weather, the car construction
    // and the special dice have no effect in a race of ours.
    for (int i = 0; i <= static_cast<int>(Rule::EngineForSpace); ++i) {
      const bool inert = (i >= 11 && i <= 17) || i == 21 || i == 22;
      r.values()[static_cast<std::size_t>(i)] = inert ? 0 : 1;
    }
  } else if (which == "none") {
    for (int i = 0; i < RuleCount; ++i) r.values()[static_cast<std::size_t>(i)] = 0;
    r[Rule::FinishNose] = -1;
  } else if (which != "default") {
    return std::nullopt;
  }
  return rulesForLaps(r, laps);
}

const std::vector<SignatureRace>& signatureRaces() {
  // Every circuit with every class under every rule set, with few and many cars and
  // every race length.
  static const std::vector<SignatureRace> races = {
      {"BrackwoodRing.trk", "Modern.cls", "default", 1, 1, 1},
      {"PortCastellane.trk", "Modern.cls", "default", 20, 2, 2},
      {"VelmontPark.trk", "Modern.cls", "default", 6, 3, 3},
      {"BrackwoodRing.trk", "Vintage.cls", "default", 13, 2, 4},
      {"PortCastellane.trk", "Vintage.cls", "default", 3, 3, 5},
      {"VelmontPark.trk", "Vintage.cls", "default", 20, 1, 6},
      {"BrackwoodRing.trk", "Modern.cls", "all", 20, 3, 7},
      {"PortCastellane.trk", "Modern.cls", "all", 2, 1, 8},
      {"VelmontPark.trk", "Modern.cls", "all", 11, 2, 9},
      {"BrackwoodRing.trk", "Vintage.cls", "all", 4, 1, 10},
      {"PortCastellane.trk", "Vintage.cls", "all", 17, 3, 11},
      {"VelmontPark.trk", "Vintage.cls", "all", 8, 2, 12},
      {"BrackwoodRing.trk", "Modern.cls", "none", 9, 2, 13},
      {"PortCastellane.trk", "Modern.cls", "none", 5, 1, 14},
      {"VelmontPark.trk", "Modern.cls", "none", 20, 3, 15},
      {"BrackwoodRing.trk", "Vintage.cls", "none", 1, 3, 16},
      {"PortCastellane.trk", "Vintage.cls", "none", 12, 2, 17},
      {"VelmontPark.trk", "Vintage.cls", "none", 16, 1, 18},
  };
  return races;
}

std::optional<std::string> raceSignature(const Folders& folders, std::string& error) {
  const std::vector<Team> teams = teamsInFolder(folders.shippedTeams());
  Hash hash;
  for (const SignatureRace& race : signatureRaces()) {
    Game game;
    // The services get the race seed and a second seed derived from it.
    AutoRaceServices services(game, race.seed, race.seed * 31 + 7);
    services.installIn(game, folders);
    // Even seeds roll automatically and seeds divisible by 3 use a manual grid: seed 6 gets both,
    // seed 7 neither.
    game.options.autoRoll = race.seed % 2 == 0;
    NewGameSetup setup;
    setup.classFile = race.raceClass;
    setup.trackFile = race.track;
    setup.laps = race.laps;
    setup.startDate = 46367.5;
    // Dereferenced without a check; every preset named in the table exists.
    setup.rules = *rulePreset(race.rules, race.laps);
    setup.teams = participatingTeams(teams, race.cars);
    setup.seed = gameSeedFromNumber(race.seed);
    setup.grid = race.seed % 3 == 0 ? GridMode::Manual : GridMode::Roll;
    const std::string name = std::string(race.track) + " " + race.raceClass + " " + race.rules +
                             " " + std::to_string(race.cars) + " cars " +
                             std::to_string(race.laps) + " laps";
    // A race that cannot be built or breaks an invariant ends the whole signature with no hash.
    if (!buildNewGame(game, setup)) {
      error = "the race " + name + " cannot be built";
      return std::nullopt;
    }
    const RaceOutcome outcome = runRace(game, services.driver, 400000, checkInvariants);
    if (!outcome.broken.empty()) {
      error = "the race " + name + " broke an invariant: " + outcome.broken;
      return std::nullopt;
    }
    // A stuck or unfinished race is still hashed, its name first so each race's data is delimited.
    hash << name << "\n";
    addRace(hash, game, outcome);
  }
  return hash.hex();
}

}  // namespace tarmaq
