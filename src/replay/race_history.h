// The course of a race round by round, read from its replay: where every car stood after
// each round (its place, its gap to the leader, its wear points), who led, who retired
// when and why, and how many rounds each lap took. The charts and the race report are
// drawn from it.
#pragma once

#include <optional>
#include <vector>

#include "replay/replay.h"
#include "view/race_charts.h"

namespace tarmaq {

struct Game;

// A pass for the lead: a move that took a car past the car first in the running order.
struct LeadChange {
  int round = 0;
  int car = -1;       // the car that passed
  int previous = -1;  // the car it passed
  int count = 0;      // the race's lead changes so far, this one included
};

struct LeavingCar {
  int round = 0;
  int car = -1;
  int status = 0;  // 20 finished, 21-24 the cause of a retirement
};

struct CompletedLap {
  int car = -1;
  int lap = 0;
  int round = 0;   // the round in which the car crossed the line
  int rounds = 0;  // rounds the lap took, from the crossing that began it
};

struct RaceHistory {
  RaceChartData charts;
  std::vector<LeadChange> leadChanges;  // every pass for the lead, in the order of the race
  std::vector<LeavingCar> finishes;     // in finishing order
  std::vector<LeavingCar> retirements;  // in order of retirement
  std::vector<CompletedLap> laps;       // every lap completed, in the order of the race
  std::vector<int> lastSpace;           // [car]: the last space it stood on or moved to
  int roundsCompleted = 0;
  // Where the record could not be followed: the history ends there.
  std::optional<ReplayStop> stop;
};

// Replays the game's record and samples it: after round 0 (the grid) and after every
// round that has ended; a finished race also after its last round.
RaceHistory raceHistory(const Game& game, const ReplayOptions& options = {});

// The laps with the fewest rounds, one per car (its quickest, the higher average speed
// deciding between equals), quickest first.
std::vector<CompletedLap> fastestLaps(const Game& game, const RaceHistory& history);

}  // namespace tarmaq
