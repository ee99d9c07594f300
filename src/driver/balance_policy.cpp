/*
 * Solves a whole race for one car alone by backward dynamic programming, then uses the tables to
 * advise moves and to report. States are grouped into blocks, one per lap, place on the Course and
 * stops owed, and inside a block they are indexed by brake points, gear, tires, fuel and engine
 * points. A state's value is the expected number of turns to the finish, with retirement priced at
 * a fixed cost. solve lays out the blocks and walks every move of every length once through
 * walkMove into an entry table. It then solves the blocks from the finish back, so that each
 * block's moves land in blocks already valued, and fills in a lap's pit arrival right after its
 * garage block. The query methods locate a live car in the tables, and report pushes probability
 * forward from the pole through the chosen gears and moves.
 */
#include "driver/balance_policy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace tarmaq::balance {

namespace {

// The value of a state no car can be in (a gear no shift reaches): never chosen.
constexpr float Unreachable = 1e9f;

// Built by dieOf: each distinct face with its share of all faces. lowest and highest bound the
// rolls that solveBlock tables.
struct Die {
  std::vector<int> value;  // the distinct faces, ascending
  std::vector<double> probability;
  int lowest = 0;
  int highest = 0;
};

// One way a move of so many spaces can end, from one block.
struct Entry {
  // buildEntries stores one Entry per route that walkMove does not reject, for each block and move
  // length.
  Ending ending = Ending::Invalid;
  Route route;
  int target = -1;  // the block the car stands in afterwards
  int lap = 0;
  int tireCost = 0;
  int overshotCorner = -1;
  bool onTrack = false;  // ends on a racing lane: the engine-damage roll can follow
  int cornerAhead = -1;  // the corner the move ends in or drives towards
};

// A gear the player can choose from the car's gear, with what skipping costs.
struct Shift {
  // Each cost is 0 or 1, set by buildShifts from the number of gears skipped.
  int gear = 0;
  int fuel = 0, brakes = 0, engine = 0;
};

}  // namespace

// Holds the solved tables. solve fills them once, and the query methods only read them afterwards.
struct Policy::Impl {
  Course course;
  MoveRules moves;
  Rules rules;
  int laps = 1;
  int gearCount = 0;
  std::array<Die, MaxGears + 1> dice{};  // gear g at index g
  bool braking = true;
  int dangerGear = 0;  // the lowest gear in which a high roll brings the engine roll; 0 off
  int dangerRoll = 0;  // the lowest roll that does
  double damage = 0;   // the chance that the engine roll costs a point
  double retire = 0;
  // The class's wear points for this race length, each clamped to 0..99; a fresh car holds all of
  // them.
  WearPoints full;
  // The longest move an entry is built for: the largest of the highest face, the flying-start move
  // and 10, since a quick pit stop moves up to (20 + 1) / 2 = 10 spaces.
  int maxRoll = 0;

  // Dimensions of a block's values: brake points (outermost), gear, tires, fuel, engine.
  int G = 0, T1 = 0, B1 = 0, F1 = 0, E1 = 0;
  // Each X1 counts the values 0..X of one kind, and G covers gears 0..gearCount. FE, TFE, level
  // and blockSize are the strides, so with 3 fuel and 2 engine points FE = 4 × 3 = 12.
  std::size_t FE = 0, TFE = 0, level = 0, blockSize = 0;

  // One lap, node and stops-owed triple; its states are the blockSize values for every wear level
  // and gear.
  struct Block {
    int lap = 0;
    Node node;
    int stops = 0;
  };
  std::vector<Block> blocks;
  std::vector<int> order;         // blocks in the order they are solved (from the finish back)
  std::vector<int> firstSection;  // per lap
  std::vector<std::vector<int>> firstBlockOf;  // [lap][node id]
  // The entries of block × (maxRoll + 1) + m run from entryStart at that index to entryStart at
  // the next; one extra slot holds the end.
  std::vector<int> entryStart;                 // [block × (maxRoll + 1) + m]
  std::vector<Entry> entries;
  std::vector<std::vector<Shift>> shifts;  // [gear] the choices from it
  // values holds the expected turns to the finish from each state; choice holds the gear chosen
  // there, 0 where no gear was possible.
  std::vector<float> values;
  std::vector<std::uint8_t> choice;
  // The stop resets tires and gear, so arrival is indexed only by the brake, fuel and engine
  // points left, and is averaged over the pit roll.
  std::vector<std::vector<float>> pitArrival;    // [lap][b × FE + f × E1 + e]
  std::vector<std::vector<int>> sectionOfSpace;  // [lane][space]: -1 off the racing lanes

  // Where a car's state lies in the tables.
  struct Located {
    int block = -1;
    int b = 0, g = 0, t = 0, f = 0, e = 0;
    // Each wear value is clamped into its table range by locate.
    bool inThePits = false;  // arrived in its garage, the stop still to come
  };
  std::optional<Located> locate(const CarState& car) const;

