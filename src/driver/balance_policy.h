// The balance solver: one car's best play on an empty circuit, as a decision process
// over where the car stands, the stops it still owes, its gear and the wear points it has
// left of each kind, solved backwards from the finish. Each turn costs a round; a car
// that retires costs `retirementCost` rounds (by default as many as driving the whole
// race in first gear: any finish, however slow, is better than none). The rules are
// those that touch one car alone: the start roll, gears and the cost of skipping them on
// the way down, the dice of the class, brake points, overshooting (tire points, the
// spin-out, elimination), the finish line, engine damage, and tire pit stops where the
// race has them. Slipstreams, collisions and blocking need other cars and play no part.
//
// For computer drivers: build a Policy for (track, class, rules, laps), then ask the
// value of a car's state, its best gear, and for a roll the best brake points and route
// and the value after a move.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "driver/balance_course.h"
#include "model/race_class.h"
#include "model/rules.h"
#include "model/track_model.h"

namespace tarmaq::balance {

struct Wear {
  int tires = 0;
  int brakes = 0;
  int fuel = 0;
  int engine = 0;
};

// A car as the policy sees it: its lap, space, the stops it owes in its corner, its
// gear, its status (10 on the way into the pits, 11 and 12 after the pit stop; 20 and
// above out of the race) and its wear points.
struct CarState {
  int lap = 0;
  int location = 0;
  int stops = 0;
  int gear = 0;
  int status = 0;
  Wear wear;
};

// The best use of a roll: brake points first (each one a space less), then the spaces
// along the route.
struct MovePlan {
  bool possible = false;
  int brakes = 0;
  int spaces = 0;
  Route route;
  double value = 0;  // expected rounds still to come after the move
  Ending ending = Ending::Invalid;
  bool spins = false;    // the last tire point goes on the move's last space
  bool retires = false;  // the move eliminates the car (no better one was left)
};

struct SolveOptions {
  int pitSpace = 0;            // the car's pit space (its garage)
  double retirementCost = 0;   // rounds a retirement costs; 0 for the default
  double retirementShare = 1;  // the share of the default cost a retirement costs
  std::size_t stateLimit = 20'000'000;
};

// The expected figures of a race played by the policy from the pole.
struct CornerCost {
  int corner = 0;  // 0-based
  double points = 0;
};
struct Report {
  double roundsPerLap = 0;  // of a finished race
  double finishProbability = 0;
  // Wear points spent, expected, by kind (body and road holding need other cars).
  double tires = 0, brakes = 0, fuel = 0, engine = 0;
  double pitStops = 0;
  // Retirements by cause: out of tires, two or more stops skipped, the engine.
  double retiredTires = 0, retiredStops = 0, retiredEngine = 0;
  // Every corner with the wear points spent on it, most costly first.
  std::vector<CornerCost> corners;
  // Rounds with each retirement at its cost: what startValue() expects, walked forwards.
  double expectedValue = 0;
};

class Policy {
 public:
  // Solves the race; the reason when it cannot be solved (a course without a racing
  // lane, a die face below 1, more states than the limit: the count is in the text).
  static std::variant<Policy, std::string> solve(const Track& track, const RaceClass& raceClass,
                                                 const Rules& rules, int laps,
                                                 const SolveOptions& options = {});
  Policy(Policy&&) noexcept;
  Policy& operator=(Policy&&) noexcept;
  ~Policy();

  std::size_t states() const;
  double retirementCost() const;
  const Course& course() const;

  // Expected rounds still to come from the start of the car's turn (before the gear
  // choice), retirement counted at its cost; nothing for a state off the model (lap 0
  // behind the grid, an unknown space).
  std::optional<double> value(const CarState& car) const;
  // Expected rounds of the whole race from the grid place, before the start roll.
  double startValue(int gridPlace = 1) const;
  // The gear to choose at the start of the turn; 0 when the state is off the model.
  int bestGear(const CarState& car) const;
  // With the car as it stands when its move begins (the shift done and paid for) and the
  // number it has to move: the brake points and the route.
  MovePlan bestMove(const CarState& car, int roll) const;
  // The value of standing at `end` after a move of `roll` (the engine-damage roll that a
  // high roll brings is taken into account); 0 for a finished car, the retirement cost
  // for a retired one.
  std::optional<double> valueAfterMove(const CarState& end, int roll) const;

  // The expected race from grid place 1, played by this policy.
  Report report() const;

 private:
  struct Impl;
  explicit Policy(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarmaq::balance
