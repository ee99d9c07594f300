#include "driver/club_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "driver/driver_view.h"
#include "model/game_state.h"

namespace tarmaq {

ClubStyle clubStyle() { return {}; }

ClubStyle expertStyle() {
  ClubStyle s;
  s.trafficWeight = 1.5;
  return s;
}

ClubStyle noviceStyle() {
  ClubStyle s;
  s.lookAhead = false;
  s.wearWeight = 0.35;
  s.trafficWeight = 0.0;
  // Mostly a gear too low, as a newcomer wary of the next corner drives: a gear too high
  // as often as too low made the Novice win one race in seven on the open speedway,
  // where a car that judges wear cheap and pushes on gains more than it loses.
  s.gearSlip = 0.4;
  s.slipDown = 0.8;
  s.missedBrake = 0.3;
  return s;
}

double ClubDriver::draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

namespace {

// A car between two moves, as the look-ahead follows it.
struct Between {
  int location = 0;
  int lap = 0;
  int segment = 0;
  int stops = 0;
  int gear = 0;
  int tires = 0, brakes = 0, fuel = 0, engine = 0;
  bool operator==(const Between&) const = default;
};

struct BetweenHash {
  std::size_t operator()(const Between& b) const {
    std::size_t h = static_cast<std::size_t>(b.location);
    for (int v : {b.lap, b.segment, b.stops, b.gear, b.tires, b.brakes, b.fuel, b.engine})
      h = h * 1000003u ^ static_cast<std::size_t>(v + 7);
    return h;
  }
};

// The scoring of a Club driver: distance gained, in spaces of the racing lanes, less
// what the wear points, the cars alongside and the engine's risk cost in the same
// measure.
class ClubScore {
 public:
  ClubScore(const Game& game, const ClubStyle& style)
      : game_(game),
        style_(style),
        distance_(game),
        self_(game.currCar),
        car_(*game.car(game.currCar)) {
    retire_ = -2 * distance_.raceLength();
    finish_ = 2 * distance_.raceLength();
    // How much of the race is still to go: wear points weigh less near its end.
    const double done = distance_.at(car_.lap, car_.location) / distance_.raceLength();
    remaining_ = std::clamp(1.0 - done, 0.0, 1.0);
    collision_ = std::clamp(game.rules[Rule::CollisionRoll], 0, 20) / 20.0;
    if (game.rules[Rule::Collisions] != 1) collision_ = 0;
    engineRoll_ = std::clamp(game.rules[Rule::EngineDamageRoll], 0, 20) / 20.0;
  }

  // The cost of using `used` points of a kind the car has `left` of.
  double wear(int left, int used) const {
    double cost = 0;
    for (int k = 0; k < used; ++k) {
      const int before = std::max(1, left - k);
      cost += 3.0 + 12.0 / before;
    }
    return style_.wearWeight * (0.4 + 0.6 * remaining_) * cost;
  }

  // What ending the move on `location` with cars alongside costs.
  double traffic(int location) const {
    if (style_.trafficWeight <= 0 || collision_ <= 0) return 0;
    const int k = drive::collisionNeighbours(game_, location, self_);
    if (k == 0) return 0;
    // Each car alongside rolls, and the mover rolls once for each: about two chances
    // per car of losing a bodywork point.
    const double lost = 2 * collision_ * k;
    const double point = car_.body <= 1 ? -retire_ : 12.0 + 6.0 / std::max(1, car_.body - 1);
    return style_.trafficWeight * lost * point;
  }

  // The engine roll that a high roll in a high gear brings.
  double engine(int gear, int roll, int engineLeft) const {
    const Rules& r = game_.rules;
    const int lowest = r[Rule::EngineDamageGear];
    if (r[Rule::EngineDamage] != 1 || lowest < 1 || gear < lowest) return 0;
    bool danger = false;
    for (int g = lowest; g <= game_.raceClass.gearCount; ++g)
      if (const GearDie* die = game_.raceClass.gear(g); die && roll >= die->highest())
        danger = true;
    if (!danger) return 0;
    if (engineLeft <= 0) return -retire_;
    return engineRoll_ * (engineLeft == 1 ? -retire_ : wear(engineLeft, 1) + 10);
  }

  double progress(int lap, int location) const { return distance_.at(lap, location); }
  double retire() const { return retire_; }
  double finish() const { return finish_; }
  const drive::RaceDistance& distance() const { return distance_; }

