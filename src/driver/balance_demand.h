// What a lap asks of a car at the least: driven with the best face of every die and as
// many wear points as it likes, the fewest wear points a lap from the line round to the
// line costs (and, at that cost, the fewest moves). A circuit whose lap costs more than a
// class has cannot be raced with it whatever the dice do; the corners that take the
// points say where the circuit asks too much.
#pragma once

#include <optional>
#include <vector>

#include "driver/balance_course.h"
#include "model/race_class.h"
#include "model/rules.h"

namespace tarmaq::balance {

struct LapDemand {
  int points = 0;  // brake, tire, fuel and engine points together
  int moves = 0;
  int tires = 0, brakes = 0, fuel = 0, engine = 0;  // the points by kind
  std::vector<int> cornerPoints;                    // per corner
};

// Nothing when no way round the lap exists (a corner that eliminates every car).
std::optional<LapDemand> leastWearLap(const Course& course, const RaceClass& raceClass,
                                      const Rules& rules);

}  // namespace tarmaq::balance
