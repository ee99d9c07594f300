// The race signature: one hash of a fixed set of seeded automatic races (every shipped
// circuit and class, the default rules, every rule and none, 1 to 20 cars, 1 to 3 laps),
// over their step lists and the final state of every car. Any change that alters play,
// however slightly, changes it; a test holds its value, and `tarmaq-cli simulate
// --signature` prints it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/rules.h"

namespace tarmaq {

class Folders;

// The rule sets of automatic races: "default", "all" (every rule that plays a part
// on), "none" (every rule off); nullopt for another name.
std::optional<Rules> rulePreset(const std::string& which, int laps);

struct SignatureRace {
  const char* track;
  const char* raceClass;
  const char* rules;  // a rule preset
  int cars;
  int laps;
  std::uint64_t seed;
};

const std::vector<SignatureRace>& signatureRaces();

// Plays the signature races with the circuits, classes and teams of `folders`, checking
// the invariants after every action; the hash as 16 hexadecimal digits, or nullopt with
// the reason when a race cannot be built or breaks an invariant.
std::optional<std::string> raceSignature(const Folders& folders, std::string& error);

}  // namespace tarmaq
