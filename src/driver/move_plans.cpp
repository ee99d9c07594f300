/*
 * Enumerates the ways the current car can spend a roll. MoveStart captures the car and the turn's
 * snapshot, either fresh for a chosen gear or mid-move from the game. MovePlanner indexes which
 * car stands on each space. Its Search walks depth-first over lane choices, replaying the rules
 * for blocking, braking, overshooting and slipstreaming. Each Node carries the planning snapshot
 * that decides which buttons are offered, and the walk an accepted move would apply to the car.
 * Leaves become Plans in finish, one per distinct ending and at most limit of them.
 */
#include "driver/move_plans.h"

#include <algorithm>
#include <unordered_set>

#include "model/game_state.h"

namespace tarmaq::drive {

namespace {

// The planning's working state after some steps, and the accepted move's walk over them.
struct Node {
  int at = 0;
  // Spaces still to move; at 0 the move ends unless a slipstream extends it.
  int count = 0;
  // The snapshot.
  int segment = 0, stops = 0;
  std::uint8_t laneUsed = 0;  // bit per lane: used in this move
  int tires = 0, brakes = 0;
  bool slipstream = false;
  int status = 0;  // the car's status as planning changes it
  // The accepted move's walk.
  int wSegment = 0, wStops = 0, wLap = 0, wStatus = 0;
  int slipstreams = 0;
  int questions = 0;
  // questions counts slipstream offers made; yes holds bit i set when question i was answered yes.
  std::uint32_t yes = 0;