  // --- layout -------------------------------------------------------------------
  bool pitsIn(int lap) const { return moves.pitStops && course.pits && lap >= 1 && lap < laps; }
  // Lap 0 leaves out the sections behind the rearmost grid place, since no car stands there before
  // the start.
  int trackNodes(int lap) const {
    return course.sections - firstSection[static_cast<std::size_t>(lap)];
  }
  // Ids follow layOut's push order: track sections from firstSection, then PitIn 0..box, the
  // garage, then PitOut garageExit..end. With 50 track nodes, box 3 and garageExit 5, PitIn 2 is
  // 52, the garage 54 and PitOut 5 is 55. Anything outside the lap's layout gives -1.
  int nodeId(int lap, Node n) const {
    if (lap < 0 || lap > laps) return -1;
    const int tracks = trackNodes(lap);
    switch (n.place) {
      case Place::Track: {
        const int id = n.index - firstSection[static_cast<std::size_t>(lap)];
        return id >= 0 && n.index < course.sections ? id : -1;
      }
      case Place::PitIn:
        return pitsIn(lap) && n.index >= 0 && n.index <= course.box ? tracks + n.index : -1;
      case Place::Garage:
        return pitsIn(lap) ? tracks + course.box + 1 : -1;
      case Place::PitOut:
        return pitsIn(lap) && n.index >= course.garageExit && n.index < course.pitSpaces
                   ? tracks + course.box + 2 + n.index - course.garageExit
                   : -1;
    }
    return -1;
  }
  // A node's blocks lie in a row by stops owed; stops beyond what the node's corner can require
  // are clamped to that maximum.
  int blockOf(int lap, Node n, int stops) const {
    const int id = nodeId(lap, n);
    if (id < 0) return -1;
    const int first = firstBlockOf[static_cast<std::size_t>(lap)][static_cast<std::size_t>(id)];
    return first + std::clamp(stops, 0, course.maxStops(n));
  }
  // Brake points are outermost and engine points innermost, so all fuel and engine values for one
  // tire count form a contiguous run of FE floats, which moveValues and pitArrival handle as rows.
  std::size_t stateIndex(int block, int b, int g, int t, int f, int e) const {
    return static_cast<std::size_t>(block) * blockSize + static_cast<std::size_t>(b) * level +
           static_cast<std::size_t>(g) * TFE + static_cast<std::size_t>(t) * FE +
           static_cast<std::size_t>(f) * static_cast<std::size_t>(E1) + static_cast<std::size_t>(e);
  }
  // The pit stop puts the car in fourth gear.
  int pitGear() const { return std::min(4, gearCount); }
  // The engine roll follows only in gears from dangerGear up, and only on rolls of at least
  // dangerRoll.
  bool danger(int gear, int roll) const {
    return dangerGear > 0 && gear >= dangerGear && roll >= dangerRoll;
  }
  // Returns the entries for a move of m spaces from the block, with their count through the out
  // parameter.
  const Entry* entriesOf(int block, int m, std::size_t& count) const {
    const std::size_t i = static_cast<std::size_t>(block) * static_cast<std::size_t>(maxRoll + 1) +
                          static_cast<std::size_t>(m);
    count = static_cast<std::size_t>(entryStart[i + 1] - entryStart[i]);
    return entries.data() + entryStart[i];
  }

  void layOut();
  void buildEntries();
  void buildShifts(const Rules& r);

  // --- solving ------------------------------------------------------------------
  void solveBlock(int block);
  void moveValues(int block, int m, int g, int b, bool withDanger, float* out) const;
  void computePitArrival(int lap);

  // The value of one state after a move ending as `e`, with b brake points left.
  double entryValue(const Entry& e, int g, int t, int b, int f, int eng, bool withDanger) const;
  struct Choice {
    bool possible = false;
    int brakes = 0;
    const Entry* entry = nullptr;
    double value = 0;
  };
  Choice bestAfterRoll(int block, int g, int t, int b, int f, int e, int roll) const;
  struct Walk;
  double stateValue(int block, int b, int g, int t, int f, int e) const {
    return values[stateIndex(block, b, g, t, f, e)];
  }
};

namespace {

// Counts each face in a map, so values come out ascending and each probability is a count over the
// face total: faces 2, 3, 3, 4 give 2 at 0.25, 3 at 0.5 and 4 at 0.25. An empty die gives 0 for
// both bounds.
Die dieOf(const GearDie& gear) {
  Die d;
  std::map<int, int> counts;
  for (int f : gear.faces) ++counts[f];
  for (const auto& [v, c] : counts) {
    d.value.push_back(v);
    d.probability.push_back(static_cast<double>(c) / static_cast<double>(gear.faces.size()));
  }
  d.lowest = d.value.empty() ? 0 : d.value.front();
  d.highest = d.value.empty() ? 0 : d.value.back();
  return d;
}

}  // namespace

// Builds the blocks lap by lap in nodeId's order, so that firstBlockOf plus a node id finds the
// node's first block; then it builds the solve order.
void Policy::Impl::layOut() {
  firstSection.assign(static_cast<std::size_t>(laps + 1), 0);
  // Only lap 0 starts late; every later lap covers all sections from 0.
  firstSection[0] = course.firstStartSection;
  firstBlockOf.assign(static_cast<std::size_t>(laps + 1), {});
  for (int lap = 0; lap <= laps; ++lap) {
    std::vector<Node> nodes;
    for (int k = firstSection[static_cast<std::size_t>(lap)]; k < course.sections; ++k)
      nodes.push_back({Place::Track, k});
    if (pitsIn(lap)) {
      for (int j = 0; j <= course.box; ++j) nodes.push_back({Place::PitIn, j});
      nodes.push_back({Place::Garage, 0});
      for (int j = course.garageExit; j < course.pitSpaces; ++j)
        nodes.push_back({Place::PitOut, j});
    }
    for (const Node& n : nodes) {
      firstBlockOf[static_cast<std::size_t>(lap)].push_back(static_cast<int>(blocks.size()));
      // One block for each possible debt 0..maxStops, so a node on a straight has exactly one.
      for (int s = 0; s <= course.maxStops(n); ++s) blocks.push_back({lap, n, s});
    }
  }
  // From the finish back: later laps first; in a lap the pit lane's way out, the garage,
  // the way in, then the lap's spaces from its end; fewer stops owed first.
  for (int lap = laps; lap >= 0; --lap) {
    std::vector<Node> nodes;
    if (pitsIn(lap)) {
      for (int j = course.pitSpaces - 1; j >= course.garageExit; --j)
        nodes.push_back({Place::PitOut, j});
      nodes.push_back({Place::Garage, 0});
      for (int j = course.box; j >= 0; --j) nodes.push_back({Place::PitIn, j});
    }
    for (int k = course.sections - 1; k >= firstSection[static_cast<std::size_t>(lap)]; --k)
      nodes.push_back({Place::Track, k});
    // Fewer stops first: a move that stays put in a corner lowers the debt, so its target is
    // already solved.
    for (const Node& n : nodes)
      for (int s = 0; s <= course.maxStops(n); ++s) order.push_back(blockOf(lap, n, s));
  }
}

