/*
 * Takes a car out of the race and shows the end of it. leaveRace files the car in the results
 * array: finishers from the front in order of finishing, retirements from the back. handleStatus
 * runs it for a status step. podium reads up to three cars from the front of the results.
 * handleShowResults stops the roll timers, hides the die and move panels and hands the podium to
 * the frontend.
 */
#include "turn/race_finish.h"

#include "model/game_state.h"
#include "turn/step_handlers.h"
#include "turn/turn_controller.h"
#include "view/view_timers.h"

namespace tarmaq {

void leaveRace(Game& game, int c, int status) {
  Car* car = game.car(c);
  // Statuses below Finished are not leaving statuses, and a car already in the results is never
  // filed twice.
  if (!car || !car->inRace() || status < Finished) return;
  for (int r : game.results)
    if (r == c) return;
  car->status = status;
  if (status == Finished) {
    game.controls.diePanel.valueText = "0";  // the move ends here
    int slot = 0;
    while (slot < MaxCars && game.results[static_cast<std::size_t>(slot)] != -1) ++slot;
    // With no free slot the status is still set, but the car keeps its location.
    if (slot == MaxCars) return;
    writeLeavingValues(game, c, slot, true);
    static const char* const suffix[] = {" has won the race!", " just took second!",
                                         " has finished third!", " has completed the race!"};
    static const Icon icon[] = {Icon::Winner, Icon::Second, Icon::Third, Icon::Finished};
    const int k = slot < 3 ? slot : 3;
    writeToGameLog(game, LogType::RaceCompletion, icon[k],
                   "               " + car->driverName + suffix[k], false, LogGreen);
  } else {
    int slot = MaxCars - 1;
    while (slot >= 0 && game.results[static_cast<std::size_t>(slot)] != -1) --slot;
    if (slot < 0) return;
    writeLeavingValues(game, c, slot, false);
    if (game.options.flashRetire) requestScreenFlash(game, FlashThrice);
  }
  car->location = OffTrack;
}

StoreStep handleStatus(Game& game, Step& step) {
  leaveRace(game, step.value, step.status);
  return StoreStep::Yes;
}

Podium podium(const Game& game) {
  Podium p;
  // A race with fewer than three cars gives a podium of that many.
  const int wanted = game.carCount() < 3 ? game.carCount() : 3;
  for (int slot = 0; slot < MaxCars && p.places < wanted; ++slot) {
    const int c = game.results[static_cast<std::size_t>(slot)];
    if (c < 0) continue;
    p.cars[static_cast<std::size_t>(p.places)] = c;
    p.names[static_cast<std::size_t>(p.places)] = carName(game, c);
    ++p.places;
  }
  return p;
}

StoreStep handleShowResults(Game& game, Step&) {
  stopTimer(game, TimerId::CollisionRoll);
  stopTimer(game, TimerId::EngineRoll);
  game.controls.diePanel.visible = false;
  game.controls.movePanel.visible = false;
  game.controls.standingsCaption = "Race Results";
  // Without the automatic send the player mails the podium to the others by hand.
  if (game.gameType == 1 && !game.options.autoMail)
    game.controls.toolbar.setEnabled(control::SendMailButton, true);
  game.view.requestRedraw();
  if (game.services.frontend) game.services.frontend->showResults(podium(game));
  return StoreStep::Yes;
}

}  // namespace tarmaq