  // Fields are masked or clamped to their widths before packing, so values beyond those ranges
  // fold together. Stops are offset by 4 and tires and brakes by 1, so small negatives stay
  // distinct.
  std::uint64_t key() const {
    // Everything the rest of the plan depends on.
    std::uint64_t k = static_cast<std::uint64_t>(at & 0xFFFF);
    k = k * 64 + static_cast<std::uint64_t>(std::clamp(count, 0, 63));
    k = k * 256 + static_cast<std::uint64_t>(segment & 0xFF);
    k = k * 16 + static_cast<std::uint64_t>(std::clamp(stops + 4, 0, 15));
    k = k * 64 + laneUsed;
    k = k * 32 + static_cast<std::uint64_t>(std::clamp(tires + 1, 0, 31));
    k = k * 32 + static_cast<std::uint64_t>(std::clamp(brakes + 1, 0, 31));
    k = k * 2 + (slipstream ? 1 : 0);
    std::uint64_t w = static_cast<std::uint64_t>(status & 0x3F);
    w = w * 256 + static_cast<std::uint64_t>(wSegment & 0xFF);
    w = w * 16 + static_cast<std::uint64_t>(std::clamp(wStops + 4, 0, 15));
    w = w * 4 + static_cast<std::uint64_t>(wLap & 3);
    w = w * 64 + static_cast<std::uint64_t>(wStatus & 0x3F);
    return k * 1000003ULL ^ (w * 0x9E3779B97F4A7C15ULL);
  }
};

// Only lanes 0-5 have bits; any other lane reads as unused and is ignored when set.
bool laneBit(std::uint8_t mask, int lane) { return lane >= 0 && lane < 6 && (mask >> lane) & 1; }
void setLaneBit(std::uint8_t& mask, int lane, bool on) {
  if (lane < 0 || lane >= 6) return;
  if (on)
    mask = static_cast<std::uint8_t>(mask | (1u << lane));
  else
    mask = static_cast<std::uint8_t>(mask & ~(1u << lane));
}

}  // namespace

MoveStart moveStartOf(const Game& game, int gear, int brakesPaid) {
  MoveStart m;
  m.car = game.currCar;
  const Car* car = game.car(game.currCar);
  if (!car) return m;
  m.location = car->location;
  m.lap = car->lap;
  m.status = car->status;
  // gear is the gear about to be chosen, and brakesPaid is that shift's brake cost.
  m.gear = gear;
  m.pitSpace = car->pitSpace;
  // The shift is charged as "WEAR" steps before the roll: the car has those points less.
  m.carTires = car->tires;
  // The brake count is clamped at 0, so a shift costing more than the car has leaves it at zero.
  m.carBrakes = std::max(0, car->brakes - brakesPaid);
  m.carSegment = car->segment;
  m.carStops = car->stops;
  m.segment = car->segment;
  m.stops = car->stops;
  // As the snapshot of the turn has it: on a straight the car's own lane counts as used.
  m.laneUsed.fill(False);
  const int lane = laneOf(car->location);
  // An even segment is a straight.
  if (car->segment % 2 == 0 && lane >= 0 && lane < 6)
    m.laneUsed[static_cast<std::size_t>(lane)] = True;
  m.tires = car->tires;
  m.brakes = m.carBrakes;
  m.startLap = car->lap;
  return m;
}

MoveStart currentMoveStart(const Game& game) {
  MoveStart m;
  m.car = game.currCar;
  const Car* car = game.car(game.currCar);
  if (!car) return m;
  const Snapshot& s = game.snapshot;
  // Mid-move the location is the first entry of game.moves when there is one. The planning fields
  // come from the snapshot, while the car fields keep the car's own values for the walk.
  m.location = game.moves.empty() ? car->location : game.moves.front();
  m.lap = car->lap;
  m.status = car->status;
  m.gear = car->gear;
  m.pitSpace = car->pitSpace;
  m.carTires = car->tires;
  m.carBrakes = car->brakes;
  m.carSegment = car->segment;
  m.carStops = car->stops;
  m.segment = s.segment;
  m.stops = s.stops;
  m.laneUsed = s.laneUsed;
  m.tires = s.tires;
  m.brakes = s.brakes;
  m.startLap = s.lap;
  return m;
}

MovePlanner::MovePlanner(const Game& game, bool ignoreOthers)
    : game_(game),
      track_(game.track),
      rules_(game.rules),
      laps_(game.laps),
      ignoreOthers_(ignoreOthers) {
  // carAt_ holds a car's index plus one, with 0 for an empty space.
  carAt_.resize(static_cast<std::size_t>(track_.laneCount()));
  for (int l = 0; l < track_.laneCount(); ++l)
    carAt_[static_cast<std::size_t>(l)].assign(static_cast<std::size_t>(track_.spaceCount(l)), 0);
  for (int c = 0; c < game.carCount(); ++c) {
    const Car& car = game.cars[static_cast<std::size_t>(c)];
    // gears_ records every car's gear in index order, ignored cars included, so the slipstream
    // check can read the car ahead by index.
    gears_.push_back(car.gear);
    // With ignoreOthers only the current car is placed, so every other space reads as free.
    if (ignoreOthers && c != game.currCar) continue;
    if (!track_.space(car.location)) continue;
    carAt_[static_cast<std::size_t>(laneOf(car.location))]
          [static_cast<std::size_t>(spaceIndexOf(car.location))] = c + 1;
  }
}

int MovePlanner::carOn(int location) const {
  if (location < 0) return -1;
  const int l = laneOf(location);
  const int s = spaceIndexOf(location);
  if (l < 0 || l >= static_cast<int>(carAt_.size())) return -1;
  const auto& lane = carAt_[static_cast<std::size_t>(l)];
  if (s < 0 || s >= static_cast<int>(lane.size())) return -1;
  // An empty space gives -1, the same as a location off the grid.
  return lane[static_cast<std::size_t>(s)] - 1;
}

struct MovePlanner::Search {
  const MovePlanner& p;
  const MoveStart& start;
  int roll = 0;
  int move = 0;  // Snapshot.Move: the roll
  bool withWarnings = true;
  std::size_t limit = 0;
  std::vector<Plan>* out = nullptr;
  std::unordered_set<std::uint64_t> seen;
  std::unordered_set<std::uint64_t> endings;
  Plan path;  // the plan being followed

  const Track& track() const { return p.track_; }
  bool offTrack(int lane) const { return lane == track().pitLane || lane == track().garageLane; }
  int ahead(int location) const {
    const int lane = laneOf(location);
    const int n = track().spaceCount(lane);
    if (location < 0 || n <= 0) return NoSpace;
    // The next space wraps at the lane's end, so the last space leads to space 0.
    return makeLocation(lane, (spaceIndexOf(location) + 1) % n);
  }
  bool occupied(int location, int except = -1) const {
    const int c = p.carOn(location);
    return c >= 0 && c != except;
  }

