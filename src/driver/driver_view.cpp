/*
 * Reads board facts for computer drivers from a Game without changing it. RaceDistance caches each
 * space's position, lane by lane, once at construction, and turns a lap and location into a
 * distance along the race. The free functions list the gears on offer or reachable with their
 * downshift wear, count the cars about a space for collisions, and turn a gear's die into its
 * distinct faces with chances.
 */
#include "driver/driver_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/game_state.h"

namespace tarmaq::drive {

// The lap count is floored at 1, so raceLength is never zero.
RaceDistance::RaceDistance(const Game& game) : laps_(std::max(1, game.laps)) {
  const Track& t = game.track;
  double longest = 0;
  place_.resize(static_cast<std::size_t>(t.laneCount()));
  for (int l = 0; l < t.laneCount(); ++l) {
    auto& lane = place_[static_cast<std::size_t>(l)];
    for (int s = 0; s < t.spaceCount(l); ++s) {
      const Space* sp = t.space(makeLocation(l, s));
      // A missing space keeps its slot with position 0, so space indices still line up with the
      // table.
      lane.push_back(sp ? sp->position : 0.0f);
      // Only racing-lane positions set the lap length; pit and garage positions are stored but not
      // counted.
      if (sp && l != t.pitLane && l != t.garageLane)
        longest = std::max(longest, double(sp->position));
    }
  }
  // Floored at 1, so an empty or all-zero track still gives a usable length.
  lapLength_ = std::max(1.0, longest);
}

double RaceDistance::at(int lap, int location) const {
  const int l = laneOf(location);
  const int s = spaceIndexOf(location);
  double place = 0;
  if (location >= 0 && l < static_cast<int>(place_.size()) &&
      s < static_cast<int>(place_[static_cast<std::size_t>(l)].size()))
    place = place_[static_cast<std::size_t>(l)][static_cast<std::size_t>(s)];
  // Negative laps count as 0. Example: lap 2, lap length 80, place 12.5 gives 172.5. A negative
  // location or one outside the table gives the start of its lap.
  return std::max(0, lap) * lapLength_ + place;
}

namespace {

void addChoice(std::vector<GearChoice>& out, int from, int g, int fuel, int brakes, int engine) {
  const int d = from - g;
  // Each gear skipped on the way down adds a cost: fuel from a drop of 2, brakes from 3, engine at
  // 4. So 5 to 2 (drop 3) costs fuel 1, brakes 1, engine 0, while upshifts and one-gear drops are
  // free. Any choice the car cannot pay is dropped.
  GearChoice c{g, d >= 2 ? 1 : 0, d >= 3 ? 1 : 0, d == 4 ? 1 : 0};
  if (c.fuel > fuel || c.brakes > brakes || c.engine > engine) return;
  out.push_back(c);
}

}  // namespace

std::vector<GearChoice> offeredGears(const Game& game) {
  std::vector<GearChoice> out;
  const Car* car = game.car(game.currCar);
  if (!car) return out;
  const auto& gears = game.controls.driverCard.gears;
  for (int g = 1; g <= 6; ++g) {
    // Only gears enabled on the driver card that also have a die in the race class are offered.
    // Costs here are not checked against the car's points.
    if (!gears[static_cast<std::size_t>(g - 1)].enabled || !game.raceClass.gear(g)) continue;
    const int d = car->gear - g;
    out.push_back({g, d >= 2 ? 1 : 0, d >= 3 ? 1 : 0, d == 4 ? 1 : 0});
  }
  // With nothing enabled, the car's own gear (at least 1) is kept at no cost if the class has that
  // die.
  if (out.empty() && game.raceClass.gear(std::max(1, car->gear)))
    out.push_back({std::max(1, car->gear), 0, 0, 0});
  return out;
}

std::vector<GearChoice> gearsFrom(const Game& game, int gear, int fuel, int brakes, int engine) {
  std::vector<GearChoice> out;
  const int count = game.raceClass.gearCount;
  // A car with no gear may only choose first.
  if (gear <= 0) {
    out.push_back({1, 0, 0, 0});
    return out;
  }
  // One gear down normally, up to four with the OverRevving rule, never more than one up, and
  // always within 1..gearCount. From 5 with the rule on a six-gear class: 1 through 6.
  const int down = game.rules[Rule::OverRevving] == 1 ? 4 : 1;
  for (int g = std::max(1, gear - down); g <= std::min(count, gear + 1); ++g)
    addChoice(out, gear, g, fuel, brakes, engine);
  return out;
}

int collisionNeighbours(const Game& game, int location, int self) {
  const Space* here = game.track.space(location);
  const int lane = laneOf(location);
  const int n = game.track.spaceCount(lane);
  if (!here || n <= 0) return 0;
  const int s = spaceIndexOf(location);
  const int ahead = makeLocation(lane, (s + 1) % n);
  const int behind = makeLocation(lane, (s + n - 1) % n);
  const bool front = game.rules[Rule::FrontCollisions] == 1;
  int count = 0;
  for (int c = 0; c < game.carCount(); ++c) {
    if (c == self) continue;
    const Car& car = game.cars[static_cast<std::size_t>(c)];
    if (car.location < 0) continue;
    if (car.inRace()) {
      // Cars in the race count on the space ahead unless this space's edgeType is 4, and behind
      // only with FrontCollisions and unless edgeType is 3.
      if (car.location == ahead && here->edgeType != 4) ++count;
      if (front && car.location == behind && here->edgeType != 3) ++count;
    }
    // Linked spaces are checked for every placed car, in the race or not, and each link it stands
    // on adds one.
    for (int link : {here->nextLink1, here->nextLink2, here->sideLink[0], here->sideLink[1],
                     here->sideLink[2], here->sideLink[3]})
      if (link >= 0 && car.location == link) ++count;
  }
  return count;
}

std::vector<Face> facesOf(const Game& game, int gear) {
  std::vector<Face> out;
  const GearDie* die = game.raceClass.gear(gear);
  if (!die || die->faces.empty()) return out;
  std::map<int, int> counts;
  // The map orders faces by value: faces {2,3,3,4} give 2 at 0.25, 3 at 0.5 and 4 at 0.25.
  for (int f : die->faces) ++counts[f];
  for (const auto& [value, times] : counts)
    out.push_back({value, static_cast<double>(times) / static_cast<double>(die->faces.size())});
  return out;
}

}  // namespace tarmaq::drive
