// Every way a car can drive the number it rolled, worked out in the driver's head: the
// rules of planning a move (the lane buttons, the lanes used, the own pit, the finish
// line, overshooting and taking on a corner, the slipstream, being blocked) and of the
// accepted move (corners entered, stops owed, laps), applied to copies of the few values
// they touch, without touching the game. The driver then drives the chosen way through
// the player's own commands. Nothing here knows a die before it is rolled: a plan is made
// for a number the caller names.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/rules.h"

namespace tarmaq {

struct Game;
struct Track;

namespace drive {

// How a planned move ends.
enum class Ending : std::uint8_t {
  Stands,      // accepted where the plan ends (also after a blocking the rules let it pay)
  Garage,      // in its own garage: the pit stop follows
  Finished,    // over the line on its last lap
  SpunOut,     // a spin-out the player confirmed
  Eliminated,  // out of tires, or two stops skipped, confirmed
  Crashed,     // blocked and out of the race (the car ahead loses a body point)
};

// One way of driving the roll: the brake points used first, then the lane buttons in
// order, with the answer to the slipstream question wherever one is asked.
struct Plan {
  int brakes = 0;                   // brake points clicked before the first step
  std::vector<std::uint8_t> lanes;  // 0 left, 1 straight, 2 right
  std::vector<int> spaces;          // the spaces stepped on, in order
  std::uint32_t slipstreamYes = 0;  // bit k: the k-th slipstream question is answered yes
  int slipstreamQuestions = 0;
  bool confirms = false;  // the plan ends with a warning it accepts (spin-out, elimination)
  bool blocked = false;   // the plan ends blocked with spaces still to go

  // Where and how the car stands once the move is accepted.
  Ending ending = Ending::Stands;
  int location = 0;
  int lap = 0;
  int segment = 0;
  int stops = 0;
  int status = 0;
  int gear = 0;
  int tiresUsed = 0;   // tire points the move costs (overshooting, a blocking paid)
  int brakesUsed = 0;  // brake points (those clicked, a blocking paid, a slipstream's corner)
  int slipstreams = 0;
};

// What the plans are made from: the car at the start of its move as the game holds it
// (its location, lap, status, gear, wear points, corner), the snapshot the planning works
// on, and where every car stands.
struct MoveStart {
  int car = 0;
  int location = 0;
  int lap = 0;
  int status = 0;
  int gear = 0;
  int pitSpace = 0;
  int carTires = 0, carBrakes = 0;  // Car.Tires and Car.Brakes
  int carSegment = 0, carStops = 0;
  // The snapshot: the corner the planning follows and the working copies of the points.
  int segment = 0, stops = 0;
  std::array<int, 6> laneUsed{};
  int tires = 0, brakes = 0;
  int startLap = 0;  // Snapshot.Lap
};

// The start of the active car's move before its roll: the snapshot taken for its turn,
// in `gear`, with the brake points a shift into it costs already paid.
MoveStart moveStartOf(const Game& game, int gear, int brakesPaid = 0);
// The start of the move the game is planning now (its snapshot as it stands): to be used
// before the first step.
MoveStart currentMoveStart(const Game& game);

class MovePlanner {
 public:
  // Other cars are where the game has them; `ignoreOthers` plans as on an empty circuit.
  MovePlanner(const Game& game, bool ignoreOthers = false);

  // Every distinct way to drive `roll` spaces from `start` (each brake-point count the
  // rules and the car allow, every lane path, both answers to each slipstream question),
  // one plan per distinct ending. `withWarnings` keeps the plans that end by confirming
  // a spin-out or an elimination. At most `limit` plans.
  std::vector<Plan> plans(const MoveStart& start, int roll, bool withWarnings = true,
                          std::size_t limit = 4096) const;

  // The car on a space, or -1 (every car, whatever its status, as the rules see them).
  int carOn(int location) const;
  const Track& track() const { return track_; }

 private:
  struct Search;
  const Game& game_;
  const Track& track_;
  const Rules& rules_;
  int laps_;
  bool ignoreOthers_;
  std::vector<std::vector<int>> carAt_;  // [lane][space]: car number + 1, 0 none
  std::vector<int> gears_;               // per car
};

}  // namespace drive
}  // namespace tarmaq