  // The lane buttons from `location` (showMoveOptions); also marks the pit lane used on
  // the last lap, as showing the options does.
  std::array<bool, 3> options(Node& n) const {
    std::array<bool, 3> b{false, false, false};
    const Space* here = track().space(n.at);
    const int L = laneOf(n.at);
    const int N = track().spaceCount(L);
    if (n.count <= 0 || !here || N <= 0) return b;
    const int s = spaceIndexOf(n.at);
    const int front = makeLocation(L, (s + 1) % N);
    // Straight is offered only when the space in front is free.
    bool left = false, straight = !occupied(front), right = false;
    const bool garagesOnTheLeft = track().garageLane < track().pitLane;
    auto sideStep = [&](int t) { return track().space(t) && !occupied(t); };
    // At the space marked pitSpace+30, unless the car is already exiting the pits, straight is off
    // and only the side toward the garage lane is offered.
    if (here->marker == start.pitSpace + 30 && n.status != ExitingPits) {
      straight = false;
      if (garagesOnTheLeft)
        left = sideStep(here->nextLink1);
      else
        right = sideStep(here->nextLink2);
    }
    // At the space marked pitSpace+40, which finish treats as the garage, only the side away from
    // the garages is offered.
    if (here->marker == start.pitSpace + 40) {
      straight = false;
      if (garagesOnTheLeft)
        right = sideStep(here->nextLink2);
      else
        left = sideStep(here->nextLink1);
    }
    // At the pit lane's last space the car can only leave sideways.
    if (L == track().pitLane && s == N - 1) {
      left = sideStep(here->nextLink1);
      straight = false;
      right = sideStep(here->nextLink2);
    }
    // On the last lap the pit lane counts as used, so changing into it falls under the used-lane
    // rule below.
    if (start.lap == p.laps_ && track().pitLane >= 0 && track().pitLane < 6)
      setLaneBit(n.laneUsed, track().pitLane, true);
    const bool inPitOrGarage = offTrack(L);
    // Lane changes happen only on the racing lanes, and only within the current segment or when no
    // stops are owed.
    if (!inPitOrGarage && (n.segment == here->segment || n.stops < 1)) {
      auto laneChange = [&](int t, bool& side) {
        if (t < 0) return;
        const int T = laneOf(t);
        const int u = spaceIndexOf(t);
        // The pit lane can be entered only with the TirePitStops rule and after lap 0.
        if (T == track().pitLane && !(p.rules_[Rule::TirePitStops] == 1 && start.lap > 0)) return;
        side = true;
        // A lane already used this move is allowed again only when another car blocks the space in
        // front or stands just behind the target space. An occupied target is always refused.
        if (laneBit(n.laneUsed, T))
          side =
              occupied(front, start.car) || (u > 0 && occupied(makeLocation(T, u - 1), start.car));
        if (occupied(t)) side = false;
      };
      laneChange(here->nextLink1, left);
      laneChange(here->nextLink2, right);
    }
    if (!inPitOrGarage && here->edgeType == 4) straight = false;
    return {left, straight, right};
  }

