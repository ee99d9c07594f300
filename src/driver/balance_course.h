// The lap as one car alone drives it, for the balance solver: the spaces of one racing
// lane in order, the corners with their stops, and the way through the pit lane to the
// car's own garage and back onto the track. A car alone may take any lane, and every
// lane of a circuit has a space beside each space of the others, so the lane beside the
// pit lane stands for them all. `walkMove` applies the rules of a planned and accepted
// move to a run of spaces from one of these places.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/rules.h"
#include "model/track_model.h"

namespace tarmaq::balance {

// Where a car stands at the start of its turn.
enum class Place : std::uint8_t {
  Track,   // a space of the lap: `index` is its cross-section
  PitIn,   // the pit lane on the way to the garage: `index` is the pit-lane space
  Garage,  // the own garage after a slow stop
  PitOut,  // the pit lane on the way out: `index` is the pit-lane space
};

struct Node {
  Place place = Place::Track;
  int index = 0;
  bool operator==(const Node&) const = default;
};

struct Course {
  int lane = -1;                 // the racing lane the model follows
  int sections = 0;              // its number of spaces
  std::vector<int> segment;      // per cross-section
  std::vector<int> cornerStops;  // required stops per corner (corner k serves segment 2k + 1)
  std::vector<std::string> cornerNames;
  // Per cross-section: the corner it lies in, else the next one ahead; -1 without corners.
  std::vector<int> cornerAhead;
  // Per lap: the lowest cross-section a car stands on before it first crosses the line.
  int firstStartSection = 0;
  std::array<int, 21> grid{};  // the cross-section of each grid place (1..20); -1 none

  // The pit lane; `pits` is false when the circuit has no way to the car's garage.
  bool pits = false;
  int pitLane = -1;
  int garageLane = -1;
  int pitSpaces = 0;
  std::vector<int> pitSegment;
  int box = -1;          // the pit-lane space in front of the own garage
  int garageSpace = -1;  // the own garage's space in the garages lane
  int garageSegment = 0;
  int garageExit = -1;       // the pit-lane space the garage leads back to
  std::vector<int> entries;  // cross-sections whose next step may go into the pit lane
  std::vector<int> exits;    // cross-sections the last pit-lane space steps onto

  int segmentOf(Node n) const;
  // The stops a car can owe at the start of a turn there: those of its corner.
  int maxStops(Node n) const;
  // The cross-section of a space of any racing lane (by its position round the lap).
  int sectionOf(const Track& track, int location) const;
};

// Builds the course of a car whose pit space is `pitSpace`; the reason when the circuit
// has no racing lane to follow.
std::variant<Course, std::string> buildCourse(const Track& track, int pitSpace);

// The rules of one car's move that the solver needs.
struct MoveRules {
  bool overshooting = true;
  bool pitStops = false;  // tire pit stops are played in this race
  int laps = 1;
};
MoveRules moveRules(const Rules& rules, int laps);

// How a move ends.
enum class Ending : std::uint8_t {
  Stands,      // the car stands at `node` (in lap `lap`) owing `stops`
  Garage,      // the car reached its garage: the pit stop follows
  Finished,    // the car crossed the line on its last lap
  Eliminated,  // it left a corner owing two or more stops
  Invalid,     // the route cannot be driven with this many spaces
};

struct Outcome {
  Ending ending = Ending::Invalid;
  int lap = 0;
  Node node;
  int stops = 0;
  int tireCost = 0;         // spaces driven past a corner owing its last stop
  int overshotCorner = -1;  // the corner those tire points are spent on
  bool operator==(const Outcome&) const = default;
};

// A route through the pit lane's forks: where the car turns into the pit lane (-1 stays
// on the track) and which of the exits it takes when it reaches the end (index into
// Course::exits).
struct Route {
  int entry = -1;
  int exit = 0;
};

// Walks `spaces` spaces from `from` (lap `lap`, owing `stops`) along `route`, applying
// the stepping rules (the finish line on the last lap, the garage, overshooting, taking
// on a corner) and then those of the accepted move (corners entered, laps, the stop a
// move ending in a corner counts).
Outcome walkMove(const Course& course, const MoveRules& rules, Node from, int lap, int stops,
                 Route route, int spaces);

}  // namespace tarmaq::balance
