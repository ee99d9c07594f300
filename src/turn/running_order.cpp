#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "model/game_state.h"
#include "turn/turn_controller.h"

namespace tarmaq {

namespace {

// What places a car in the running order: a car still running before one that retired,
// then the higher lap, the further place on it and the higher gear.
struct Standing {
  bool retired = false;
  int lap = 0;
  float pos = 0;
  int gear = 0;
};

// Whether standing j is ahead of the current best b.
bool ahead(const Standing& j, const Standing& b) {
  if (j.retired != b.retired) return b.retired;
  if (j.lap != b.lap) return j.lap > b.lap;
  if (j.pos != b.pos) return j.pos > b.pos;
  return j.gear > b.gear;  // a complete tie keeps the earlier place
}

// The selection sort that orders the field: the car ahead of all that follow is swapped
// into each place in turn, the current position following its car. A swap can carry a car
// past another it ties with, so the order of tied cars is this sort's own and is kept.
// `aheadOf(j, b)` says whether the car at place j is ahead of the one at place b;
// `swapped(i, b)` follows each swap in what the caller keeps beside the order. The places
// before `from` are those the sort would leave as they are.
template <typename AheadOf, typename Swapped>
void selectionSort(Game& game, std::size_t n, std::size_t from, AheadOf aheadOf, Swapped swapped) {
  auto& order = game.positions;
  for (std::size_t i = from; i + 1 < n; ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < n; ++j)
      if (aheadOf(j, best)) best = j;
    if (best == i) continue;
    std::swap(order[i], order[best]);
    swapped(i, best);
    if (game.currPos == static_cast<int>(i))
      game.currPos = static_cast<int>(best);
    else if (game.currPos == static_cast<int>(best))
      game.currPos = static_cast<int>(i);
  }
}

// A position without a car (only a hand-made game has one) is ahead of none and behind
// none, which no ordering of standings can say: such an order is sorted by looking each
// car up at every comparison.
bool aheadByLookup(const Game& game, std::size_t j, std::size_t b) {
  const Car* cj = game.car(game.carAtPosition(static_cast<int>(j)));
  const Car* cb = game.car(game.carAtPosition(static_cast<int>(b)));
  if (!cj || !cb) return false;
  return ahead({cj->status >= RetiredTires, cj->lap, cj->pos, cj->gear},
               {cb->status >= RetiredTires, cb->lap, cb->pos, cb->gear});
}

void sortByLookup(Game& game) {
  selectionSort(
      game, game.positions.size(), 0,
      [&](std::size_t j, std::size_t b) { return aheadByLookup(game, j, b); },
      [](std::size_t, std::size_t) {});
}

}  // namespace

void sortRunningOrder(Game& game) {
  // Called after every turn, when at most the car that moved is out of place: the field's
  // standings are read once, and an order already sorted is left as it is.
  const std::size_t n = game.positions.size();
  if (n < 2) return;
  if (n > static_cast<std::size_t>(MaxCars)) return sortByLookup(game);
  std::array<Standing, MaxCars> standings{};
  for (std::size_t i = 0; i < n; ++i) {
    const Car* car = game.car(game.positions[i]);
    // A place that is no number compares as neither ahead nor behind: only the full sort
    // gives the order it has always given then.
    if (!car || std::isnan(car->pos)) return sortByLookup(game);
    standings[i] = {car->status >= RetiredTires, car->lap, car->pos, car->gear};
  }
  // The sort swaps nothing into a place whose car no car behind it is ahead of, so it
  // starts at the first place where one is: with the standings ordered by a strict weak
  // ordering, a car as far ahead as any behind it is found by one walk from the back.
  // Mostly that is the place the car that moved has come to, or none at all.
  std::size_t from = n;
  std::size_t front = n - 1;  // a car as far ahead as any behind the place looked at
  for (std::size_t i = n - 1; i-- > 0;) {
    if (ahead(standings[front], standings[i]))
      from = i;
    else
      front = i;
  }
  if (from < n)
    selectionSort(
        game, n, from,
        [&](std::size_t j, std::size_t b) { return ahead(standings[j], standings[b]); },
        [&](std::size_t i, std::size_t b) { std::swap(standings[i], standings[b]); });
}

int nextRunningPosition(const Game& game, int p) {
  const int n = static_cast<int>(game.positions.size());
  if (p >= n) return p;
  for (int i = p < 0 ? 0 : p; i < n; ++i) {
    const Car* car = game.car(game.carAtPosition(i));
    if (car && car->inRace()) return i;
  }
  return game.carCount();
}

bool anyCarRunning(const Game& game) {
  for (const Car& car : game.cars)
    if (car.inRace()) return true;
  return false;
}

}  // namespace tarmaq
