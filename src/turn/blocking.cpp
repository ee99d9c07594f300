/*
 * Settles a move whose panel offers no choice while spaces remain to be moved. Without the
 * blocking rule the rest is dropped and the move accepted. With it, the remaining count is
 * compared with the brake and tire wear the car can pay. A car that can pay, after confirming when
 * it has already moved, loses wear points and its move is accepted. Otherwise, or from 7 spaces
 * up, blockingCrash retires the car, logs it, may damage the car directly ahead, and resumes the
 * turn through afterMove. neighbourInLane reports a car on an adjacent space in the same lane.
 */
#include "turn/blocking.h"

#include "log/race_comment.h"
#include "model/game_state.h"
#include "movement/ask.h"
#include "movement/move_options.h"
#include "movement/remaining_count.h"
#include "turn/move_execution.h"
#include "turn/move_stepping.h"
#include "turn/turn_controller.h"

namespace tarmaq {

namespace {

void crashLine(Game& game) {
  writeToGameLog(game, LogType::Retirement, Icon::Crash, commentLine(game, 15, 33, game.currCar),
                 false, LogRed);
}

// The blocked car is out: the turn goes on as after a move, with the mover active again.
void endTurnAfterCrash(Game& game) {
  // The panel is hidden and the shading cleared before afterMove, so no control is left for the
  // retired car.
  game.controls.movePanel.visible = false;
  game.controls.movePanel.acceptEnabled = false;
  game.controls.movePanel.laneEnabled = {false, false, false};
  game.view.shadedSpaces.clear();
  game.currCar = game.mover();
  afterMove(game);
}

void blockingCrash(Game& game, bool damageTheCarAhead) {
  const int blocked = game.currCar;
  // The car directly ahead of where the car was stopped, found before anything changes.
  std::vector<int> ahead;
  // Several cars can share the front space, and each takes one body point. A front below 0 finds
  // none.
  if (damageTheCarAhead) {
    const int stoppedAt = lastPlannedSpace(game);
    const int front = spaceAhead(game, stoppedAt);
    for (int c = 0; c < game.carCount(); ++c)
      if (c != blocked && front >= 0 && game.cars[static_cast<std::size_t>(c)].location == front)
        ahead.push_back(c);
  }
  // Logged while currCar is still the blocked car, whom commentLine names.
  crashLine(game);
  advanceGame(game, Step::leaves(blocked, RetiredBlocking));
  for (int c : ahead) {
    // Each wear point follows a driver step naming that car.
    advanceGame(game, Step::driver(c));
    advanceGame(game, Step::wearPoint(WearKind::Body));
  }
  endTurnAfterCrash(game);
}

}  // namespace

void checkBlocking(Game& game, int) {
  const MovePanel& panel = game.controls.movePanel;
  // Any choice still on offer means the car is not blocked.
  if (panel.acceptEnabled || panel.laneEnabled[0] || panel.laneEnabled[1] || panel.laneEnabled[2])
    return;
  const Car* car = game.car(game.currCar);
  if (!car || !car->inRace()) return;
  const int R = remainingCount(game);
  if (R <= 0) return;
  const Track& track = game.track;
  if (!(game.rules[Rule::Blocking] == 1 && track.pitLane != 0 && track.garageLane != 0)) {
    setRemainingCount(game, 0);
    game.controls.movePanel.acceptEnabled = true;
    acceptMove(game);
    return;
  }
  const int B = game.snapshot.brakes;
  const int T = game.snapshot.tires;
  // R differs from the full move once spaces have been taken, so the player can still back out;
  // otherwise they only get an OK notice.
  const bool moved = R != game.snapshot.move;
  // R 2 with B 1 fails. R 5, B 3, T 1 fails, since 5−3 exceeds 1. R 5, B 3, T 2 survives.
  const bool cannotSurvive = (R < 4 && R > B) || (R > 3 && (B < 3 || R - 3 > T));
  if (cannotSurvive) {
    const Answer a =
        moved ? askPlayer(game, "Blocking Alert",
                          "This move will cause your car to be eliminated!\r\nAre you sure you "
                          "want to make this move?",
                          MessageIcon::Error, MessageButtons::YesNo)
              : askPlayer(game, "Elimination Due to Blocking",
                          "Your car has been irreversably blocked and doesn't have enough\r\nwear "
                          "points to survive. It will be eliminated!",
                          MessageIcon::Error, MessageButtons::Ok);
    if (moved && !agreed(a)) {
      resetMove(game);
      return;
    }
    blockingCrash(game, true);
    return;
  }
  const Answer a =
      moved ? askPlayer(game, "Blocking Alert",
                        "This move will cause your car to be blocked!\r\nAre you sure you want to "
                        "make this move?",
                        MessageIcon::Warning, MessageButtons::YesNo)
            : askPlayer(game, "Blocking Alert",
                        "Your car has been irreversably blocked.\r\nWear points will be deducted "
                        "automatically!",
                        MessageIcon::Warning, MessageButtons::Ok);
  if (moved && !agreed(a)) {
    resetMove(game);
    return;
  }
  // Seven or more spaces end in a crash even when the wear points would cover them, and no car
  // ahead is damaged.
  if (R >= 7) {
    blockingCrash(game, false);
    return;
  }
  // The first three spaces cost brakes, the rest tires: R 5 takes 3 brakes and 2 tires.
  for (int k = 1; k <= R; ++k) {
    if (k <= 3)
      --game.snapshot.brakes;
    else
      --game.snapshot.tires;
  }
  writeToGameLog(game, LogType::Comment, Icon::Warning, commentLine(game, 15, 41, game.currCar),
                 false, LogRed);
  acceptMove(game);
}

// Returns 0 for a car on the next space ahead unless the edge type here is 4, 1 for one behind
// unless it is 3, and otherwise 2, also for a missing space. Indices wrap: with 10 spaces, space
// 9's next is 0. The first matching car in order decides.
int neighbourInLane(const Game& game, int location) {
  const Space* here = game.track.space(location);
  const int lane = laneOf(location);
  const int n = game.track.spaceCount(lane);
  if (!here || n <= 0) return 2;
  const int s = spaceIndexOf(location);
  const int ahead = makeLocation(lane, (s + 1) % n);
  const int behind = makeLocation(lane, (s + n - 1) % n);
  for (const Car& car : game.cars) {
    if (car.location == ahead && here->edgeType != 4) return 0;
    if (car.location == behind && here->edgeType != 3) return 1;
  }
  return 2;
}

}  // namespace tarmaq
