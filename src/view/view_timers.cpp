/*
 * Runs the view's three timers: the refresh that follows main-window repaints, the blink of the
 * current car and the red flash. viewTimerElapsed sends each elapse to its handler. The blink and
 * flash handlers start their own timer again, while only mainWindowRepainted starts the refresh
 * timer. Their state lives in game.view for the next repaint to read.
 */
#include "view/view_timers.h"

#include "model/game_state.h"
#include "view/navigation.h"

namespace tarmaq {

namespace {

void refreshElapsed(Game& game) {
  if (game.options.autoCenter) {
    centerCar(game, game.currCar);
    // A current car that is not on a space cannot be centred; the outline left by the
    // repaints still gives way to the full picture.
    if (!game.view.redrawRequested) game.view.requestRedraw();
  } else {
    game.view.requestRedraw();
  }
}

void carBlinkElapsed(Game& game) {
  CarBlink& blink = game.view.blink;
  const Car* car = game.car(game.currCar);
  if (car && car->inRace() && game.view.visible) {
    // Alternating between 500 and 501 lets the interval itself tell one half of the blink from the
    // other.
    blink.intervalMs = blink.intervalMs == 500 ? 501 : 500;
    blink.ticked = true;
    game.view.requestRepaint();
  }
  // Started again even when nothing changed, so the blink resumes once the car races and the view
  // is visible.
  startTimer(game, TimerId::CarBlink, blink.intervalMs);
}

void screenFlashElapsed(Game& game) {
  ScreenFlash& f = game.view.flash;
  int next = 0;
  f.showsRed = f.showsBack = false;
  // intervalMs is both the phase and the next delay: FlashOnce runs 1 red, 50 end; FlashThrice
  // runs 2 red, 51 picture, 52 red, 53, 54 red, 55 end.
  switch (f.intervalMs) {
    case 1:
      f.showsRed = true;
      next = 50;
      break;
    case 2:
    case 52:
    case 54:
      f.showsRed = true;
      next = f.intervalMs == 2 ? 51 : f.intervalMs + 1;
      break;
    case 51:
    case 53:
      f.showsBack = true;
      next = f.intervalMs + 1;
      break;
    default:  // 50, 55: the sequence ends with the full picture
      break;
  }
  f.intervalMs = next;
  game.view.requestRepaint();
  if (next != 0) startTimer(game, TimerId::ScreenFlash, next);
}

}  // namespace

void mainWindowRepainted(Game& game) {
  requestQuickRedraw(game.view);
  startTimer(game, TimerId::Refresh, RefreshDelayMs);
}

void requestScreenFlash(Game& game, int interval) {
  ++game.controls.flashRequests;
  ScreenFlash& f = game.view.flash;
  // Values 2 and 51 to 54 belong to a three-flash; 50 is the tail of a single flash, which a new
  // request may restart.
  const bool threeUnderWay = f.intervalMs == FlashThrice || f.intervalMs >= 51;
  if (interval == FlashOnce && threeUnderWay) return;
  f.intervalMs = interval;
  startTimer(game, TimerId::ScreenFlash, interval);
}

void startCarBlink(Game& game) {
  game.view.blink = {};
  startTimer(game, TimerId::CarBlink, game.view.blink.intervalMs);
}

void stopCarBlink(Game& game) {
  stopTimer(game, TimerId::CarBlink);
  if (game.view.blink.ticked) game.view.requestRepaint();
  game.view.blink = {};
}

bool viewTimerElapsed(Game& game, TimerId id) {
  switch (id) {
    case TimerId::Refresh:
      refreshElapsed(game);
      return true;
    case TimerId::CarBlink:
      carBlinkElapsed(game);
      return true;
    case TimerId::ScreenFlash:
      screenFlashElapsed(game);
      return true;
    default:
      return false;
  }
}

}  // namespace tarmaq