  void finish(const Node& n, Ending ending, bool blocked = false, bool confirms = false) {
    // Once limit plans exist, further endings are dropped.
    if (out->size() >= limit) return;
    Plan plan = path;
    plan.ending = ending;
    plan.blocked = blocked;
    plan.confirms = confirms;
    // A plan with no steps ends where it started.
    plan.location = path.spaces.empty() ? start.location : path.spaces.back();
    plan.lap = n.wLap;
    plan.segment = n.wSegment;
    plan.status = n.wStatus;
    plan.gear = start.gear;
    plan.tiresUsed = start.carTires - n.tires;
    plan.brakesUsed = start.carBrakes - n.brakes;
    plan.slipstreams = n.slipstreams;
    plan.slipstreamQuestions = n.questions;
    plan.slipstreamYes = n.yes;
    // What accepting the move does at its end: a stop counted in a corner, the garage.
    const Space* last = track().space(plan.location);
    if (ending == Ending::Stands || ending == Ending::SpunOut || ending == Ending::Garage) {
      // Standing in a corner (odd segment) counts one stop made, so 2 owed becomes 1. On a
      // straight nothing is owed.
      plan.stops = n.wSegment % 2 != 0 ? n.wStops - 1 : 0;
      // Stopping on the pitSpace+40 space turns the ending into Garage, with the car in the pits.
      if (last && last->marker == start.pitSpace + 40) {
        plan.ending = Ending::Garage;
        plan.status = InThePits;
      }
    } else {
      plan.stops = n.wStops;
    }
    if (ending == Ending::SpunOut) {
      plan.status = SpunOut;
      plan.gear = 0;
    }
    if (ending == Ending::Finished) plan.status = Finished;
    if (ending == Ending::Eliminated) plan.status = RetiredTires;
    if (ending == Ending::Crashed) plan.status = RetiredBlocking;
    // One plan per distinct ending.
    std::uint64_t k = static_cast<std::uint64_t>(plan.location & 0xFFFF);
    k = k * 8 + static_cast<std::uint64_t>(plan.ending);
    k = k * 4 + static_cast<std::uint64_t>(plan.lap & 3);
    k = k * 256 + static_cast<std::uint64_t>(plan.segment & 0xFF);
    k = k * 16 + static_cast<std::uint64_t>(std::clamp(plan.stops + 4, 0, 15));
    k = k * 64 + static_cast<std::uint64_t>(plan.status & 0x3F);
    k = k * 32 + static_cast<std::uint64_t>(std::clamp(plan.tiresUsed, 0, 31));
    k = k * 32 + static_cast<std::uint64_t>(std::clamp(plan.brakesUsed, 0, 31));
    k = k * 2 + (plan.blocked ? 1 : 0);
    if (!endings.insert(k).second) return;
    out->push_back(std::move(plan));
  }

  // The rules that follow a blocked step with `count` spaces still to go.
  void blocked(Node& n) {
    const int R = n.count;
    // Without the Blocking rule, or when the pit or garage lane is lane 0, a blocked car just
    // stands with no cost.
    const bool rule =
        p.rules_[Rule::Blocking] == 1 && track().pitLane != 0 && track().garageLane != 0;
    if (!rule) {
      finish(n, Ending::Stands, true);
      return;
    }
    // moved is false only when no space has been stepped yet, as when the car is blocked from the
    // start.
    const bool moved = R != move;
    // Up to 3 spaces left need that many brakes; more need 3 brakes plus one tire per space beyond
    // 3. For example, R=5 needs 3 brakes and 2 tires, and R of 7 or more always crashes.
    const bool cannotSurvive =
        (R < 4 && R > n.brakes) || (R > 3 && (n.brakes < 3 || R - 3 > n.tires));
    if (cannotSurvive || R >= 7) {
      // A question the driver may refuse (then the path is not taken), or an OK.
      if (withWarnings || !moved) finish(n, Ending::Crashed, true, moved);
      return;
    }
    Node paid = n;
    // The first three spaces left are paid in brakes and the rest in tires: R=5 costs 3 brakes and
    // 2 tires.
    for (int k = 1; k <= R; ++k) {
      if (k <= 3)
        --paid.brakes;
      else
        --paid.tires;
    }
    finish(paid, Ending::Stands, true, moved);
  }

  // The walk of the accepted move over one more space.
  void walk(Node& n, int q, int previous) const {
    const Space* sp = track().space(q);
    const int L = laneOf(q);
    const int s = spaceIndexOf(q);
    const bool inRace = n.wStatus < Finished;
    // Entering a corner sets the owed stops to its required count, plus one if stops were still
    // owed from before.
    if (sp && inRace && sp->segment != n.wSegment) {
      n.wSegment = sp->segment;
      if (sp->segment % 2 != 0)
        if (const Corner* corner = track().cornerOf(sp->segment))
          n.wStops = corner->requiredStops + (n.wStops > 0 ? 1 : 0);
    }
    if (inRace && L == track().pitLane && s == 0) n.wStatus = EnteringPits;
    const bool onTrack = !offTrack(L);
    // The line is crossed only when stepping onto space 0 from another space of a racing lane, and
    // only while the walk is still on the starting lap, so it counts once per move.
    const bool crossing =
        onTrack && s == 0 && spaceIndexOf(previous) != 0 && n.wLap == start.startLap;
    if (inRace && onTrack && (n.wStatus == ExitingPits || crossing)) {
      if (n.wStatus == ExitingPits) n.wStatus = Running;
      // Crossing the line on the final lap finishes the car; before that, the lap advances.
      if (n.wLap >= 1 && n.wLap == p.laps_) n.wStatus = Finished;
      if (n.wLap < p.laps_) ++n.wLap;
    }
  }

