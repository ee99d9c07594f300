// What a computer driver reads off the board besides its own move: how far round the
// race a space is, the gears its card offers and what shifting into them costs, and the
// cars about a space as the collision rules count them.
#pragma once

#include <array>
#include <vector>

namespace tarmaq {

struct Game;
struct Car;

namespace drive {

// How far round the race a car standing there is, in spaces of the racing lanes: laps
// driven times the lap's length plus the space's place in the lap. Pit-lane and garage
// spaces count as the racing space beside them.
class RaceDistance {
 public:
  explicit RaceDistance(const Game& game);
  double at(int lap, int location) const;
  double lapLength() const { return lapLength_; }
  double raceLength() const { return lapLength_ * laps_; }

 private:
  std::vector<std::vector<float>> place_;  // [lane][space]
  double lapLength_ = 1;
  int laps_ = 1;
};

// A gear the car can choose at the start of its turn and the wear points skipping gears
// on the way down costs.
struct GearChoice {
  int gear = 0;
  int fuel = 0, brakes = 0, engine = 0;
};
// The gears the driver card offers the active car, with their costs.
std::vector<GearChoice> offeredGears(const Game& game);
// The gears a car in `gear` could choose at its next turn by the rules, with their costs
// (for looking ahead, where no card is shown).
std::vector<GearChoice> gearsFrom(const Game& game, int gear, int fuel, int brakes, int engine);

// The cars that a move ending on `location` makes roll for a collision (each once per
// space it stands on), `self` left out.
int collisionNeighbours(const Game& game, int location, int self);

// The faces of a gear's die with their chances, distinct faces only.
struct Face {
  int value = 0;
  double chance = 0;
};
std::vector<Face> facesOf(const Game& game, int gear);

}  // namespace drive
}  // namespace tarmaq
