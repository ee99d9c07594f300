// "ROUN" and "POSN": a new round, and the running order.
#include "log/game_log_rounds.h"
#include "log/race_comment.h"
#include "model/game_state.h"
#include "turn/step_handlers.h"
#include "turn/turn_controller.h"

namespace tarmaq {

// The round number comes from the game's counter, not from the step, and the step and position
// counters restart. Round 1 alone shows the board and card and starts the 500 ms car blink.
StoreStep handleRound(Game& game, Step& step) {
  const int r = game.currRound + 1;
  game.currRound = r;
  game.currStep = 0;
  game.currPos = 0;
  if (r == 1) {
    game.view.visible = true;
    game.controls.scrollBarsVisible = game.options.scrollBars;
    game.controls.driverCard.visible = true;
    game.view.requestRedraw();
    if (game.options.carBlink) startTimer(game, TimerId::CarBlink, 500);
  }
  // The car at position 0 is credited before this round's sort runs.
  if (Car* leader = game.car(game.carAtPosition(0))) ++leader->roundsLed;
  writeToGameLog(game, LogType::RoundHeader, Icon::None, "Round " + std::to_string(r), true,
                 LogBlack);
  // The log array is grown so that index r exists for this round's entries.
  if (game.gameLogArray.size() < static_cast<std::size_t>(r) + 1)
    game.gameLogArray.resize(static_cast<std::size_t>(r) + 1);
  if (game.options.autoCollapse)
    collapsePreviousRounds(game);
  else
    markRoundCollapsible(game, r - 1);
  // The step is rewritten with its number, so a stored round always carries one.
  step = Step::round(r);
  game.controls.standingsStale = true;
  return StoreStep::Yes;
}

StoreStep handlePositions(Game& game, Step& step) {
  if (step.is(StepKind::SortPositions)) {
    sortRunningOrder(game);
    // When no running position is found, the race has ended: the damage timers stop and results
    // follow. The sort step is then not stored.
    game.currPos = nextRunningPosition(game, 0);
    if (game.currPos >= static_cast<int>(game.positions.size())) {
      stopTimer(game, TimerId::CollisionRoll);
      stopTimer(game, TimerId::EngineRoll);
      advanceGame(game, Step::showResults());
      return StoreStep::No;
    }
    if (game.currRound >= 2) {
      // A results[0] of -1 gives the leader comment; any other value names that car as the winner.
      if (game.results[0] == -1)
        writeToGameLog(game, LogType::Leader, Icon::CommentFavourable,
                       commentLine(game, 5, 2, game.mover()), false, LogBlack);
      else
        writeToGameLog(game, LogType::Leader, Icon::CommentFavourable,
                       "     " + carName(game, game.results[0]) + " has won the race!", false,
                       LogGreen);
    }
  } else if (step.is(StepKind::GridPositions)) {
    for (std::size_t i = 0; i < game.positions.size(); ++i) {
      Car* car = game.car(game.positions[i]);
      if (!car) continue;
      // startGrid is counted from 1. A car takes grid location i+1, and a car beyond the grid's
      // locations keeps the location it has.
      car->startGrid = static_cast<int>(i) + 1;
      // A car that has already left the race (only a doctored file has one before the
      // start) stays off the board.
      if (car->inRace() && i + 1 < game.track.gridLocations.size()) {
        car->location = game.track.gridLocations[i + 1];
        if (const Space* space = game.track.space(car->location)) car->pos = space->position;
      }
    }
    game.controls.startingGridStale = true;
  }
  step = Step::positions(game.positions);
  return StoreStep::Yes;
}

}  // namespace tarmaq
