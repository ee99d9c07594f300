/*
 * Builds a Course from a Track and walks single moves over it for the balance solver. buildCourse
 * picks the racing lane to follow and copies its segments and the corners' required stops. It maps
 * the grid places onto that lane's cross-sections and, when the circuit has named pit and garage
 * lanes, finds the car's box, garage, and the pit lane's entries and exits. walkMove works in two
 * passes over one move. First it steps space by space as a planned move may go, rejecting the move
 * or eliminating the car where the stepping rules say so; then it replays the stepped spaces to
 * count corners entered, laps and the stops still owed. Both passes read only the Course and the
 * rules, so one Course built per car serves every call.
 */
#include "driver/balance_course.h"

#include <algorithm>
#include <cmath>

namespace tarmaq::balance {

namespace {

// True only for a lane index inside the track whose lane carries exactly the given name.
bool namedLane(const Track& track, int lane, const char* name) {
  return lane >= 0 && lane < track.laneCount() &&
         track.lanes[static_cast<std::size_t>(lane)].name == name;
}

// A racing lane is any lane in range with at least one space whose name is neither the pit lane's
// nor the garages lane's; buildCourse and sectionOf both use it to skip those two.
bool racingLane(const Track& track, int lane) {
  if (lane < 0 || lane >= track.laneCount() || track.spaceCount(lane) == 0) return false;
  const std::string& name = track.lanes[static_cast<std::size_t>(lane)].name;
  return name != "Pit" && name != "Garages";
}

// No bounds check: every caller here keeps the lane and index inside the track.
const Space& spaceAt(const Track& track, int lane, int index) {
  return track.lanes[static_cast<std::size_t>(lane)].spaces[static_cast<std::size_t>(index)];
}

}  // namespace

// Odd segments are corners (segment 2k + 1 is corner k) and even ones are straights, which is how
// maxStops and walkMove read the number returned here.
int Course::segmentOf(Node n) const {
  switch (n.place) {
    case Place::Track:
      return segment[static_cast<std::size_t>(n.index)];
    case Place::PitIn:
    case Place::PitOut:
      return pitSegment[static_cast<std::size_t>(n.index)];
    case Place::Garage:
      return garageSegment;
  }
  // Reached only for a Place value outside the enum.
  return 0;
}

int Course::maxStops(Node n) const {
  const int s = segmentOf(n);
  // A straight owes nothing. In a corner the debt is capped by that corner's required stops:
  // segment 5 is corner 2, so a car there can owe up to cornerStops[2]. Negative or missing
  // entries give 0.
  if (s % 2 == 0) return 0;
  const auto k = static_cast<std::size_t>(s / 2);
  return k < cornerStops.size() ? std::max(0, cornerStops[k]) : 0;
}

// Gives -1 for a negative location, a non-racing lane, or a space past the followed lane's count;
// on the followed lane the space index is the cross-section itself.
int Course::sectionOf(const Track& track, int location) const {
  const int l = laneOf(location);
  if (location < 0 || !racingLane(track, l)) return -1;
  const int i = spaceIndexOf(location);
  if (l == lane) return i < sections ? i : -1;
  const Space* s = track.space(location);
  if (!s) return -1;
  // The space of the followed lane level with it: the same position round the lap, or
  // the last one before it.
  int best = -1;
  float bestGap = 0;
  // Scans every cross-section and keeps the smallest absolute position gap; on a tie the lower
  // index stays, since only a strictly smaller gap replaces it.
  for (int k = 0; k < sections; ++k) {
    const float gap = std::fabs(spaceAt(track, lane, k).position - s->position);
    if (best < 0 || gap < bestGap) best = k, bestGap = gap;
  }
  return best;
}

// Fails only when no racing lane exists; a circuit without usable pit lanes still yields a Course,
// with pits left false.
std::variant<Course, std::string> buildCourse(const Track& track, int pitSpace) {
  Course c;
  // Pit stops need a lane named Pit with at least two spaces and a lane named Garages, both at the
  // indices the track records for them.
  const bool pitLanes = namedLane(track, track.pitLane, "Pit") &&
                        namedLane(track, track.garageLane, "Garages") &&
                        track.spaceCount(track.pitLane) >= 2;
  const int pitStart = makeLocation(track.pitLane, 0);
  // The lane the pit lane leaves from; else the pole's lane; else the first racing lane.
  if (pitLanes)
    for (int l = 0; l < track.laneCount() && c.lane < 0; ++l)
      if (racingLane(track, l))
        for (const Space& s : track.lanes[static_cast<std::size_t>(l)].spaces)
          if (s.nextLink1 == pitStart || s.nextLink2 == pitStart) {
            // The break leaves only the loop over spaces; the outer loop's c.lane < 0 test then
            // ends the lane search.
            c.lane = l;
            break;
          }
  // Fallback: the lane of grid place 1, if it is a racing lane.
  if (c.lane < 0 && racingLane(track, laneOf(track.gridLocations[1])))
    c.lane = laneOf(track.gridLocations[1]);
  // Last resort: the first racing lane in index order.
  for (int l = 0; l < track.laneCount() && c.lane < 0; ++l)
    if (racingLane(track, l)) c.lane = l;
  if (c.lane < 0) return std::string("the circuit has no racing lane");

  c.sections = track.spaceCount(c.lane);
  for (int k = 0; k < c.sections; ++k) c.segment.push_back(spaceAt(track, c.lane, k).segment);
  for (const Corner& corner : track.corners) {
    c.cornerStops.push_back(corner.requiredStops);
    c.cornerNames.push_back(corner.name);
  }
  // For each cross-section, looks forward round the lap for the first corner segment whose corner
  // exists. d = 0 includes the section itself, and the index wraps: with 10 sections and the only
  // corner at section 2, section 8 finds it at d = 4.
  c.cornerAhead.assign(static_cast<std::size_t>(c.sections), -1);
  for (int k = 0; k < c.sections; ++k)
    for (int d = 0; d < c.sections; ++d) {
      const int s = c.segment[static_cast<std::size_t>((k + d) % c.sections)];
      if (s % 2 != 0 && s / 2 < static_cast<int>(c.cornerStops.size())) {
        c.cornerAhead[static_cast<std::size_t>(k)] = s / 2;
        break;
      }
    }

  // grid[0] is never set and stays -1. firstStartSection starts at the last section and drops to
  // the lowest section any grid place maps to; places off the racing lanes (-1) are ignored.
  c.grid.fill(-1);
  c.firstStartSection = c.sections - 1;
  for (int p = 1; p <= 20; ++p) {
    c.grid[static_cast<std::size_t>(p)] =
        c.sectionOf(track, track.gridLocations[static_cast<std::size_t>(p)]);
    if (c.grid[static_cast<std::size_t>(p)] >= 0)
      c.firstStartSection = std::min(c.firstStartSection, c.grid[static_cast<std::size_t>(p)]);
  }

  // Without both lanes the pit fields keep their defaults and pits stays false.
  if (!pitLanes) return c;
  c.pitLane = track.pitLane;
  c.garageLane = track.garageLane;
  c.pitSpaces = track.spaceCount(c.pitLane);
  for (int j = 0; j < c.pitSpaces; ++j) {
    const Space& s = spaceAt(track, c.pitLane, j);
    c.pitSegment.push_back(s.segment);
    // The box is the first pit-lane space whose marker equals pitSpace + 30; later matches are
    // ignored.
    if (s.marker == pitSpace + 30 && c.box < 0) c.box = j;
  }
  for (int g = 0; g < track.spaceCount(c.garageLane); ++g) {
    const Space& s = spaceAt(track, c.garageLane, g);
    // Only the first garage space with marker pitSpace + 40 is taken. Its links into the pit lane
    // give garageExit, and when both links qualify the second one wins.
    if (s.marker != pitSpace + 40 || c.garageSpace >= 0) continue;
    c.garageSpace = g;
    c.garageSegment = s.segment;
    for (int link : {s.nextLink1, s.nextLink2})
      if (link >= 0 && laneOf(link) == c.pitLane && spaceIndexOf(link) < c.pitSpaces)
        c.garageExit = spaceIndexOf(link);
  }
  for (int k = 0; k < c.sections; ++k) {
    const Space& s = spaceAt(track, c.lane, k);
    // Entries are the followed lane's sections that link straight to pit-lane space 0.
    if (s.nextLink1 == pitStart || s.nextLink2 == pitStart) c.entries.push_back(k);
  }
  // pitSpaces is at least 2 here, so the last index is valid. Its two links are mapped onto
  // cross-sections, and links that map to -1 or repeat an exit are dropped.
  const Space& last = spaceAt(track, c.pitLane, c.pitSpaces - 1);
  for (int link : {last.nextLink1, last.nextLink2}) {
    const int k = c.sectionOf(track, link);
    if (k >= 0 && std::find(c.exits.begin(), c.exits.end(), k) == c.exits.end())
      c.exits.push_back(k);
  }
  // The pit way is usable only if every piece was found and the garage leads back to a pit space
  // past the box, so the way in (0..box) and the way out (garageExit on) do not overlap.
  c.pits = c.box >= 0 && c.garageSpace >= 0 && c.garageExit > c.box && !c.entries.empty() &&
           !c.exits.empty();
  return c;
}

MoveRules moveRules(const Rules& rules, int laps) {
  MoveRules m;
  m.overshooting = rules[Rule::Overshooting] == 1;
  // Pit stops count only with the rule on and more than one lap.
  m.pitStops = rules[Rule::TirePitStops] == 1 && laps > 1;
  m.laps = laps;
  return m;
}

namespace {

// One space of a walked move.
struct Step {
  // PitIn and PitOut share Pit here; the direction is held in walkMove's exiting flag.
  enum Kind : std::uint8_t { Track, Pit, Garage } kind = Track;
  int index = 0;  // the space's index within its lane (the cross-section on the track)
  int segment = 0;
};

}  // namespace

Outcome walkMove(const Course& course, const MoveRules& rules, Node from, int lap, int stops,
                 Route route, int spaces) {
  // Starts as Invalid, so every early return reports a route that cannot be driven, except
  // elimination, which sets its own ending.
  Outcome out;
  const int n = course.sections;
  // A car starting in the garage or on the way out must not turn into its garage again at the box.
  bool exiting = from.place == Place::Garage || from.place == Place::PitOut;
  Step at;
  at.kind = from.place == Place::Track    ? Step::Track
            : from.place == Place::Garage ? Step::Garage
                                          : Step::Pit;
  at.index = from.place == Place::Garage ? course.garageSpace : from.index;
  at.segment = course.segmentOf(from);
  // Turning into the pit lane needs a track start, pit stops in play, and a lap from 1 up to, but
  // not including, the last.
  if (route.entry >= 0 &&
      (from.place != Place::Track || !rules.pitStops || lap < 1 || lap >= rules.laps))
    return out;  // no way into the pit lane from here
  // Exit 0 passes even when there are no exits, so the plain route always gets this far; that case
  // is rejected only if the walk reaches the pit lane's end.
  if (route.exit < 0 || (route.exit > 0 && route.exit >= static_cast<int>(course.exits.size())))
    return out;

  // Planning: the spaces stepped on, as the stepping rules let the car go.
  int snapSegment = at.segment;
  // snapSegment and snapStops are the segment whose stops the car is working off and how many it
  // still owes there, as the stepping rules see them.
  int snapStops = stops;
  bool locked = false;  // overshooting ended the lane changes of this move
  bool diverted = false, usedExit = false;
  int remaining = spaces;
  std::vector<Step> walked;
  walked.reserve(static_cast<std::size_t>(std::max(spaces, 0)));
  Step previous = at;
  while (remaining > 0) {
    Step next;
    if (at.kind == Step::Track) {
      if (route.entry == at.index && !diverted) {
        // The pit lane can be taken at the chosen entry only while the car is still in the segment
        // it is working off or owes no stop. Otherwise, or after overshooting has locked lane
        // changes, the route is invalid.
        const bool laneChange = snapSegment == at.segment || snapStops < 1;
        if (!laneChange || locked) return out;
        next = {Step::Pit, 0, course.pitSegment[0]};
        diverted = true;
      } else {
        const int k = (at.index + 1) % n;
        next = {Step::Track, k, course.segment[static_cast<std::size_t>(k)]};
      }
    } else if (at.kind == Step::Garage) {
      next = {Step::Pit, course.garageExit,
              course.pitSegment[static_cast<std::size_t>(course.garageExit)]};
    } else if (!exiting && at.index == course.box) {
      next = {Step::Garage, course.garageSpace, course.garageSegment};
    } else if (at.index == course.pitSpaces - 1) {
      // Reaching the pit lane's end with no exits makes the move invalid.
      if (course.exits.empty()) return out;
      const int k = course.exits[static_cast<std::size_t>(route.exit)];
      next = {Step::Track, k, course.segment[static_cast<std::size_t>(k)]};
      usedExit = true;
    } else {
      next = {Step::Pit, at.index + 1, course.pitSegment[static_cast<std::size_t>(at.index + 1)]};
    }
    previous = at;
    at = next;
    walked.push_back(at);
    if (at.kind == Step::Garage) {
      // Set to 1 so that the decrement below ends the walk here, whatever spaces are left; from
      // then on the car counts as leaving.
      remaining = 1;  // the own garage ends the move
      exiting = true;
    }
    // On the last lap, stepping onto section 0 from another section ends the move at once, spaces
    // left or not.
    if (at.kind == Step::Track && at.index == 0 && previous.index != 0 && lap == rules.laps)
      remaining = 0;  // the finish line on the last lap
    else
      --remaining;
    // Each space outside the snapped segment is checked. Before lap 1 nothing is charged. Owing
    // two or more eliminates the car; owing one costs a tire point per space and locks lane
    // changes. Leaving a corner owing 1 and driving 3 spaces beyond it gives tireCost 3, all on
    // that corner.
    if (rules.overshooting && snapSegment != at.segment) {
      if (lap > 0) {
        if (snapStops > 1) {
          out.ending = Ending::Eliminated;
          return out;
        }
        if (snapStops == 1) {
          locked = true;
          if (out.tireCost++ == 0) out.overshotCorner = snapSegment / 2;
        }
      }
      // Entering a corner with nothing owed takes that corner on: its required stops become the
      // new debt, and lane changes are free again.
      if (at.segment % 2 != 0 && snapStops <= 0) {
        snapSegment = at.segment;
        const auto k = static_cast<std::size_t>(at.segment / 2);
        snapStops = k < course.cornerStops.size() ? course.cornerStops[k] : 0;
        locked = false;
      }
    }
  }
  // A route that names a fork the move never reaches is the plain route again.
  if ((route.entry >= 0 && !diverted) || (route.exit > 0 && !usedExit)) return out;

  // The accepted move: corners entered, laps counted, and the stop of a move that ends
  // in a corner.
  int carSegment = course.segmentOf(from);
  int carStops = stops;
  int carLap = lap;
  // This pass replays the same walked spaces with the rules of the accepted move, independent of
  // the planning pass's state.
  bool finished = false;
  bool leaving = from.place == Place::Garage || from.place == Place::PitOut;
  Step before{from.place == Place::Track ? Step::Track : Step::Pit,
              from.place == Place::Garage ? course.garageSpace : from.index, carSegment};
  for (const Step& s : walked) {
    if (s.segment != carSegment) {
      carSegment = s.segment;
      // Entering a new corner sets the debt to its required stops plus one if the car still owed
      // any. A 2-stop corner entered owing 0 gives 2; entered owing 1 it gives 3.
      if (s.segment % 2 != 0) {
        const auto k = static_cast<std::size_t>(s.segment / 2);
        carStops =
            (k < course.cornerStops.size() ? course.cornerStops[k] : 0) + (carStops > 0 ? 1 : 0);
      }
    }
    // A lap is counted at most once per move: on stepping onto section 0 from another section, or
    // on the first track space after the pit lane. On the last lap that crossing finishes the
    // race, and carLap never passes laps.
    const bool crossing =
        s.kind == Step::Track && s.index == 0 && before.index != 0 && carLap == lap;
    if (s.kind == Step::Track && (leaving || crossing)) {
      leaving = false;
      if (carLap >= 1 && carLap == rules.laps) finished = true;
      if (carLap < rules.laps) ++carLap;
    }
    before = s;
  }
  if (finished) {
    out.ending = Ending::Finished;
    return out;
  }
  // A car that brakes to a standstill in its garage arrives there again.
  const Step& last = walked.empty() ? at : walked.back();
  if (last.kind == Step::Garage) {
    out.ending = Ending::Garage;
    out.lap = carLap;
    out.node = {Place::Garage, 0};
    return out;
  }
  out.ending = Ending::Stands;
  out.lap = carLap;
  if (last.kind == Step::Track)
    out.node = {Place::Track, last.index};
  else
    out.node = {exiting ? Place::PitOut : Place::PitIn, last.index};
  // A move that ends in a corner counts as one stop there, so the debt drops by one: entering a
  // 2-stop corner owing nothing and stopping in it leaves 1 owed. The result is capped by the
  // node's corner, and on a straight the debt is cleared.
  out.stops = carSegment % 2 != 0 ? std::max(0, carStops - 1) : 0;
  out.stops = std::min(out.stops, course.maxStops(out.node));
  return out;
}

}  // namespace tarmaq::balance