  // One step to `q`, then the rules after it; continues the search from there.
  void step(const Node& from, int lane, int q) {
    const Space* here = track().space(q);
    if (!here) return;
    Node n = from;
    const int previous = n.at;
    n.at = q;
    // The path is pushed here and popped after the recursion, so it always holds the route to the
    // node being searched.
    path.lanes.push_back(static_cast<std::uint8_t>(lane));
    path.spaces.push_back(q);
    walk(n, q, previous);
    const int L = laneOf(q);
    const int s = spaceIndexOf(q);
    const bool off = offTrack(L);
    // On a straight the lane is marked used only when the space ahead is free of other cars.
    if (here->segment % 2 == 0 && !off) setLaneBit(n.laneUsed, L, !occupied(ahead(q), start.car));
    if (L == track().pitLane && s == 0) n.status = EnteringPits;
    if (here->marker == start.pitSpace + 40) {
      n.count = 1;
      n.status = InThePits;
    }
    // Crossing onto space 0 of a racing lane on the last lap ends the move at once.
    if (spaceIndexOf(previous) != 0 && !off && s == 0 && start.lap == p.laps_)
      n.count = 0;
    else
      --n.count;
    bool ended = false;
    // Overshooting is checked only when the step changes the snapshot's segment, and its penalties
    // only after lap 0.
    if (p.rules_[Rule::Overshooting] == 1 && n.segment != here->segment) {
      if (start.lap > 0) ended = overshoot(n);
      // On entering a corner with no stops owed, the snapshot moves to that segment, takes its
      // required stops and clears lane use.
      if (!ended && !(here->segment % 2 == 0 || n.stops > 0)) {
        n.segment = here->segment;
        if (const Corner* corner = track().cornerOf(here->segment)) n.stops = corner->requiredStops;
        n.laneUsed = 0;
      }
    }
    if (!ended) afterCount(n);
    path.lanes.pop_back();
    path.spaces.pop_back();
  }

  // Overshooting a corner owing stops; true when the step ended the planning.
  bool overshoot(Node& n) {
    // Owing more than one stop eliminates the car; the plan is listed only with warnings.
    if (n.stops > 1) {
      if (withWarnings) finish(n, Ending::Eliminated, false, true);
      return true;
    }
    if (n.stops != 1) return false;
    // Owing exactly one stop marks all six lanes used and costs a tire. The move goes on while
    // tires remain; otherwise, with spaces left the car is eliminated, and without them it spins
    // out.
    n.laneUsed = 0x3F;
    --n.tires;
    if (start.carTires > 0 && n.tires > 0) return false;
    if (n.count > 0) {
      if (withWarnings) finish(n, Ending::Eliminated, false, true);
      return true;
    }
    if (withWarnings) finish(n, Ending::SpunOut, false, true);
    return true;
  }

  void afterCount(Node& n) {
    if (n.count <= 0) {
      if (!slipstream(n)) complete(n);
      return;
    }
    continueFrom(n);
  }

  // The move is complete at n.at: the lane buttons go off; a slipstream that ended in a
  // corner costs a brake point, or resets the move when there is none.
  void complete(Node& n) {
    const Space* here = track().space(n.at);
    if (n.slipstream && here && here->segment % 2 != 0) {
      // With no brake to pay for it, the slipstream ending in a corner yields no plan.
      if (n.brakes < 1) return;
      --n.brakes;
    }
    Ending ending = n.wStatus == Finished ? Ending::Finished : Ending::Stands;
    finish(n, ending);
  }