// For every block and every move length 0..maxRoll, walks each route the block allows and keeps
// the drivable outcomes; entryStart marks where each (block, length) run begins.
void Policy::Impl::buildEntries() {
  const std::size_t rolls = static_cast<std::size_t>(maxRoll + 1);
  entryStart.assign(blocks.size() * rolls + 1, 0);
  for (std::size_t bk = 0; bk < blocks.size(); ++bk) {
    const Block& from = blocks[bk];
    std::vector<Route> routes;
    // Out of the garage or on the way out, the only fork is which exit to take. Elsewhere there is
    // the plain route, plus one route per pit entry when the lap has pit stops.
    if (from.node.place == Place::Garage || from.node.place == Place::PitOut) {
      for (int x = 0; x < static_cast<int>(course.exits.size()); ++x) routes.push_back({-1, x});
    } else {
      routes.push_back({-1, 0});
      if (from.node.place == Place::Track && pitsIn(from.lap))
        for (int e : course.entries) routes.push_back({e, 0});
    }
    for (int m = 0; m <= maxRoll; ++m) {
      entryStart[bk * rolls + static_cast<std::size_t>(m)] = static_cast<int>(entries.size());
      for (const Route& r : routes) {
        const Outcome o = walkMove(course, moves, from.node, from.lap, from.stops, r, m);
        if (o.ending == Ending::Invalid) continue;
        // A car that brakes to a standstill in its garage would have its stop again:
        // nothing to gain, and left out so that the stop's value does not depend on itself.
        if (o.ending == Ending::Garage && from.node.place == Place::Garage) continue;
        Entry e;
        e.ending = o.ending;
        e.route = r;
        e.lap = o.lap;
        e.tireCost = o.tireCost;
        e.overshotCorner = o.overshotCorner;
        if (o.ending == Ending::Stands) {
          e.target = blockOf(o.lap, o.node, o.stops);
          if (e.target < 0) continue;  // off the model: never the case on a sound course
          e.onTrack = o.node.place == Place::Track;
          // Only moves ending on the track get the engine roll and a corner to charge braking to.
          if (e.onTrack) e.cornerAhead = course.cornerAhead[static_cast<std::size_t>(o.node.index)];
        }
        entries.push_back(e);
      }
    }
  }
  // The end slot lets entriesOf count the last run's entries.
  entryStart.back() = static_cast<int>(entries.size());
}

// shifts[gc] lists the gears reachable from gear gc with their wear cost. With over-revving, 6 to
// 2 skips 4 and costs a fuel, a brake and an engine point; without it only 5, 6 and, if the class
// has it, 7 are offered.
void Policy::Impl::buildShifts(const Rules& r) {
  const int k = r[Rule::OverRevving] == 1 ? 4 : 1;
  shifts.assign(static_cast<std::size_t>(G), {});
  shifts[0].push_back({1, 0, 0, 0});  // no gear yet (the start, a spin): first gear only
  for (int gc = 1; gc < G; ++gc)
    for (int g = std::max(1, gc - k); g <= std::min(gearCount, gc + 1); ++g) {
      const int d = gc - g;
      if (d > 4) continue;
      shifts[static_cast<std::size_t>(gc)].push_back(
          {g, d >= 2 ? 1 : 0, d >= 3 ? 1 : 0, d == 4 ? 1 : 0});
    }
}

// Applies the same rules as moveValues to a single state; bestAfterRoll uses it once the actual
// roll is known.
double Policy::Impl::entryValue(const Entry& en, int g, int t, int b, int f, int e,
                                bool withDanger) const {
  const int c = en.tireCost;
  // A tire count of 0 counts as 1. With tireCost c the car retires when it holds fewer than c (t =
  // 1, c = 2) and spins when it holds exactly c (t = 0 or 1 with c = 1).
  const bool outOfTires = c > 0 && std::max(t, 1) < c;
  switch (en.ending) {
    case Ending::Eliminated:
    case Ending::Invalid:
      return retire;
    case Ending::Finished:
      // A finish costs nothing more, unless the tires gave out on the way.
      return outOfTires ? retire : 0;
    case Ending::Garage:
      if (outOfTires) return retire;
      return pitArrival[static_cast<std::size_t>(en.lap)]
                       [static_cast<std::size_t>(b) * FE + static_cast<std::size_t>(f * E1 + e)];
    case Ending::Stands:
      break;
  }
  if (outOfTires) return retire;
  // A spin leaves the car in gear 0 with no tires; otherwise the tire points are spent.
  const bool spun = c > 0 && std::max(t, 1) == c;
  const int gear = spun ? 0 : g;
  const int tires = spun ? 0 : t - c;
  const double here = stateValue(en.target, b, gear, tires, f, e);
  // The engine roll applies only after a risky roll, without a spin, and on the track.
  if (!withDanger || spun || !en.onTrack) return here;
  if (e == 0) return retire;
  // With probability damage an engine point is lost; losing the last one retires the car, and a
  // car with none left retires outright.
  const double damaged = e - 1 == 0 ? retire : stateValue(en.target, b, gear, tires, f, e - 1);
  return (1 - damage) * here + damage * damaged;
}

// Fills out[t × FE + f × E1 + e] with the best value over all routes of a move of m spaces from
// the block, for gear g and b brake points after braking. States that no entry reaches stay
// Unreachable.
void Policy::Impl::moveValues(int block, int m, int g, int b, bool withDanger, float* out) const {
  std::fill(out, out + TFE, Unreachable);
  std::size_t count = 0;
  const Entry* list = entriesOf(block, m, count);
  const float R = static_cast<float>(retire);
  const float q = static_cast<float>(damage);
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& en = list[i];
    const int c = en.tireCost;
    for (int t = 0; t < T1; ++t) {
      float* row = out + static_cast<std::size_t>(t) * FE;
      const bool outOfTires = c > 0 && std::max(t, 1) < c;
      // Eliminated or out of tires gives the retirement cost, which another route may still beat.
      if (outOfTires || en.ending == Ending::Eliminated) {
        for (std::size_t k = 0; k < FE; ++k) row[k] = std::min(row[k], R);
        continue;
      }
      if (en.ending == Ending::Finished) {
        for (std::size_t k = 0; k < FE; ++k) row[k] = 0;
        continue;
      }
      if (en.ending == Ending::Garage) {
        const float* arrival =
            pitArrival[static_cast<std::size_t>(en.lap)].data() + static_cast<std::size_t>(b) * FE;
        for (std::size_t k = 0; k < FE; ++k) row[k] = std::min(row[k], arrival[k]);
        continue;
      }
      const bool spun = c > 0 && std::max(t, 1) == c;
      // Reads the target block's run of FE values for the landing gear and tires; fuel and engine
      // points carry over unchanged, so the row is compared element by element.
      const float* src =
          values.data() + stateIndex(en.target, b, spun ? 0 : g, spun ? 0 : t - c, 0, 0);
      if (!withDanger || spun || !en.onTrack) {
        for (std::size_t k = 0; k < FE; ++k) row[k] = std::min(row[k], src[k]);
        continue;
      }
      for (int f = 0; f < F1; ++f) {
        const float* s = src + static_cast<std::size_t>(f * E1);
        float* r = row + static_cast<std::size_t>(f * E1);
        // With the engine roll pending and no engine points, the car retires.
        r[0] = std::min(r[0], R);
        for (int e = 1; e < E1; ++e) {
          const float damaged = e == 1 ? R : s[e - 1];
          r[e] = std::min(r[e], (1 - q) * s[e] + q * damaged);
        }
      }
    }
  }
}

