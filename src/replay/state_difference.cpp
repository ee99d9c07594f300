/*
 * Builds the list of differences between two race states. Each value is turned into text as the
 * game file would show it, and a Comparison adds one entry for each field whose values disagree.
 * compareRaceStates checks, in this order, the race fields, the rules, each car both games hold,
 * the snapshot and finally the two race records built from the games, so the list comes out in
 * that order. Singles count as equal when they would be written alike, and steps count as equal
 * when their formatted text matches.
 */
#include "replay/state_difference.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "gamefile/value_format.h"
#include "model/game_state.h"
#include "replay/race_record.h"

namespace tarmaq {

namespace {

std::string text(int v) { return std::to_string(v); }
// A single as the game file writes it: a game read from a file holds no more of it.
std::string text(float v) {
  // formatSingle may pad the number with blanks, and the trim keeps only the number; a string with
  // nothing but blanks is returned as it is.
  std::string s = formatSingle(v);
  const auto first = s.find_first_not_of(' ');
  const auto last = s.find_last_not_of(' ');
  return first == std::string::npos ? s : s.substr(first, last - first + 1);
}
std::string text(double v) {
  char buffer[32];
  // to_chars with no format argument gives the shortest text that reads back as the same double,
  // and it ignores the locale.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}
std::string text(const std::string& v) { return "\"" + v + "\""; }
std::string text(std::uint32_t v) { return std::to_string(v); }

template <typename T>
std::string list(const T& values) {
  std::string out;
  // The values are joined by single blanks inside brackets: {1, 2, 3} gives "(1 2 3)", and an
  // empty list gives "()".
  for (const auto& v : values) out += (out.empty() ? "" : " ") + text(v);
  return "(" + out + ")";
}

class Comparison {
 public:
  std::vector<StateDifference> found;

  template <typename T>
  void field(int car, const char* name, const T& held, const T& replayed) {
    // Fields that agree leave no entry; a field that differs adds one entry holding both values as
    // text.
    if (!same(held, replayed)) found.push_back({car, name, text(held), text(replayed)});
  }
  template <typename T>
  void values(int car, const char* name, const T& held, const T& replayed) {
    // Lists of different lengths differ without any element being compared; otherwise the loop
    // stops at the first unequal pair, and the entry holds both whole lists rather than that one
    // element.
    bool equal = std::size(held) == std::size(replayed);
    for (auto a = std::begin(held), b = std::begin(replayed); equal && a != std::end(held);
         ++a, ++b)
      equal = same(*a, *b);
    if (!equal) found.push_back({car, name, list(held), list(replayed)});
  }

 private:
  // For float arguments the non-template overload below wins overload resolution, so every single
  // is compared by its file text, whether it stands alone or sits in a list.
  template <typename T>
  static bool same(const T& a, const T& b) {
    return a == b;
  }
  // Singles agree when the file would write them alike.
  static bool same(float a, float b) { return a == b || formatSingle(a) == formatSingle(b); }
};

// The displayed speed is the speed plus up to 1.9 drawn at random when the car moved
// (and 0 once a car spun out), so the file's value is checked against its own speed.
bool plausibleDisplaySpeed(const Car& car) {
  // A display speed of zero always passes. Any other value must lie in [speed, speed + 1.901):
  // with speed 5, a file value of 6.5 passes and 6.95 is reported. The small margin allows for
  // single-precision rounding of the sum.
  if (car.displaySpeed == 0) return true;
  return car.displaySpeed >= car.speed && car.displaySpeed < car.speed + 1.9f + 1e-3f;
}

void compareCar(Comparison& c, int n, const Car& a, const Car& b) {
  c.field(n, "teamName", a.teamName, b.teamName);
  c.field(n, "teamPicture", a.teamPicture, b.teamPicture);
  c.field(n, "driverName", a.driverName, b.driverName);
  c.field(n, "driverPicture", a.driverPicture, b.driverPicture);
  c.field(n, "eMail", a.eMail, b.eMail);
  c.values(n, "color", a.color, b.color);
  c.field(n, "pitSpace", a.pitSpace, b.pitSpace);
  c.field(n, "lap", a.lap, b.lap);
  c.field(n, "pos", a.pos, b.pos);
  c.field(n, "segment", a.segment, b.segment);
  c.field(n, "stops", a.stops, b.stops);
  c.field(n, "clsnFlag", a.clsnFlag, b.clsnFlag);
  c.field(n, "engnFlag", a.engnFlag, b.engnFlag);
  c.field(n, "tireType", a.tireType, b.tireType);
  c.field(n, "tires", a.tires, b.tires);
  c.field(n, "brakes", a.brakes, b.brakes);
  c.field(n, "fuel", a.fuel, b.fuel);
  c.field(n, "body", a.body, b.body);
  c.field(n, "engine", a.engine, b.engine);
  c.field(n, "roadHold", a.roadHold, b.roadHold);
  c.field(n, "repair", a.repair, b.repair);
  c.field(n, "gear", a.gear, b.gear);
  c.field(n, "location", a.location, b.location);
  c.field(n, "status", a.status, b.status);
  c.field(n, "startGrid", a.startGrid, b.startGrid);
  c.field(n, "speed", a.speed, b.speed);
  c.values(n, "lapLength", a.lapLength, b.lapLength);
  c.values(n, "totalSpeed", a.totalSpeed, b.totalSpeed);
  c.values(n, "avgSpeed", a.avgSpeed, b.avgSpeed);
  // The held car's display speed is checked against that car's own speed. Only an implausible
  // value reaches field, and even then it is reported only if it also differs from the replayed
  // value.
  if (!plausibleDisplaySpeed(a)) c.field(n, "displaySpeed", a.displaySpeed, b.displaySpeed);
  c.field(n, "spacesPerRound", a.spacesPerRound, b.spacesPerRound);
  c.field(n, "lastRoundPos", a.lastRoundPos, b.lastRoundPos);
  c.field(n, "possCollCaused", a.possCollCaused, b.possCollCaused);
  c.field(n, "possCollVictim", a.possCollVictim, b.possCollVictim);
  c.field(n, "roundsLed", a.roundsLed, b.roundsLed);
}

void compareSnapshot(Comparison& c, const Snapshot& a, const Snapshot& b) {
  // Snapshot fields belong to no car, so they use -1. The "snapshot." prefix keeps them apart from
  // the car fields with the same names.
  c.field(-1, "snapshot.move", a.move, b.move);
  c.values(-1, "snapshot.laneUsed", a.laneUsed, b.laneUsed);
  c.field(-1, "snapshot.segment", a.segment, b.segment);
  c.field(-1, "snapshot.stops", a.stops, b.stops);
  c.field(-1, "snapshot.lap", a.lap, b.lap);
  c.field(-1, "snapshot.clsn", a.clsn, b.clsn);
  c.field(-1, "snapshot.tires", a.tires, b.tires);
  c.field(-1, "snapshot.brakes", a.brakes, b.brakes);
  c.field(-1, "snapshot.fuel", a.fuel, b.fuel);
  c.field(-1, "snapshot.engine", a.engine, b.engine);
  c.field(-1, "snapshot.gear", a.gear, b.gear);
  c.field(-1, "snapshot.slipstream", a.slipstream, b.slipstream);
}

// The first step where the two records part, or their lengths.
void compareRecords(Comparison& c, const RaceRecord& a, const RaceRecord& b) {
  const std::size_t n = std::min(a.length(), b.length());
  // Steps are counted from 1, and only the steps that both records hold are compared.
  for (std::size_t k = 1; k <= n; ++k) {
    const Step* x = a.step(k);
    const Step* y = b.step(k);
    // Two steps that compare unequal still agree when formatStep writes them alike.
    if (*x == *y || formatStep(*x) == formatStep(*y)) continue;
    const RecordPosition p = a.position(k);
    // Only the first step where the records part is reported, and the return also skips the length
    // check. p.step is counted from zero within its round, so the label shows it one higher.
    c.found.push_back(
        {-1, "step " + std::to_string(p.step + 1) + " of round " + std::to_string(p.round),
         "\"" + formatStep(*x) + "\"", "\"" + formatStep(*y) + "\""});
    return;
  }
  // This is reached only when every shared step agrees; the longer record then holds extra steps,
  // and the difference is reported as the two lengths.
  if (a.length() != b.length())
    c.found.push_back(
        {-1, "steps", text(static_cast<int>(a.length())), text(static_cast<int>(b.length()))});
}

}  // namespace

std::vector<StateDifference> compareRaceStates(const Game& a, const Game& b) {
  Comparison c;
  c.field(-1, "gameType", a.gameType, b.gameType);
  c.field(-1, "startDate", a.startDate, b.startDate);
  c.field(-1, "classFile", a.classFile, b.classFile);
  c.field(-1, "laps", a.laps, b.laps);
  c.field(-1, "trackFile", a.trackFile, b.trackFile);
  c.field(-1, "trackVersion", a.trackVersion, b.trackVersion);
  // The rules are compared by index over RuleKeys, and each difference is named by its key.
  for (std::size_t i = 0; i < RuleKeys.size(); ++i)
    if (a.rules.values()[i] != b.rules.values()[i])
      c.found.push_back(
          {-1, std::string(RuleKeys[i]), text(a.rules.values()[i]), text(b.rules.values()[i])});
  // A different car count adds one entry. The cars themselves are compared only up to the smaller
  // count, so the extra cars add no entries of their own.
  c.field(-1, "cars", a.carCount(), b.carCount());
  for (int n = 0; n < a.carCount() && n < b.carCount(); ++n)
    compareCar(c, n, a.cars[static_cast<std::size_t>(n)], b.cars[static_cast<std::size_t>(n)]);
  c.values(-1, "positions", a.positions, b.positions);
  c.field(-1, "currPos", a.currPos, b.currPos);
  c.field(-1, "currCar", a.currCar, b.currCar);
  c.values(-1, "results", a.results, b.results);
  c.field(-1, "trapCar", a.trapCar, b.trapCar);
  c.field(-1, "trapSpeed", a.trapSpeed, b.trapSpeed);
  c.field(-1, "leadChange", a.leadChange, b.leadChange);
  c.values(-1, "moves", a.moves, b.moves);
  compareSnapshot(c, a.snapshot, b.snapshot);
  // Each record is rebuilt from its game by raceRecord and compared last, so step differences come
  // after all field differences.
  compareRecords(c, raceRecord(a), raceRecord(b));
  return c.found;
}

std::optional<StateDifference> firstStateDifference(const Game& a, const Game& b) {
  // Even the first difference needs the whole comparison to run; the front entry is the first one
  // in check order.
  auto found = compareRaceStates(a, b);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::string describeDifference(const Game& game, const StateDifference& d) {
  // The car is looked up by the difference's index in the game passed here. When that game gives
  // no car, the field is named without a driver.
  const Car* car = game.car(d.car);
  return (car ? car->driverName + ": " : std::string()) + d.field + " " + d.held +
         " in the file, " + d.replayed + " by the race record";
}

}  // namespace tarmaq
