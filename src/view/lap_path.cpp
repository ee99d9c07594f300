/*
 * Shows a chosen car's path through one lap. showLapPath only records the request in the view and
 * asks for a redraw. drawLapPath replays the whole game log, follows the car's moves and counts
 * its laps as it goes. For the requested lap it draws an outline of the car on every racing space
 * the car passed. It also draws one gear icon where each of that lap's moves is listed first.
 */
#include "view/lap_path.h"

#include <string>
#include <vector>

#include "model/game_state.h"
#include "view/car_drawing.h"

namespace tarmaq {

void showLapPath(Game& game, int car, int lap) {
  game.view.lapPath = {true, car, lap};
  game.view.redrawRequested = true;
}

void drawLapPath(const Game& game, Canvas& canvas, int c, int lap) {
  const Car* car = game.car(c);
  if (!car) return;
  const Track& track = game.track;
  auto racingLane = [&](int location) {
    const int lane = laneOf(location);
    return lane != track.pitLane && lane != track.garageLane;
  };
  // counter is the lap the car is on as the log is replayed. gear and previous carry over from
  // turn to turn and from round to round, so they hold the last shift and the last location seen.
  int counter = 0;
  int gear = 0;
  int previous = NoSpace;
  for (const auto& round : game.gameLogArray) {
    for (std::size_t i = 0; i < round.size(); ++i) {
      if (!(round[i].is(StepKind::Driver) && round[i].value == c)) continue;
      // The car's move of this turn, and the gear it was made in.
      std::size_t j = i + 1;
      // The scan stops at the car's Move, or at the start of another driver's turn, which means
      // this turn had no move. Shift entries on the way set the gear the move was made in.
      for (; j < round.size(); ++j) {
        const Step& e = round[j];
        if (e.is(StepKind::Shift)) gear = e.value;
        if (e.is(StepKind::Driver) || e.is(StepKind::NextDriver) || e.is(StepKind::Move)) break;
      }
      if (j >= round.size() || !round[j].is(StepKind::Move)) continue;
      bool countedThisMove = false;
      bool iconDrawn = false;
      for (int code : round[j].list) {
        if (racingLane(code) && track.space(code)) {
          const bool fromPits = previous >= 0 && !racingLane(previous);
          // A lap starts when the car enters a racing lane from the pit or garage lane, or reaches
          // space index 0 from a space other than 0. Crossing the line counts at most once per
          // move.
          const bool overLine =
              spaceIndexOf(code) == 0 && (previous < 0 || spaceIndexOf(previous) != 0);
          if (fromPits || (overLine && !countedThisMove)) {
            ++counter;
            countedThisMove = true;
          }
        }
        previous = code;
        if (counter != lap) continue;
        // Lap 0, before the first crossing, shows only icons, no car outlines.
        if (counter > 0) drawCar(game, canvas, Running, code, car->color[0], car->color[1], true);
        if (!iconDrawn) {
          // The icon uses the move's first listed location, which may lie in the pit lane. It sits
          // at the space's centre, in the gear recorded for this move.
          drawDieIcon(game, canvas, gear, laneOf(code), spaceIndexOf(code), 1.0f, IconSide::Centre);
          iconDrawn = true;
        }
      }
    }
  }
}

}  // namespace tarmaq