// Values every state of one block, brake level by brake level upward. It needs every block its
// moves can reach already solved, apart from its own lower brake levels, which a fully braked move
// lands in.
void Policy::Impl::solveBlock(int block) {
  const Block& here = blocks[static_cast<std::size_t>(block)];
  const bool garage = here.node.place == Place::Garage;
  // Per gear: the spaces a move can end with (a roll less the brake points), the values
  // after the best braking from each roll for this and the previous brake level, and
  // the expected value of rolling that gear at every brake level.
  struct GearWork {
    int lo = 0, hi = -1;  // moves of lo..hi spaces
    int dangerLo = 0;     // a high roll's moves start here; > hi when none
    std::vector<float> safePrev, safeNow, riskPrev, riskNow;
    std::vector<float> expected;  // [b][TFE]
  };
  std::vector<GearWork> work(static_cast<std::size_t>(gearCount + 1));
  const int maxBrakes = braking ? B1 - 1 : 0;
  for (int g = 1; g <= gearCount; ++g) {
    GearWork& w = work[static_cast<std::size_t>(g)];
    const Die& d = dice[static_cast<std::size_t>(g)];
    // A move can be as short as the lowest face less every brake point, but not below 0, and as
    // long as the highest face.
    w.lo = std::max(0, d.lowest - maxBrakes);
    w.hi = d.highest;
    // dangerLo is the shortest move a risky roll can end as, the danger roll less all brakes.
    // Risky tables exist only when this gear's highest face reaches the danger roll; dangerLo = hi
    // + 1 marks none.
    w.dangerLo = danger(g, d.highest) ? std::max(w.lo, dangerRoll - maxBrakes) : w.hi + 1;
    const std::size_t span = static_cast<std::size_t>(w.hi - w.lo + 1) * TFE;
    w.safePrev.assign(span, Unreachable);
    w.safeNow.assign(span, Unreachable);
    if (w.dangerLo <= w.hi) {
      const std::size_t riskSpan = static_cast<std::size_t>(w.hi - w.dangerLo + 1) * TFE;
      w.riskPrev.assign(riskSpan, Unreachable);
      w.riskNow.assign(riskSpan, Unreachable);
    }
    w.expected.assign(static_cast<std::size_t>(B1) * TFE, Unreachable);
  }
  // Holds moveValues' output for the current length, for afterBraking to combine.
  std::vector<float> moved(TFE);
  // now[m] is the better of a move of m at level b and prev[m − 1], prev being level b − 1. At b =
  // 2 a roll of 5 thus becomes the best of 5 spaces with 2 points left, 4 with 1, or 3 with 0.
  auto afterBraking = [&](std::vector<float>& now, const std::vector<float>& prev, int first, int m,
                          int b) {
    float* a = now.data() + static_cast<std::size_t>(m - first) * TFE;
    // Braking once more ends as the move one space shorter did with a point more.
    if (braking && b > 0 && m - 1 >= first) {
      const float* p = prev.data() + static_cast<std::size_t>(m - 1 - first) * TFE;
      for (std::size_t k = 0; k < TFE; ++k) a[k] = std::min(moved[k], p[k]);
    } else {
      std::copy(moved.begin(), moved.end(), a);
    }
  };

  float* blockValues = values.data() + static_cast<std::size_t>(block) * blockSize;
  std::uint8_t* blockChoice = choice.data() + static_cast<std::size_t>(block) * blockSize;
  for (int b = 0; b < B1; ++b) {
    for (int g = 1; g <= gearCount; ++g) {
      GearWork& w = work[static_cast<std::size_t>(g)];
      // Lengths from 1 up come first; length 0 lands in this block and needs this level's turn
      // values, computed below.
      for (int m = std::max(1, w.lo); m <= w.hi; ++m) {
        moveValues(block, m, g, b, false, moved.data());
        afterBraking(w.safeNow, w.safePrev, w.lo, m, b);
        if (m >= w.dangerLo) {
          moveValues(block, m, g, b, true, moved.data());
          afterBraking(w.riskNow, w.riskPrev, w.dangerLo, m, b);
        }
      }
      const Die& d = dice[static_cast<std::size_t>(g)];
      float* ex = w.expected.data() + static_cast<std::size_t>(b) * TFE;
      std::fill(ex, ex + TFE, 0.0f);
      // The expected value of rolling gear g at level b: each distinct face weighted by its
      // chance, read from the risky table when that face brings the engine roll.
      for (std::size_t i = 0; i < d.value.size(); ++i) {
        const int r = d.value[i];
        const bool risky = danger(g, r);
        const float* a = risky ? w.riskNow.data() + static_cast<std::size_t>(r - w.dangerLo) * TFE
                               : w.safeNow.data() + static_cast<std::size_t>(r - w.lo) * TFE;
        const float p = static_cast<float>(d.probability[i]);
        for (std::size_t k = 0; k < TFE; ++k) ex[k] += p * a[k];
      }
    }
    // The turn: the best gear from each gear, paying for skipped gears.
    float* v = blockValues + static_cast<std::size_t>(b) * level;
    std::uint8_t* ch = blockChoice + static_cast<std::size_t>(b) * level;
    std::fill(v, v + level, Unreachable);
    std::fill(ch, ch + level, std::uint8_t{0});
    // Each permitted shift from the current gear takes its brake, fuel and engine cost off before
    // rolling. A turn costs 1 plus the expected value, and the cheapest shift's gear goes into
    // choice.
    for (int gc = 0; gc < G; ++gc)
      for (const Shift& s : shifts[static_cast<std::size_t>(gc)]) {
        if (garage && s.gear > 4) continue;  // out of the garage in a low gear only
        // Brake levels below the shift's brake cost cannot pay for it.
        if (b < s.brakes) continue;
        const float* ex = work[static_cast<std::size_t>(s.gear)].expected.data() +
                          static_cast<std::size_t>(b - s.brakes) * TFE;
        for (int t = 0; t < T1; ++t)
          for (int f = s.fuel; f < F1; ++f) {
            const std::size_t to = static_cast<std::size_t>(gc) * TFE +
                                   static_cast<std::size_t>(t) * FE +
                                   static_cast<std::size_t>(f * E1);
            const float* x =
                ex + static_cast<std::size_t>(t) * FE + static_cast<std::size_t>((f - s.fuel) * E1);
            for (int e = s.engine; e < E1; ++e) {
              const float turn = 1 + x[e - s.engine];
              if (turn < v[to + static_cast<std::size_t>(e)]) {
                v[to + static_cast<std::size_t>(e)] = turn;
                ch[to + static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(s.gear);
              }
            }
          }
      }
    // A move braked to a standstill stays here: its value is known only now.
    for (int g = 1; g <= gearCount; ++g) {
      GearWork& w = work[static_cast<std::size_t>(g)];
      // Length 0 is reachable only by braking a whole roll away, which needs lo = 0. Its values,
      // known now for level b, feed level b + 1.
      if (w.lo == 0) {
        moveValues(block, 0, g, b, false, moved.data());
        afterBraking(w.safeNow, w.safePrev, w.lo, 0, b);
      }
      if (w.dangerLo == 0 && w.dangerLo <= w.hi) {
        moveValues(block, 0, g, b, true, moved.data());
        afterBraking(w.riskNow, w.riskPrev, w.dangerLo, 0, b);
      }
      // After the swap, prev holds level b for the next level's braking.
      std::swap(w.safeNow, w.safePrev);
      std::swap(w.riskNow, w.riskPrev);
    }
  }
}

// For each brake, fuel and engine level, averages over a d20 pit roll. Faces up to the FastPitRoll
// rule leave at once with (v + 1) / 2 spaces, so 7 gives 4 and 20 gives 10. The other faces stay
// in the garage in pit gear with full tires and take their next turn from there.
void Policy::Impl::computePitArrival(int lap) {
  auto& arrival = pitArrival[static_cast<std::size_t>(lap)];
  arrival.assign(static_cast<std::size_t>(B1) * FE, Unreachable);
  const int garage = blockOf(lap, {Place::Garage, 0}, 0);
  // Laps without the pit lane keep every arrival Unreachable.
  if (garage < 0) return;
  const int quick = std::clamp(rules[Rule::FastPitRoll], 0, 20);
  const int tires = T1 - 1;
  const int gear = pitGear();
  for (int b = 0; b < B1; ++b)
    for (int f = 0; f < F1; ++f)
      for (int e = 0; e < E1; ++e) {
        // Fresh tires, fourth gear, then the pit roll: a quick stop leaves at once with
        // half the roll, a slow one waits for the next turn.
        double sum = 0;
        for (int v = 1; v <= 20; ++v) {
          if (v <= quick) {
            const Choice c = bestAfterRoll(garage, gear, tires, b, f, e, (v + 1) / 2);
            // A quick stop with no drivable move counts as a retirement.
            sum += c.possible ? c.value : retire;
          } else {
            sum += stateValue(garage, b, gear, tires, f, e);
          }
        }
        arrival[static_cast<std::size_t>(b) * FE + static_cast<std::size_t>(f * E1 + e)] =
            static_cast<float>(sum / 20);
      }
}

// Tries each braking j from 0 up to the lesser of the brake points held and the roll, and every
// route of the resulting length, keeping the lowest value; ties keep fewer brakes and the earlier
// route. The engine roll depends on the rolled value, not on the length after braking.
Policy::Impl::Choice Policy::Impl::bestAfterRoll(int block, int g, int t, int b, int f, int e,
                                                 int roll) const {
  Choice best;
  const int most = braking ? std::min(b, std::max(roll, 0)) : 0;
  const bool risky = danger(g, roll);
  for (int j = 0; j <= most; ++j) {
    const int m = std::max(roll, 0) - j;
    if (m > maxRoll) continue;
    std::size_t count = 0;
    const Entry* list = entriesOf(block, m, count);
    for (std::size_t i = 0; i < count; ++i) {
      const double v = entryValue(list[i], g, t, b - j, f, e, risky);
      if (!best.possible || v < best.value) {
        best.possible = true;
        best.brakes = j;
        best.entry = &list[i];
        best.value = v;
      }
    }
  }
  return best;
}

Policy::Policy(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Policy::Policy(Policy&&) noexcept = default;
Policy& Policy::operator=(Policy&&) noexcept = default;
Policy::~Policy() = default;

// Fails with a reason for a race length outside 1..3, a circuit with no racing lane, a class
// missing gears or dice, a face below 1, or a state count above the limit.
std::variant<Policy, std::string> Policy::solve(const Track& track, const RaceClass& raceClass,
                                                const Rules& rules, int laps,
                                                const SolveOptions& options) {
  if (laps < 1 || laps > 3) return std::string("a race has 1 to 3 laps");
  auto built = buildCourse(track, options.pitSpace);
  if (auto* reason = std::get_if<std::string>(&built)) return *reason;
  auto impl = std::make_unique<Impl>();
  Impl& p = *impl;
  p.course = std::move(std::get<Course>(built));
  p.rules = rules;
  p.laps = laps;
  p.moves = moveRules(rules, laps);
  p.gearCount = raceClass.gearCount;
  if (p.gearCount < 1) return std::string("the class has no gears");
  for (int g = 1; g <= p.gearCount; ++g) {
    const GearDie* die = raceClass.gear(g);
    if (!die || die->faces.empty()) return "gear " + std::to_string(g) + " has no die";
    p.dice[static_cast<std::size_t>(g)] = dieOf(*die);
    if (p.dice[static_cast<std::size_t>(g)].lowest < 1)
      return "gear " + std::to_string(g) + " has a face below 1";
    p.maxRoll = std::max(p.maxRoll, p.dice[static_cast<std::size_t>(g)].highest);
  }
  // At least 10, the longest quick pit-stop move.
  p.maxRoll = std::max({p.maxRoll, rules[Rule::FlyingStartMove], 10});
  p.braking = rules[Rule::Braking] == 1;
  const int lowestDanger = rules[Rule::EngineDamageGear];
  // dangerRoll is the lowest of the highest faces among the danger gears, so in each of them the
  // top roll brings the engine roll. damage is EngineDamageRoll out of 20, so 5 gives 0.25.
  if (rules[Rule::EngineDamage] == 1 && lowestDanger >= 1 && lowestDanger <= p.gearCount) {
    p.dangerGear = lowestDanger;
    p.dangerRoll = p.dice[static_cast<std::size_t>(lowestDanger)].highest;
    for (int g = lowestDanger; g <= p.gearCount; ++g)
      p.dangerRoll = std::min(p.dangerRoll, p.dice[static_cast<std::size_t>(g)].highest);
    p.damage = std::clamp(rules[Rule::EngineDamageRoll], 0, 20) / 20.0;
  }
  // classWear is indexed by laps − 1.
  p.full = raceClass.classWear[static_cast<std::size_t>(laps - 1)];
  for (int* w : {&p.full.tires, &p.full.brakes, &p.full.fuel, &p.full.engine})
    *w = std::clamp(*w, 0, 99);
  p.G = p.gearCount + 1;
  p.T1 = p.full.tires + 1;
  p.B1 = p.full.brakes + 1;
  p.F1 = p.full.fuel + 1;
  p.E1 = p.full.engine + 1;
  p.FE = static_cast<std::size_t>(p.F1 * p.E1);
  p.TFE = static_cast<std::size_t>(p.T1) * p.FE;
  p.level = static_cast<std::size_t>(p.G) * p.TFE;
  p.blockSize = static_cast<std::size_t>(p.B1) * p.level;
  p.layOut();
  const std::size_t states = p.blocks.size() * p.blockSize;
  // Checked before the value tables are allocated, from the block count alone.
  if (states > options.stateLimit)
    return "the race has " + std::to_string(states) + " states, more than the limit of " +
           std::to_string(options.stateLimit);
  // By default a retirement costs as much as driving the race in first gear.
  const Die& first = p.dice[1];
  double mean = 0;
  for (std::size_t i = 0; i < first.value.size(); ++i)
    mean += first.value[i] * first.probability[i];
  // With share 1, 2 laps, 60 sections and a first-gear mean of 3, this gives ceil(40) = 40.
  p.retire =
      options.retirementCost > 0
          ? options.retirementCost
          : std::ceil(options.retirementShare * laps * p.course.sections / std::max(mean, 1.0));
  // Precomputes each space's cross-section, so locate needs no position search during play.
  p.sectionOfSpace.resize(static_cast<std::size_t>(track.laneCount()));
  for (int l = 0; l < track.laneCount(); ++l)
    for (int i = 0; i < track.spaceCount(l); ++i)
      p.sectionOfSpace[static_cast<std::size_t>(l)].push_back(
          p.course.sectionOf(track, makeLocation(l, i)));
  p.buildEntries();
  p.buildShifts(rules);
  p.values.assign(states, Unreachable);
  p.choice.assign(states, 0);
  p.pitArrival.assign(static_cast<std::size_t>(laps + 1), {});
  // Blocks are solved in order. Each lap's pit arrival is computed right after its garage block,
  // before the PitIn and track blocks of that lap, whose moves can end in the garage.
  for (int block : p.order) {
    p.solveBlock(block);
    const Impl::Block& b = p.blocks[static_cast<std::size_t>(block)];
    if (b.node.place == Place::Garage) p.computePitArrival(b.lap);
  }
  return Policy(std::move(impl));
}

// Counts every table cell, including states no car can be in.
std::size_t Policy::states() const { return impl_->values.size(); }
double Policy::retirementCost() const { return impl_->retire; }
const Course& Policy::course() const { return impl_->course; }

// Maps a live car onto its block and clamped wear values. A car off the modelled spaces, in
// another garage, or in a lap or place its layout lacks gives nullopt.
std::optional<Policy::Impl::Located> Policy::Impl::locate(const CarState& car) const {
  Located at;
  const int lane = laneOf(car.location);
  Node node;
  if (car.location < 0) return std::nullopt;
  if (lane == course.pitLane) {
    const int j = spaceIndexOf(car.location);
    // On the pit lane, a space from garageExit on, or status 12, counts as the way out.
    const bool out = car.status == 12 || j >= course.garageExit;
    node = {out ? Place::PitOut : Place::PitIn, j};
  } else if (lane == course.garageLane) {
    if (spaceIndexOf(car.location) != course.garageSpace) return std::nullopt;
    node = {Place::Garage, 0};
    // Status 11 in the own garage means the stop is still to come, so value reads pitArrival.
    at.inThePits = car.status == 11;
  } else {
    if (lane >= static_cast<int>(sectionOfSpace.size())) return std::nullopt;
    const auto& sections = sectionOfSpace[static_cast<std::size_t>(lane)];
    const int i = spaceIndexOf(car.location);
    if (i >= static_cast<int>(sections.size()) || sections[static_cast<std::size_t>(i)] < 0)
      return std::nullopt;
    node = {Place::Track, sections[static_cast<std::size_t>(i)]};
  }
  at.block = blockOf(car.lap, node, car.stops);
  if (at.block < 0) return std::nullopt;
  // Values above a table's range are clamped to the full amount, and negative values to 0.
  at.g = std::clamp(car.gear, 0, G - 1);
  at.t = std::clamp(car.wear.tires, 0, T1 - 1);
  at.b = std::clamp(car.wear.brakes, 0, B1 - 1);
  at.f = std::clamp(car.wear.fuel, 0, F1 - 1);
  at.e = std::clamp(car.wear.engine, 0, E1 - 1);
  return at;
}

std::optional<double> Policy::value(const CarState& car) const {
  const Impl& p = *impl_;
  // Status 20 counts as finished, and anything above it as retired.
  if (car.status == 20) return 0.0;
  if (car.status > 20) return p.retire;
  auto at = p.locate(car);
  if (!at) return std::nullopt;
  if (at->inThePits)
    return p.pitArrival[static_cast<std::size_t>(car.lap)]
                       [static_cast<std::size_t>(at->b) * p.FE +
                        static_cast<std::size_t>(at->f * p.E1 + at->e)];
  return p.stateValue(at->block, at->b, at->g, at->t, at->f, at->e);
}

int Policy::bestGear(const CarState& car) const {
  const Impl& p = *impl_;
  auto at = p.locate(car);
  // 0 means no advice: an unknown place or a pending stop.
  if (!at || at->inThePits) return 0;
  return p.choice[p.stateIndex(at->block, at->b, at->g, at->t, at->f, at->e)];
}

MovePlan Policy::bestMove(const CarState& car, int roll) const {
  const Impl& p = *impl_;
  MovePlan plan;
  auto at = p.locate(car);
  if (!at) return plan;
  // A car in gear 0 plans as if it were in first gear.
  const int gear = std::clamp(car.gear, 1, p.gearCount);
  const auto c = p.bestAfterRoll(at->block, gear, at->t, at->b, at->f, at->e, roll);
  if (!c.possible) return plan;
  plan.possible = true;
  plan.brakes = c.brakes;
  plan.spaces = std::max(roll, 0) - c.brakes;
  plan.route = c.entry->route;
  plan.value = c.value;
  plan.ending = c.entry->ending;
  const int cost = c.entry->tireCost;
  // retires and spins follow the same tire test as entryValue.
  plan.retires = c.entry->ending == Ending::Eliminated || (cost > 0 && std::max(at->t, 1) < cost);
  plan.spins = !plan.retires && cost > 0 && std::max(at->t, 1) == cost;
  return plan;
}

// Values the state a move ended in, before the engine roll: when the rolled value brings that roll
// and the car stands on the track, it mixes in the chance of losing an engine point.
std::optional<double> Policy::valueAfterMove(const CarState& end, int roll) const {
  const Impl& p = *impl_;
  if (end.status == 20) return 0.0;
  if (end.status > 20) return p.retire;
  auto at = p.locate(end);
  if (!at) return std::nullopt;
  if (at->inThePits) return value(end);
  const double here = p.stateValue(at->block, at->b, at->g, at->t, at->f, at->e);
  const Impl::Block& b = p.blocks[static_cast<std::size_t>(at->block)];
  if (!p.danger(at->g, roll) || b.node.place != Place::Track) return here;
  if (at->e == 0) return p.retire;
  const double damaged =
      at->e == 1 ? p.retire : p.stateValue(at->block, at->b, at->g, at->t, at->f, at->e - 1);
  return (1 - p.damage) * here + p.damage * damaged;
}

namespace {

// The start roll: a stall, a flying start or a normal one.
struct StartChances {
  double bad = 0, flying = 0, normal = 1;
};

// Counts d20 faces, with bad starts taking precedence over flying ones where both rules cover a
// face. BadStartRoll 1 and FlyingStartRoll 20 give 0.05, 0.05 and 0.9.
StartChances startChances(const Rules& r) {
  StartChances s;
  int bad = 0, flying = 0;
  for (int v = 1; v <= 20; ++v) {
    if (r[Rule::BadStarts] == 1 && v <= r[Rule::BadStartRoll])
      ++bad;
    else if (r[Rule::FlyingStarts] == 1 && v >= r[Rule::FlyingStartRoll])
      ++flying;
  }
  s.bad = bad / 20.0;
  s.flying = flying / 20.0;
  s.normal = 1 - s.bad - s.flying;
  return s;
}

}  // namespace

// The start turn costs 1. A stall leaves the car in gear 0 on its grid space, a flying start moves
// FlyingStartMove spaces in first gear, and a normal start rolls first gear.
double Policy::startValue(int gridPlace) const {
  const Impl& p = *impl_;
  const int k = p.course.grid[static_cast<std::size_t>(std::clamp(gridPlace, 1, 20))];
  // A grid place with no cross-section (-1) falls back to section 0.
  const int block = p.blockOf(0, {Place::Track, std::max(k, 0)}, 0);
  if (block < 0) return p.retire;
  const int t = p.T1 - 1, b = p.B1 - 1, f = p.F1 - 1, e = p.E1 - 1;
  const StartChances s = startChances(p.rules);
  double v = 1 + s.bad * p.stateValue(block, b, 0, t, f, e);
  const auto fly = p.bestAfterRoll(block, 1, t, b, f, e, p.rules[Rule::FlyingStartMove]);
  v += s.flying * (fly.possible ? fly.value : p.retire);
  const Die& d = p.dice[1];
  for (std::size_t i = 0; i < d.value.size(); ++i) {
    const auto c = p.bestAfterRoll(block, 1, t, b, f, e, d.value[i]);
    v += s.normal * d.probability[i] * (c.possible ? c.value : p.retire);
  }
  return v;
}

// The races the policy drives from the pole, walked forwards over the states in the
// order they can follow one another: how often each state is met and the rounds driven
// before it, summed over all races, and what the moves spend on the way.
struct Policy::Impl::Walk {
  const Impl& p;
  Report r;
  std::vector<double> corners;
  // Per block, by the state's place in it: only the few states the policy leads to.
  struct Met {
    double times = 0;   // how often the state is met
    double rounds = 0;  // the rounds driven before it, summed over those times
  };
  // For each block, maps a state's place in the block to what reached it. The map is ordered, so
  // turns can take the states from last to first.
  std::vector<std::map<std::size_t, Met>> met;
  double finished = 0, finishRounds = 0;
  int tiresFull = 0;

  explicit Walk(const Impl& policy)
      : p(policy),
        corners(policy.course.cornerStops.size(), 0.0),
        met(policy.blocks.size()),
        tiresFull(policy.T1 - 1) {}

  void charge(int corner, double points) {
    if (corner >= 0 && corner < static_cast<int>(corners.size()))
      corners[static_cast<std::size_t>(corner)] += points;
  }
  // Splits the global state index into the block and the place within it.
  void add(std::size_t i, double w, double rounds) {
    Met& m = met[i / p.blockSize][i % p.blockSize];
    m.times += w;
    m.rounds += rounds;
  }
  // w: how often the event happens; rounds: the rounds driven up to it, summed likewise.
  void retire(double& cause, double w, double rounds) {
    // Adds the rounds already driven plus the retirement cost for weight w, matching how the
    // values price a retirement.
    cause += w;
    r.expectedValue += rounds + w * p.retire;
  }
  // Forwards the mass the way computePitArrival averages it: slow faces wait in the garage, and
  // quick ones move at once without an extra round.
  void pitStop(const Entry& en, int b, int f, int e, double w, double rounds) {
    r.pitStops += w;
    const int garage = p.blockOf(en.lap, {Place::Garage, 0}, 0);
    const int quick = std::clamp(p.rules[Rule::FastPitRoll], 0, 20);
    const int gear = p.pitGear();
    for (int v = 1; v <= 20; ++v) {
      if (v > quick) {
        add(p.stateIndex(garage, b, gear, tiresFull, f, e), w / 20, rounds / 20);
        continue;
      }
      const int n = (v + 1) / 2;
      const auto out = p.bestAfterRoll(garage, gear, tiresFull, b, f, e, n);
      if (!out.possible) continue;
      r.brakes += w / 20 * out.brakes;
      land(*out.entry, gear, tiresFull, b - out.brakes, f, e, p.danger(gear, n), w / 20,
           rounds / 20);
    }
  }
  void land(const Entry& en, int g, int t, int b, int f, int e, bool risky, double w,
            double rounds) {
    const int c = en.tireCost;
    if (en.ending == Ending::Eliminated) return retire(r.retiredStops, w, rounds);
    if (c > 0 && std::max(t, 1) < c) return retire(r.retiredTires, w, rounds);
    const bool spun = c > 0 && std::max(t, 1) == c;
    // A spin charges only the tires the car had.
    const int charged = spun ? std::min(c, t) : c;
    r.tires += w * charged;
    charge(en.overshotCorner, w * charged);
    if (en.ending == Ending::Finished) {
      finished += w;
      finishRounds += rounds;
      return;
    }
    if (en.ending == Ending::Garage) return pitStop(en, b, f, e, w, rounds);
    const int gear = spun ? 0 : g;
    const int tires = spun ? 0 : t - c;
    if (!risky || spun || !en.onTrack)
      return add(p.stateIndex(en.target, b, gear, tires, f, e), w, rounds);
    if (e == 0) return retire(r.retiredEngine, w, rounds);
    const double q = p.damage;
    r.engine += w * q;
    // With the engine roll, the mass splits: a share of 1 − damage keeps its points, and a share
    // of damage loses one, retiring the car if that was its last.
    add(p.stateIndex(en.target, b, gear, tires, f, e), w * (1 - q), rounds * (1 - q));
    if (e == 1)
      retire(r.retiredEngine, w * q, rounds * q);
    else
      add(p.stateIndex(en.target, b, gear, tires, f, e - 1), w * q, rounds * q);
  }
  void roll(int block, int g, int t, int b, int f, int e, int value, double w, double rounds) {
    const auto c = p.bestAfterRoll(block, g, t, b, f, e, value);
    // No drivable move after the roll counts as a retirement for stops.
    if (!c.possible) return retire(r.retiredStops, w, rounds);
    r.brakes += w * c.brakes;
    charge(c.entry->cornerAhead, w * c.brakes);
    land(*c.entry, g, t, b - c.brakes, f, e, p.danger(g, value), w, rounds);
  }

  // Starts from the pole only, with full wear points; each start kind counts its first round in
  // rounds.
  void start() {
    const int k = p.course.grid[1];
    const int block = p.blockOf(0, {Place::Track, std::max(k, 0)}, 0);
    if (block < 0) return;
    const int t = tiresFull, b = p.B1 - 1, f = p.F1 - 1, e = p.E1 - 1;
    const StartChances s = startChances(p.rules);
    add(p.stateIndex(block, b, 0, t, f, e), s.bad, s.bad);
    roll(block, 1, t, b, f, e, p.rules[Rule::FlyingStartMove], s.flying, s.flying);
    const Die& d = p.dice[1];
    for (std::size_t i = 0; i < d.value.size(); ++i)
      roll(block, 1, t, b, f, e, d.value[i], s.normal * d.probability[i],
           s.normal * d.probability[i]);
  }
  // The turns taken from one block's states. A move braked to a standstill leads to the
  // same place with fewer brake points (a state earlier in the block): the states are
  // taken from the last one back, so those are met before their turn comes.
  void turns(int block) {
    const Block& here = p.blocks[static_cast<std::size_t>(block)];
    const int cornerHere = here.node.place == Place::Track
                               ? p.course.cornerAhead[static_cast<std::size_t>(here.node.index)]
                               : -1;
    auto& states = met[static_cast<std::size_t>(block)];
    for (auto it = states.end(); it != states.begin();) {
      --it;
      const Met m = it->second;
      if (m.times < 1e-12) continue;
      std::size_t at = it->first;
      // Decodes the in-block index in stateIndex's order, from the innermost engine value to the
      // outermost brake points.
      const int e = static_cast<int>(at % static_cast<std::size_t>(p.E1));
      at /= static_cast<std::size_t>(p.E1);
      const int f = static_cast<int>(at % static_cast<std::size_t>(p.F1));
      at /= static_cast<std::size_t>(p.F1);
      const int t = static_cast<int>(at % static_cast<std::size_t>(p.T1));
      at /= static_cast<std::size_t>(p.T1);
      const int gc = static_cast<int>(at % static_cast<std::size_t>(p.G));
      const int b = static_cast<int>(at / static_cast<std::size_t>(p.G));
      const double w = m.times;
      const double rounds = m.rounds + w;  // this turn is a round too
      const int g = p.choice[static_cast<std::size_t>(block) * p.blockSize + it->first];
      // A choice of 0 means no gear was possible there, so the state is skipped.
      if (g == 0) continue;
      int fuel = 0, brakes = 0, engine = 0;
      for (const Shift& s : p.shifts[static_cast<std::size_t>(gc)])
        if (s.gear == g) fuel = s.fuel, brakes = s.brakes, engine = s.engine;
      r.fuel += w * fuel;
      r.brakes += w * brakes;
      r.engine += w * engine;
      charge(cornerHere, w * (fuel + brakes + engine));
      const Die& d = p.dice[static_cast<std::size_t>(g)];
      for (std::size_t k = 0; k < d.value.size(); ++k)
        roll(block, g, t, b - brakes, f - fuel, e - engine, d.value[k], w * d.probability[k],
             rounds * d.probability[k]);
    }
    // Frees the block's map once its turns are taken.
    states.clear();
  }
};

// Goes forward from the pole through the blocks in reverse solve order, from lap 0 onward. Mass
// that reached a block after its turns were taken would go uncounted, so this relies on every move
// landing later in that order or in the same block.
Report Policy::report() const {
  const Impl& p = *impl_;
  Impl::Walk walk(p);
  walk.start();
  for (auto it = p.order.rbegin(); it != p.order.rend(); ++it) walk.turns(*it);
  Report& r = walk.r;
  r.finishProbability = walk.finished;
  // Rounds per lap over finishing races only: 90 rounds summed over a finish chance of 0.9 in a
  // 2-lap race gives 50.
  r.roundsPerLap = walk.finished > 0 ? walk.finishRounds / walk.finished / p.laps : 0;
  r.expectedValue += walk.finishRounds;
  for (std::size_t k = 0; k < walk.corners.size(); ++k)
    r.corners.push_back({static_cast<int>(k), walk.corners[k]});
  // Sorts corners by points, most first; the sort is stable, so ties keep corner order.
  std::stable_sort(r.corners.begin(), r.corners.end(),
                   [](const CornerCost& a, const CornerCost& b) { return a.points > b.points; });
  return r;
}

}  // namespace tarmaq::balance
