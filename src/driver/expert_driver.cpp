#include "driver/expert_driver.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <set>

#include "driver/computer_seats.h"
#include "driver/driver_view.h"
#include "driver/move_plans.h"
#include "model/game_state.h"

namespace tarmaq {

const balance::Policy* ExpertTables::policyFor(int pitSpace) const {
  return policy && pits.count(pitSpace) ? policy.get() : nullptr;
}

int ExpertTables::seenFrom(int pitSpace, int location) const {
  auto it = pits.find(pitSpace);
  if (!policy || it == pits.end() || pitSpace == solvedPit) return location;
  const balance::Course& course = policy->course();
  const int lane = laneOf(location);
  if (lane == course.garageLane)
    return spaceIndexOf(location) == it->second.garageSpace ? makeLocation(lane, course.garageSpace)
                                                            : location;
  if (lane == course.pitLane && course.pitSpaces > 0)
    return makeLocation(
        lane, std::clamp(spaceIndexOf(location) + it->second.shift, 0, course.pitSpaces - 1));
  return location;
}

std::shared_ptr<const ExpertTables> buildExpertTables(const PolicyRequest& request) {
  auto tables = std::make_shared<ExpertTables>();
  const std::set<int> pits(request.pitSpaces.begin(), request.pitSpaces.end());
  if (pits.empty()) return tables;
  // The middle one of the pits, so that no garage lies far from the solved one.
  auto middle = pits.begin();
  std::advance(middle, static_cast<std::ptrdiff_t>(pits.size() / 2));
  tables->solvedPit = *middle;
  balance::SolveOptions options;
  options.pitSpace = tables->solvedPit;
  // Half the solver's price of a retirement: a race is won against other cars, not the
  // clock, and the cars that save their points for a safe finish are passed. Measured
  // over mixed fields, this wins more races and better places at a small cost in cars
  // that finish.
  options.retirementShare = 0.5;
  auto solved = balance::Policy::solve(request.track, request.raceClass, request.rules,
                                       request.laps, options);
  // A circuit the solver cannot take leaves its Experts to their own judgement.
  auto* policy = std::get_if<balance::Policy>(&solved);
  if (!policy) return tables;
  tables->policy = std::make_shared<const balance::Policy>(std::move(*policy));
  const balance::Course& course = tables->policy->course();
  for (int pit : pits) {
    ExpertTables::PitView view;
    const auto own = balance::buildCourse(request.track, pit);
    if (const auto* c = std::get_if<balance::Course>(&own)) {
      view.garageSpace = c->garageSpace;
      if (c->garageExit >= 0 && course.garageExit >= 0)
        view.shift = course.garageExit - c->garageExit;
    }
    tables->pits[pit] = view;
  }
  return tables;
}

namespace {

// The collision cost (ExpertJudge::traffic) prices a bodywork point as if the car
// stood in the pack for the rest of the race, which it does not; weighed at full it
// keeps an Expert behind cars it should pass. The share was measured over mixed
// fields, by places and by cars finished.
constexpr double TrafficWeight = 0.4;

// The expected rounds still to come after a move, as the policy counts them, with what
// the other cars add.
class ExpertJudge {
 public:
  ExpertJudge(const Game& game, const ExpertTables& tables, const balance::Policy& policy)
      : game_(game),
        tables_(tables),
        policy_(policy),
        car_(*game.car(game.currCar)),
        planner_(game) {
    retire_ = policy.retirementCost();
    if (game.rules[Rule::Collisions] == 1)
      collision_ = std::clamp(game.rules[Rule::CollisionRoll], 0, 20) / 20.0;
  }

  std::optional<double> cost(const drive::Plan& plan, const drive::GearChoice& shift,
                             int roll) const {
    switch (plan.ending) {
      case drive::Ending::Eliminated:
      case drive::Ending::Crashed:
        return retire_;
      case drive::Ending::Finished:
        return 0.0;
      default:
        break;
    }
    balance::CarState end;
    end.lap = plan.lap;
    end.location = tables_.seenFrom(car_.pitSpace, plan.location);
    end.stops = plan.stops;
    end.gear = plan.gear;
    end.status = plan.status == SpunOut ? Running : plan.status;
    end.wear = {car_.tires - plan.tiresUsed, car_.brakes - shift.brakes - plan.brakesUsed,
                car_.fuel - shift.fuel, car_.engine - shift.engine};
    const auto value = policy_.valueAfterMove(end, roll);
    if (!value) return std::nullopt;
    return *value + traffic(plan.location, *value) + inTheWay(plan.location);
  }

