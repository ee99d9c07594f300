// The Club driver: two moves of look-ahead. For each gear the card offers it averages
// over every face of that gear's die the best way to drive the roll (every number of
// brake points, every lane path, the slipstream taken or not), scoring each way by the
// distance it gains, the wear points it spends (a point weighs more the fewer of its kind
// are left), the cars it ends beside, and the best it can then expect of its next move
// on an open lane. The Novice is the Club driver with a driver's mistakes: now and then a
// gear one off, only the move in hand looked at, wear points judged cheap and the cars
// alongside not minded.
#pragma once

#include <cstdint>
#include <random>

#include "driver/computer_driver.h"

namespace tarmaq {

struct ClubStyle {
  bool lookAhead = true;       // the second move
  double wearWeight = 1.0;     // how dear a wear point is (the Novice misjudges it)
  double trafficWeight = 1.0;  // how much the cars alongside count
  double gearSlip = 0.0;       // how often the gear chosen is one off
  double missedBrake = 0.0;    // how often a planned brake point is forgotten
};

ClubStyle clubStyle();
ClubStyle noviceStyle();
// The Expert's way of judging a roll: the whole look-ahead, the cars alongside minded
// more closely than a Club driver does.
ClubStyle expertStyle();

class ClubDriver : public ComputerDriver {
 public:
  // `seed` drives the mistakes only; a driver without mistakes is fully determined by
  // what it sees.
  explicit ClubDriver(ClubStyle style = clubStyle(), std::uint64_t seed = 0)
      : style_(style), rng_(seed) {}

 protected:
  int chooseGear(const Game& game) override;
  std::size_t choosePlan(const Game& game, const std::vector<drive::Plan>& plans,
                         int roll) override;

 private:
  double draw();
  ClubStyle style_;
  std::mt19937_64 rng_;
};

}  // namespace tarmaq
