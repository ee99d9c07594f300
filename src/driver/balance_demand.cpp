/*
 * Finds the cheapest lap with a shortest-path search over (section, stops owed, gear) states, in
 * which each state's move is tried with every face of each permitted gear and every amount of
 * braking. Moves are replayed through walkMove as lap 1 of a two-lap race, so a move never
 * finishes the race; crossing the line again leads to one shared goal state. The predecessor
 * recorded for each state is then followed back from the goal to split the points by kind and by
 * corner.
 */
#include "driver/balance_demand.h"

#include <algorithm>
#include <map>
#include <queue>
#include <tuple>

namespace tarmaq::balance {

namespace {

// Ordered by points, then moves, so among equally cheap laps the one with fewer moves wins.
struct Cost {
  int points = 0;
  int moves = 0;
  bool operator<(const Cost& o) const {
    return std::tie(points, moves) < std::tie(o.points, o.moves);
  }
  bool operator>(const Cost& o) const { return o < *this; }
};

// A place on the lap: the cross-section, the stops owed, the gear.
struct Here {
  int section = 0, stops = 0, gear = 0;
};

// How a state was reached: the state before, and the points the move spent on which
// corner (tires on the corner overshot, the rest on the corner driven towards).
struct Step {
  int from = -1;
  int tireCorner = -1, tires = 0;
  int otherCorner = -1, brakes = 0, fuel = 0, engine = 0;
};

}  // namespace

std::optional<LapDemand> leastWearLap(const Course& course, const RaceClass& raceClass,
                                      const Rules& rules) {
  const int n = course.sections;
  const int gears = raceClass.gearCount;
  if (n <= 0 || gears < 1) return std::nullopt;
  const bool braking = rules[Rule::Braking] == 1;
  // k is how many gears the car may drop in one turn: 4 with over-revving, else 1. It may rise by
  // at most one.
  const int k = rules[Rule::OverRevving] == 1 ? 4 : 1;
  // A lap in the middle of a longer race: no finish at the line, no pit stop.
  MoveRules moves;
  moves.overshooting = rules[Rule::Overshooting] == 1;
  moves.pitStops = false;
  moves.laps = 2;
  std::vector<std::vector<int>> faces(static_cast<std::size_t>(gears + 1));
  for (int g = 1; g <= gears; ++g) {
    const GearDie* die = raceClass.gear(g);
    if (!die) continue;
    auto& f = faces[static_cast<std::size_t>(g)];
    // Only the distinct faces matter, since the best case ignores how often a face appears.
    f = die->faces;
    std::sort(f.begin(), f.end());
    f.erase(std::unique(f.begin(), f.end()), f.end());
  }
  const int stopsMax = 4;
  auto id = [&](Here h) { return (h.section * stopsMax + h.stops) * (gears + 1) + h.gear; };
  // Owed stops are capped at 3, so there are n × 4 × (gears + 1) states. Section 3, 1 stop, gear 2
  // with 6 gears is (3·4 + 1)·7 + 2 = 93. The extra index `states` is the goal.
  const int states = n * stopsMax * (gears + 1);
  const int done = states;  // across the line again
  // Unreached states hold 2^29 in both fields, the sentinel tested after the search.
  std::vector<Cost> best(static_cast<std::size_t>(states + 1), Cost{1 << 29, 1 << 29});
  std::vector<Step> how(static_cast<std::size_t>(states + 1));
  using Item = std::pair<Cost, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  // The lap starts at section 0 with no debt, in any gear, at no cost.
  for (int g = 1; g <= gears; ++g) {
    const int s = id({0, 0, g});
    best[static_cast<std::size_t>(s)] = {};
    open.push({{}, s});
  }
  while (!open.empty()) {
    const auto [cost, s] = open.top();
    open.pop();
    // Stale queue entries are skipped; the goal is settled when it is first popped, which ends the
    // search.
    if (best[static_cast<std::size_t>(s)] < cost) continue;
    if (s == done) break;
    const Here here{s / (gears + 1) / stopsMax, s / (gears + 1) % stopsMax, s % (gears + 1)};
    for (int g = std::max(1, here.gear - k); g <= std::min(gears, here.gear + 1); ++g) {
      const int skipped = here.gear - g;
      if (skipped > 4) continue;
      // Skipping 2 gears costs a point, 3 costs two, and 4 costs three.
      const int shift = (skipped >= 2) + (skipped >= 3) + (skipped == 4);
      for (int r : faces[static_cast<std::size_t>(g)])
        for (int j = 0; j <= (braking ? r : 0); ++j) {
          const Outcome o =
              walkMove(course, moves, {Place::Track, here.section}, 1, here.stops, {-1, 0}, r - j);
          // Moves that do not leave the car standing on the track, such as eliminations, are
          // dropped.
          if (o.ending != Ending::Stands || o.node.place != Place::Track) continue;
          const Cost next{cost.points + shift + j + o.tireCost, cost.moves + 1};
          // Crossing the line makes o.lap 2 and leads to the goal; otherwise the target keeps the
          // chosen gear and a debt capped at 3.
          const int t = o.lap >= 2 ? done : id({o.node.index, std::min(o.stops, stopsMax - 1), g});
          if (!(next < best[static_cast<std::size_t>(t)])) continue;
          best[static_cast<std::size_t>(t)] = next;
          // Records the predecessor and the points by kind: the brakes are the braking j plus one
          // for a skip of three or more.
          how[static_cast<std::size_t>(t)] = {
              s,
              o.overshotCorner,
              o.tireCost,
              course.cornerAhead[static_cast<std::size_t>(o.node.index)],
              j + (skipped >= 3),
              skipped >= 2,
              skipped == 4};
          open.push({next, t});
        }
    }
  }
  if (best[static_cast<std::size_t>(done)].points >= (1 << 29)) return std::nullopt;
  LapDemand d;
  d.points = best[static_cast<std::size_t>(done)].points;
  d.moves = best[static_cast<std::size_t>(done)].moves;
  d.cornerPoints.assign(course.cornerStops.size(), 0);
  auto charge = [&](int corner, int points) {
    if (corner >= 0 && corner < static_cast<int>(d.cornerPoints.size()))
      d.cornerPoints[static_cast<std::size_t>(corner)] += points;
  };
  // Follows the predecessor chain back from the goal; start states have from = -1 and end it.
  for (int s = done; how[static_cast<std::size_t>(s)].from >= 0;
       s = how[static_cast<std::size_t>(s)].from) {
    const Step& step = how[static_cast<std::size_t>(s)];
    charge(step.tireCorner, step.tires);
    // Brake, fuel and engine points go to the corner ahead of where the move ended, and tire
    // points go to the corner overshot.
    charge(step.otherCorner, step.brakes + step.fuel + step.engine);
    d.tires += step.tires;
    d.brakes += step.brakes;
    d.fuel += step.fuel;
    d.engine += step.engine;
  }
  return d;
}

}  // namespace tarmaq::balance