 private:
  const Game& game_;
  const ClubStyle& style_;
  drive::RaceDistance distance_;
  int self_;
  const Car& car_;
  double retire_ = 0, finish_ = 0, remaining_ = 1, collision_ = 0, engineRoll_ = 0;
};

// The second move, looked at on an open lane: straight along the lane the car stands
// in, each brake point tried, the rules of corners, the finish line and the tires.
class NextMove {
 public:
  NextMove(const Game& game, const ClubScore& score) : game_(game), score_(score) {}

  // The best the car can expect from its next turn, as distance less wear.
  double value(const Between& b) {
    auto it = memo_.find(b);
    if (it != memo_.end()) return it->second;
    double best = -std::numeric_limits<double>::infinity();
    for (const drive::GearChoice& g : drive::gearsFrom(game_, b.gear, b.fuel, b.brakes, b.engine)) {
      double expected = 0;
      const auto faces = drive::facesOf(game_, g.gear);
      if (faces.empty()) continue;
      for (const drive::Face& f : faces) {
        double face = -std::numeric_limits<double>::infinity();
        const int brakes = b.brakes - g.brakes;
        const int most = game_.rules[Rule::Braking] == 1 ? std::min(brakes, f.value) : 0;
        for (int k = 0; k <= most; ++k)
          face = std::max(face, walk(b, g.gear, f.value - k, k + g.brakes) -
                                    score_.engine(g.gear, f.value, b.engine - g.engine));
        expected += f.chance * face;
      }
      expected -= score_.wear(b.fuel, g.fuel) + score_.wear(b.engine, g.engine);
      best = std::max(best, expected);
    }
    if (!std::isfinite(best)) best = score_.progress(b.lap, b.location);
    memo_.emplace(b, best);
    return best;
  }

 private:
  // Drives `count` spaces straight on; `brakesUsed` points of the turn already spent.
  double walk(const Between& b, int gear, int count, int brakesUsed) const {
    const Track& t = game_.track;
    const int lane = laneOf(b.location);
    const int n = t.spaceCount(lane);
    const Space* here = t.space(b.location);
    const double start = score_.progress(b.lap, b.location);
    if (!here || n <= 0 || lane == t.pitLane || lane == t.garageLane) return start;
    const bool overshooting = game_.rules[Rule::Overshooting] == 1;
    int segment = b.segment, stops = b.stops, tires = b.tires, lap = b.lap;
    int s = spaceIndexOf(b.location);
    int at = b.location;
    int tiresUsed = 0;
    bool spun = false;
    for (int k = 1; k <= count; ++k) {
      if (const Space* from = t.space(at); from && from->edgeType == 4) break;
      const int previous = s;
      s = (s + 1) % n;
      at = makeLocation(lane, s);
      const Space* sp = t.space(at);
      if (!sp) break;
      const bool crossing = s == 0 && previous != 0;
      if (crossing && b.lap == game_.laps && b.lap >= 1) return score_.finish();
      if (crossing && lap < game_.laps) ++lap;
      if (overshooting && sp->segment != segment) {
        if (b.lap > 0 && stops > 1) return score_.retire();
        if (b.lap > 0 && stops == 1) {
          --tires;
          ++tiresUsed;
          if (b.tires <= 0 || tires <= 0) {
            if (k < count) return score_.retire();
            spun = true;
          }
        } else if (sp->segment % 2 != 0 && stops <= 0) {
          segment = sp->segment;
          if (const Corner* c = t.cornerOf(sp->segment)) stops = c->requiredStops;
        }
      }
    }
    (void)gear;
    double value = score_.progress(lap, at);
    value -= score_.wear(b.tires, tiresUsed) + score_.wear(b.brakes, brakesUsed);
    if (spun) value -= 25;
    return value;
  }

  const Game& game_;
  const ClubScore& score_;
  std::unordered_map<Between, double, BetweenHash> memo_;
};

// Scores the ways of driving one roll.
class ClubJudge {
 public:
  ClubJudge(const Game& game, const ClubStyle& style)
      : game_(game), style_(style), score_(game, style), next_(game, score_), planner_(game) {}

