// The rule settings of a race: 34 integers keyed by tag, in the game file's order.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarmaq {

// Each enumerator's value is its index into RuleKeys, DefaultRuleValues and Rules' values, so all
// three must keep this order; Rule::Braking is index 3.
enum class Rule {
  BadStarts,
  FlyingStarts,
  Overshooting,
  Braking,
  EngineDamage,
  EngineAllCars,
  Collisions,
  OverRevving,
  Blocking,
  TirePitStops,
  Slipstreaming,
  HardTires,
  SoftTires,
  WetTires,
  Rain,
  ChangeableWeather,
  Sunshine,
  CarConstruction,
  RoadHolding,
  FullPitStops,
  FrontCollisions,
  SpecialGearingDice,
  EngineForSpace,
  BadStartRoll,
  FlyingStartRoll,
  EngineDamageGear,
  EngineDamageRoll,
  CollisionRoll,
  FastPitRoll,
  SlipstreamGear,
  RoadHoldingRoll,
  FlyingStartMove,
  SlipstreamMove,
  FinishNose,
};

// Must equal the number of Rule enumerators, since both arrays below are sized by it.
inline constexpr int RuleCount = 34;

// One tag differs from its enumerator name: Rule::OverRevving is stored and looked up as
// "Over-Revving".
inline constexpr std::array<std::string_view, RuleCount> RuleKeys = {
    "BadStarts",         "FlyingStarts",       "Overshooting",    "Braking",      "EngineDamage",
    "EngineAllCars",     "Collisions",         "Over-Revving",    "Blocking",     "TirePitStops",
    "Slipstreaming",     "HardTires",          "SoftTires",       "WetTires",     "Rain",
    "ChangeableWeather", "Sunshine",           "CarConstruction", "RoadHolding",  "FullPitStops",
    "FrontCollisions",   "SpecialGearingDice", "EngineForSpace",  "BadStartRoll", "FlyingStartRoll",
    "EngineDamageGear",  "EngineDamageRoll",   "CollisionRoll",   "FastPitRoll",  "SlipstreamGear",
    "RoadHoldingRoll",   "FlyingStartMove",    "SlipstreamMove",  "FinishNose",
};

// The values a new user gets.
inline constexpr std::array<int, RuleCount> DefaultRuleValues = {
    1, 1, 1, 1, 1, 1, 1, 1,  1, 1, 1, 0,  0, 0, 0, 0, 0,
    0, 1, 1, 1, 0, 0, 1, 20, 5, 4, 1, 10, 4, 4, 4, 3, -1,
};

class Rules {
 public:
  // A new Rules starts from the defaults, for example FlyingStartRoll 20 and FastPitRoll 10.
  Rules() : values_(DefaultRuleValues) {}

  int operator[](Rule rule) const { return values_[static_cast<std::size_t>(rule)]; }
  int& operator[](Rule rule) { return values_[static_cast<std::size_t>(rule)]; }
  // Any nonzero value counts as on, negative ones included.
  bool on(Rule rule) const { return (*this)[rule] != 0; }

  // Look-up by tag; any other key fails.
  std::optional<int> get(std::string_view key) const {
    auto i = indexOf(key);
    if (!i) return std::nullopt;
    return values_[*i];
  }
  bool set(std::string_view key, int value) {
    auto i = indexOf(key);
    if (!i) return false;
    values_[*i] = value;
    return true;
  }
  // A linear, case-sensitive search over the 34 tags; an unknown tag leaves get empty and makes
  // set return false with nothing changed.
  static std::optional<std::size_t> indexOf(std::string_view key) {
    for (std::size_t i = 0; i < RuleKeys.size(); ++i)
      if (RuleKeys[i] == key) return i;
    return std::nullopt;
  }

  // The whole array in file order, for reading or writing every rule at once.
  const std::array<int, RuleCount>& values() const { return values_; }
  std::array<int, RuleCount>& values() { return values_; }
  bool operator==(const Rules&) const = default;

 private:
  std::array<int, RuleCount> values_;
};

}  // namespace tarmaq