  // Over the faces of the gear's die, the best way to drive each.
  std::optional<double> gearCost(const drive::GearChoice& shift) const {
    double expected = 0;
    const drive::MoveStart start = drive::moveStartOf(game_, shift.gear, shift.brakes);
    for (const drive::Face& f : drive::facesOf(game_, shift.gear)) {
      const auto plans = planner_.plans(start, f.value, true, 2048);
      double best = plans.empty() ? retire_ : std::numeric_limits<double>::infinity();
      for (const drive::Plan& p : plans) {
        const auto c = cost(p, shift, f.value);
        if (!c) return std::nullopt;
        best = std::min(best, *c);
      }
      expected += f.chance * best;
    }
    return expected;
  }

 private:
  // Each car alongside rolls for a collision, and the car rolls once for each of them.
  // A bodywork point lost costs the race only if the car would go on to lose the rest
  // of them too: with `left` points and about `expected` more losses to come in the
  // rounds it still has to drive, that is the chance of exactly left-1 more losses
  // (counted as a Poisson number). The last point ends the race at once.
  double traffic(int location, double roundsLeft) const {
    if (collision_ <= 0) return 0;
    const int k = drive::collisionNeighbours(game_, location, game_.currCar);
    if (k == 0) return 0;
    const int left = car_.body;
    double point = retire_;
    if (left > 1) {
      const double expected = std::max(0.0, roundsLeft) * collision_;
      double pmf = std::exp(-expected);
      for (int n = 1; n <= left - 1; ++n) pmf *= expected / n;
      point = retire_ * pmf;
    }
    return TrafficWeight * 2 * collision_ * k * point;
  }
  // A car on the space ahead may block the next move or force a way round it.
  double inTheWay(int location) const {
    const int lane = laneOf(location);
    const int n = game_.track.spaceCount(lane);
    if (n <= 0 || lane == game_.track.pitLane || lane == game_.track.garageLane) return 0;
    const int ahead = makeLocation(lane, (spaceIndexOf(location) + 1) % n);
    return planner_.carOn(ahead) >= 0 && planner_.carOn(ahead) != game_.currCar ? 0.3 : 0;
  }

  const Game& game_;
  const ExpertTables& tables_;
  const balance::Policy& policy_;
  const Car& car_;
  drive::MovePlanner planner_;
  double retire_ = 0, collision_ = 0;
};

}  // namespace

int ExpertDriver::asClubGear(const Game& game) {
  ++asClub_;
  return ClubDriver::chooseGear(game);
}

std::size_t ExpertDriver::asClubPlan(const Game& game, const std::vector<drive::Plan>& plans,
                                     int roll) {
  ++asClub_;
  return ClubDriver::choosePlan(game, plans, roll);
}

const balance::Policy* ExpertDriver::policy(const Game& game) const {
  const Car* car = game.car(game.currCar);
  return tables_ && car ? tables_->policyFor(car->pitSpace) : nullptr;
}

int ExpertDriver::chooseGear(const Game& game) {
  ++choices_;
  const balance::Policy* p = policy(game);
  const auto gears = drive::offeredGears(game);
  if (gears.empty()) return 0;
  if (!p) return asClubGear(game);
  ExpertJudge judge(game, *tables_, *p);
  int best = 0;
  double bestCost = std::numeric_limits<double>::infinity();
  for (const drive::GearChoice& g : gears) {
    const auto c = judge.gearCost(g);
    if (!c) return asClubGear(game);
    if (*c < bestCost) {
      bestCost = *c;
      best = g.gear;
    }
  }
  return best;
}

std::size_t ExpertDriver::choosePlan(const Game& game, const std::vector<drive::Plan>& plans,
                                     int roll) {
  ++choices_;
  const balance::Policy* p = policy(game);
  if (!p) return asClubPlan(game, plans, roll);
  ExpertJudge judge(game, *tables_, *p);
  const Car& car = *game.car(game.currCar);
  const drive::GearChoice none{car.gear, 0, 0, 0};
  std::size_t best = 0;
  double bestCost = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const auto c = judge.cost(plans[i], none, roll);
    if (!c) return asClubPlan(game, plans, roll);
    if (*c < bestCost) {
      bestCost = *c;
      best = i;
    }
  }
  return best;
}

}  // namespace tarmaq