  // The slipstream offer when the count reaches 0; true when it continued the search.
  bool slipstream(Node& n) {
    const Rules& r = p.rules_;
    // The offer needs the rule, the car's gear at least SlipstreamGear, no brakes used this move,
    // and a racing lane.
    if (r[Rule::Slipstreaming] != 1 || start.gear < r[Rule::SlipstreamGear] ||
        start.carBrakes != n.brakes || offTrack(laneOf(n.at)))
      return false;
    const int front = ahead(n.at);
    const int c = p.carOn(front);
    if (c < 0) return false;
    const int gear = c == start.car ? start.gear : p.gears_[static_cast<std::size_t>(c)];
    // The car ahead must be in a gear from SlipstreamGear up to the car's own.
    if (gear < r[Rule::SlipstreamGear] || gear > start.gear) return false;
    Node on = n;
    on.count = r[Rule::SlipstreamMove];
    const auto b = options(on);
    if (!b[0] && !b[2]) return false;  // no way out of the slipstream: the move ends
    const int question = n.questions;
    // yes has 32 bits, so no more than 31 questions are asked.
    if (question >= 31) return false;
    // No: the move ends here.
    Node no = n;
    no.questions = question + 1;
    // Both answers are searched: No completes here, and Yes continues with the slipstream's
    // spaces.
    complete(no);
    // Yes: on with the slipstream's spaces.
    on.questions = question + 1;
    on.yes |= 1u << question;
    on.slipstream = true;
    ++on.slipstreams;
    continueFrom(on);
    return true;
  }

  void continueFrom(Node& n) {
    if (out->size() >= limit) return;
    const auto b = options(n);
    if (!b[0] && !b[1] && !b[2]) {
      blocked(n);
      return;
    }
    // Brakes spent are folded into the high bits so that different brake amounts never share a
    // visited state.
    if (!seen.insert(n.key() ^ (static_cast<std::uint64_t>(path.brakes) << 58)).second) return;
    const Space* here = track().space(n.at);
    if (!here) return;
    // Straight is tried before left and right, so when limit cuts the search, straight paths come
    // first.
    if (b[1]) step(n, 1, ahead(n.at));
    if (b[0]) step(n, 0, here->nextLink1);
    if (b[2]) step(n, 2, here->nextLink2);
  }
};

std::vector<Plan> MovePlanner::plans(const MoveStart& start, int roll, bool withWarnings,
                                     std::size_t limit) const {
  std::vector<Plan> out;
  // A negative roll, or a start off the track, gives no plans.
  if (roll < 0 || !track_.space(start.location)) return out;
  Search s{*this, start, 0, 0, true, 0, nullptr, {}, {}, {}};
  s.roll = roll;
  s.move = roll;
  s.withWarnings = withWarnings;
  s.limit = limit;
  s.out = &out;
  Node first;
  first.at = start.location;
  first.count = roll;
  first.segment = start.segment;
  first.stops = start.stops;
  for (int l = 0; l < 6; ++l)
    setLaneBit(first.laneUsed, l, start.laneUsed[static_cast<std::size_t>(l)] == True);
  first.tires = start.tires;
  first.brakes = start.brakes;
  first.status = start.status;
  first.wSegment = start.carSegment;
  first.wStops = start.carStops;
  first.wLap = start.lap;
  first.wStatus = start.status;
  // A roll of 0 ends the move where it stands.
  if (roll == 0) {
    s.complete(first);
    return out;
  }
  // Blocked as the move begins: the rules act before any brake point can be used.
  {
    Node n = first;
    const auto b = s.options(n);
    if (!b[0] && !b[1] && !b[2]) {
      s.blocked(n);
      return out;
    }
  }
  // With the Braking rule the car may spend up to min(brakes, roll) brake points to shorten the
  // move: roll 4 with 2 brakes tries counts 4, 3 and 2.
  const int most = rules_[Rule::Braking] == 1 ? std::min(start.brakes, roll) : 0;
  for (int b = 0; b <= most && out.size() < limit; ++b) {
    Node n = first;
    n.count = roll - b;
    n.brakes = start.brakes - b;
    s.path = Plan{};
    s.path.brakes = b;
    // Visited states are cleared for each brake amount, since each is a separate search.
    s.seen.clear();
    if (n.count == 0)
      s.finish(n, Ending::Stands);
    else
      s.continueFrom(n);
  }
  return out;
}

}  // namespace tarmaq::drive
