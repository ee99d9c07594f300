/*
 * Keeps the core's named timers in step with the shell: each start, stop or shortening changes a
 * slot in game.timers. When a frontend is attached, each change is reported through timerChanged
 * with the new state and interval. A slot keeps its normal interval apart from the current one, so
 * a timer shortened to the move-on interval gets its own interval back when stopped.
 */
#include "model/timers.h"

#include "model/game_state.h"

namespace tarmaq {

bool isResultTimer(TimerId id) {
  switch (id) {
    case TimerId::GridRoll:
    case TimerId::NormalStart:
    case TimerId::FlyingStart:
    case TimerId::BadStart:
    case TimerId::CollisionRoll:
    case TimerId::EngineRoll:
    case TimerId::RoadHoldingRoll:
    case TimerId::PitStopQuick:
    case TimerId::PitStopSlow:
      return true;
    default:
      return false;
  }
}

// Relies on slot i belonging to the TimerId whose value is i.
bool Timers::anyResultTimerArmed() const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].enabled && isResultTimer(static_cast<TimerId>(i))) return true;
  return false;
}

void startTimer(Game& game, TimerId id, int intervalMs) {
  auto& slot = game.timers[id];
  slot.enabled = true;
  slot.intervalMs = intervalMs;
  slot.normalIntervalMs = intervalMs;
  if (game.services.frontend) game.services.frontend->timerChanged(id, true, intervalMs);
}

void startResultPause(Game& game, TimerId id) {
  startTimer(game, id, game.options.resultPauseMs());
}

void stopTimer(Game& game, TimerId id) {
  auto& slot = game.timers[id];
  // The normal interval comes back even on a slot that is already off; only a slot that was armed
  // is reported to the frontend.
  if (slot.normalIntervalMs > 0) slot.intervalMs = slot.normalIntervalMs;
  if (!slot.enabled) return;
  slot.enabled = false;
  if (game.services.frontend) game.services.frontend->timerChanged(id, false, slot.intervalMs);
}

void shortenTimer(Game& game, TimerId id) {
  auto& slot = game.timers[id];
  if (!slot.enabled) return;
  // normalIntervalMs is left as it was, so stopTimer can restore it.
  slot.intervalMs = MoveOnMs;
  if (game.services.frontend) game.services.frontend->timerChanged(id, true, MoveOnMs);
}

void shortenResultTimers(Game& game) {
  for (std::size_t i = 0; i < game.timers.slots.size(); ++i) {
    auto id = static_cast<TimerId>(i);
    auto& slot = game.timers.slots[i];
    if (!slot.enabled || !isResultTimer(id)) continue;
    slot.intervalMs = MoveOnMs;
    if (game.services.frontend) game.services.frontend->timerChanged(id, true, MoveOnMs);
  }
}

void stopAllTimers(Game& game) {
  for (std::size_t i = 0; i < game.timers.slots.size(); ++i)
    stopTimer(game, static_cast<TimerId>(i));
}

}  // namespace tarmaq