  // The value of a plan driven in `gear` after paying `shift` for the gear.
  double value(const drive::Plan& plan, const drive::GearChoice& shift, int roll) {
    const Car& car = *game_.car(game_.currCar);
    switch (plan.ending) {
      case drive::Ending::Eliminated:
      case drive::Ending::Crashed:
        return score_.retire();
      case drive::Ending::Finished:
        return score_.finish();
      default:
        break;
    }
    Between b;
    b.location = plan.location;
    b.lap = plan.lap;
    b.segment = plan.segment;
    b.stops = plan.stops;
    b.gear = plan.gear;
    b.tires = car.tires - plan.tiresUsed;
    b.brakes = car.brakes - shift.brakes - plan.brakesUsed;
    b.fuel = car.fuel - shift.fuel;
    b.engine = car.engine - shift.engine;
    double cost = score_.wear(car.tires, plan.tiresUsed) +
                  score_.wear(car.brakes - shift.brakes, plan.brakesUsed) +
                  score_.wear(car.fuel, shift.fuel) + score_.wear(car.brakes, shift.brakes) +
                  score_.wear(car.engine, shift.engine);
    cost += score_.traffic(plan.location);
    cost += score_.engine(plan.gear, roll, b.engine);
    if (plan.ending == drive::Ending::Garage) {
      // Fresh tires, and a pit stop that may cost the next turn.
      const int full =
          game_.raceClass.classWear[static_cast<std::size_t>(std::clamp(game_.laps, 1, 3) - 1)]
              .tires;
      b.tires = full;
      cost -= score_.wear(full, full - (car.tires - plan.tiresUsed)) * 0.8;
      cost += 8;
      return score_.progress(b.lap, b.location) - cost;
    }
    if (plan.ending == drive::Ending::SpunOut) cost += 25;
    if (!style_.lookAhead || plan.status == InThePits)
      return score_.progress(b.lap, b.location) - cost;
    return next_.value(b) - cost;
  }

  // The expected value of choosing `shift` now, over the faces of its die.
  double gearValue(const drive::GearChoice& shift) {
    double expected = 0;
    for (const drive::Face& f : drive::facesOf(game_, shift.gear)) {
      const drive::MoveStart start = drive::moveStartOf(game_, shift.gear, shift.brakes);
      const auto plans = planner_.plans(start, f.value, true, 2048);
      double best = plans.empty() ? score_.retire() : -std::numeric_limits<double>::infinity();
      for (const drive::Plan& p : plans) best = std::max(best, value(p, shift, f.value));
      expected += f.chance * best;
    }
    return expected;
  }

 private:
  const Game& game_;
  const ClubStyle& style_;
  ClubScore score_;
  NextMove next_;
  drive::MovePlanner planner_;
};

}  // namespace

int ClubDriver::chooseGear(const Game& game) {
  const auto gears = drive::offeredGears(game);
  if (gears.empty()) return 0;
  ClubJudge judge(game, style_);
  std::size_t best = 0;
  double bestValue = -std::numeric_limits<double>::infinity();
  std::vector<double> values;
  for (std::size_t i = 0; i < gears.size(); ++i) {
    const double v = judge.gearValue(gears[i]);
    values.push_back(v);
    if (v > bestValue) {
      bestValue = v;
      best = i;
    }
  }
  int gear = gears[best].gear;
  if (style_.gearSlip > 0 && draw() < style_.gearSlip) {
    // A gear one off, where the card offers it.
    const int off = draw() < style_.slipDown ? gear - 1 : gear + 1;
    for (const auto& g : gears)
      if (g.gear == off) gear = off;
  }
  return gear;
}

std::size_t ClubDriver::choosePlan(const Game& game, const std::vector<drive::Plan>& plans,
                                   int roll) {
  ClubJudge judge(game, style_);
  const Car& car = *game.car(game.currCar);
  const drive::GearChoice none{car.gear, 0, 0, 0};
  std::vector<double> values(plans.size());
  std::size_t best = 0;
  for (std::size_t i = 0; i < plans.size(); ++i) {
    values[i] = judge.value(plans[i], none, roll);
    if (values[i] > values[best]) best = i;
  }
  if (style_.missedBrake > 0 && plans[best].brakes > 0 && draw() < style_.missedBrake) {
    // A brake point forgotten: the best way with one point fewer, when there is one.
    std::size_t other = plans.size();
    for (std::size_t i = 0; i < plans.size(); ++i)
      if (plans[i].brakes == plans[best].brakes - 1 &&
          (other == plans.size() || values[i] > values[other]))
        other = i;
    if (other < plans.size()) best = other;
  }
  return best;
}

}  // namespace tarmaq
