/*
 * Replays the game's record with a hook on every step. The hook collects samples of places, gaps
 * and wear at the grid and at each round's end, the passes for the lead, the cars that finish or
 * retire, and the laps begun. Each item is keyed by step count, so a step the replay makes again
 * overwrites its own entry. Afterwards the collected items become chart series, lists of finishes
 * and retirements, and completed laps. fastestLaps reads those laps.
 */
#include "replay/race_history.h"

#include <algorithm>
#include <map>

#include "model/game_state.h"
#include "model/standings.h"
#include "movement/driver_card.h"

namespace tarmaq {

namespace {

// One sample of the race: what the charts need of each car.
struct Sample {
  int round = 0;
  std::vector<int> places;
  std::vector<float> gaps;
  std::array<std::vector<int>, ChartWearKinds> wear;
  int leader = -1;
};

// Places are counted from 1, and a car missing from the running order keeps 0. Gaps and wear start
// at -1.
Sample sampleOf(const Game& game, int round) {
  Sample s;
  s.round = round;
  const auto n = static_cast<std::size_t>(game.carCount());
  s.places.assign(n, 0);
  s.gaps.assign(n, -1);
  for (auto& w : s.wear) w.assign(n, -1);
  for (std::size_t i = 0; i < game.positions.size(); ++i) {
    const int c = game.positions[i];
    if (c >= 0 && static_cast<std::size_t>(c) < n)
      s.places[static_cast<std::size_t>(c)] = static_cast<int>(i) + 1;
  }
  int leader = -1;
  for (int c : game.positions)
    if (const Car* car = game.car(c); car && car->inRace()) {
      leader = c;
      break;
    }
  s.leader = game.carAtPosition(0);
  for (std::size_t c = 0; c < n; ++c) {
    const Car& car = game.cars[c];
    // A retired car's gap and wear stay -1. A finished car keeps a -1 gap but still has its wear
    // recorded.
    if (car.status > Finished) continue;  // a retired car has no gap and no points left
    if (car.inRace() && leader >= 0)
      s.gaps[c] = static_cast<float>(gapToLeader(game, static_cast<int>(c), leader));
    const int points[] = {car.tires, car.brakes, car.fuel, car.body, car.engine, car.roadHold};
    for (std::size_t k = 0; k < ChartWearKinds; ++k) s.wear[k][c] = std::max(0, points[k]);
  }
  return s;
}

}  // namespace

RaceHistory raceHistory(const Game& game, const ReplayOptions& given) {
  RaceHistory h;
  const RaceRecord record = raceRecord(game);
  // Samples by the step after which they were taken: a step made again replaces its own.
  std::map<std::size_t, Sample> samples;
  std::map<std::size_t, LeavingCar> leaving;
  std::map<std::size_t, std::pair<int, int>> lapSteps;  // step → car, lap begun
  const std::size_t gridCount = record.countBeforeRound(1);
  h.lastSpace.assign(static_cast<std::size_t>(game.carCount()), NoSpace);

  // The passes for the lead as the race counted them (the game's lead changes), by the
  // step that made them: a step made again replaces its own.
  std::map<std::size_t, LeadChange> passes;
  ReplayOptions options = given;
  // The caller's own hook runs first, on the same state.
  options.onStep = [&](const Game& g, std::size_t count) {
    if (given.onStep) given.onStep(g, count);
    if (const Step* step = record.step(count); step && step->is(StepKind::Move)) {
      // A move passes the car first in the running order at most once.
      const auto earlier = passes.lower_bound(count);
      const int counted = earlier == passes.begin() ? 0 : std::prev(earlier)->second.count;
      if (g.leadChange > counted)
        passes[count] = LeadChange{g.currRound, g.currCar, g.carAtPosition(0), g.leadChange};
      else
        passes.erase(count);
    }
    const Step* step = record.step(count);
    const Step* before = record.step(count - 1);
    // The grid sample is round 0, taken at the last step before round 1.
    if (count == gridCount && g.currRound == 0) samples[count] = sampleOf(g, 0);
    // The running order sorted as a round begins is the order after the round before.
    if (step->is(StepKind::Positions) && before && before->is(StepKind::Round) &&
        before->value >= 2)
      samples[count] = sampleOf(g, before->value - 1);
    // The results step closes the final round, which no later round header would sample.
    if (step->is(StepKind::ShowResults)) samples[count] = sampleOf(g, g.currRound);
    if (step->is(StepKind::Status) && step->status >= Finished)
      leaving[count] = LeavingCar{g.currRound, step->value, step->status};
    if (step->is(StepKind::Move)) {
      if (const Car* car = g.car(g.currCar)) lapSteps[count] = {g.currCar, car->lap};
      if (!step->list.empty() && g.currCar >= 0 &&
          static_cast<std::size_t>(g.currCar) < h.lastSpace.size())
        h.lastSpace[static_cast<std::size_t>(g.currCar)] = step->list.back();
    }
    // From round 1 on, each racing car's space overrides the move-based last space.
    if (g.currRound >= 1)
      for (std::size_t c = 0; c < g.cars.size() && c < h.lastSpace.size(); ++c)
        if (g.cars[c].inRace() && g.cars[c].location >= 0) h.lastSpace[c] = g.cars[c].location;
  };
  Replay replay(game, options);
  h.stop = replay.followAll();

  const auto n = static_cast<std::size_t>(game.carCount());
  RaceChartData& d = h.charts;
  for (std::size_t c = 0; c < n; ++c)
    d.cars.push_back(ChartCar{static_cast<int>(c), game.cars[c].driverName, game.cars[c].color[1]});
  d.places.assign(n, {});
  d.gaps.assign(n, {});
  for (auto& w : d.wear) w.assign(n, {});
  d.retiredAt.assign(n, -1);
  // A lap count outside 1 to 3 falls back to the one-lap wear table.
  const int laps = game.laps >= 1 && game.laps <= 3 ? game.laps : 1;
  const WearPoints& start = game.raceClass.classWear[static_cast<std::size_t>(laps - 1)];
  d.wearStart = {start.tires, start.brakes, start.fuel, start.body, start.engine, start.roadHold};
  for (int k = 0; k < ChartWearKinds; ++k)
    d.wearPlayed[static_cast<std::size_t>(k)] = wearRowShown(game.rules, static_cast<WearRow>(k));

  for (const auto& [count, pass] : passes) h.leadChanges.push_back(pass);
  // Samples come in step order; a chart column's index is its place in this order.
  for (const auto& [count, s] : samples) {
    d.rounds.push_back(s.round);
    for (std::size_t c = 0; c < n; ++c) {
      d.places[c].push_back(s.places[c]);
      d.gaps[c].push_back(s.gaps[c]);
      for (std::size_t k = 0; k < ChartWearKinds; ++k) d.wear[k][c].push_back(s.wear[k][c]);
    }
    h.roundsCompleted = std::max(h.roundsCompleted, s.round);
  }

  for (const auto& [count, car] : leaving) {
    (car.status == Finished ? h.finishes : h.retirements).push_back(car);
    // The index is that of the first sample at or after the retiring step. If there is none, it is
    // the last sample (-1 when there are no samples at all).
    if (car.status > Finished && car.car >= 0 && static_cast<std::size_t>(car.car) < n) {
      // The car's lines end at the first sample taken after it retired.
      auto it = samples.lower_bound(count);
      const int at = it == samples.end() ? static_cast<int>(samples.size()) - 1
                                         : static_cast<int>(std::distance(samples.begin(), it));
      d.retiredAt[static_cast<std::size_t>(car.car)] = at;
    }
  }

  // A lap is done when the car crosses the line into the next one, or finishes.
  std::vector<int> lapOf(n, 0), lapBegan(n, 1);
  // Laps are walked in step order. A rise in a car's lap closes the lap before it. For example,
  // lap 1 begun in round 1 and lap 2 reached in round 9 gives lap 1 taking 8 rounds. The change
  // from 0 to 1 closes nothing.
  for (const auto& [count, moved] : lapSteps) {
    const auto c = static_cast<std::size_t>(moved.first);
    const int lap = moved.second;
    const RecordPosition p = record.position(count);
    if (c >= n) continue;
    if (lap > lapOf[c]) {
      if (lapOf[c] >= 1) h.laps.push_back({moved.first, lapOf[c], p.round, p.round - lapBegan[c]});
      lapOf[c] = lap;
      lapBegan[c] = p.round;
    }
  }
  // A finisher's final lap closes at the round it finished.
  for (const LeavingCar& f : h.finishes) {
    const auto c = static_cast<std::size_t>(f.car);
    if (c < n && lapOf[c] >= 1) h.laps.push_back({f.car, lapOf[c], f.round, f.round - lapBegan[c]});
  }
  // The stable sort keeps step order among laps of the same round.
  std::stable_sort(h.laps.begin(), h.laps.end(),
                   [](const CompletedLap& a, const CompletedLap& b) { return a.round < b.round; });
  return h;
}

// Fewer rounds is quicker, and a tie goes to the higher average speed for that lap, or 0 when that
// speed is missing. Each car keeps its best lap, and the list runs quickest first; full ties stay
// in car order.
std::vector<CompletedLap> fastestLaps(const Game& game, const RaceHistory& history) {
  auto speed = [&](const CompletedLap& l) -> float {
    const Car* car = game.car(l.car);
    return car && l.lap >= 0 && static_cast<std::size_t>(l.lap) < car->avgSpeed.size()
               ? car->avgSpeed[static_cast<std::size_t>(l.lap)]
               : 0.0f;
  };
  auto quicker = [&](const CompletedLap& a, const CompletedLap& b) {
    return a.rounds != b.rounds ? a.rounds < b.rounds : speed(a) > speed(b);
  };
  std::map<int, CompletedLap> best;
  for (const CompletedLap& l : history.laps) {
    auto it = best.find(l.car);
    if (it == best.end() || quicker(l, it->second)) best[l.car] = l;
  }
  std::vector<CompletedLap> out;
  for (const auto& [car, lap] : best) out.push_back(lap);
  std::stable_sort(out.begin(), out.end(), quicker);
  return out;
}

}  // namespace tarmaq
