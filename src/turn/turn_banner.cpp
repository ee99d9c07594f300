#include "turn/turn_banner.h"

#include "model/game_state.h"
#include "model/timers.h"
#include "model/track_geometry.h"

namespace tarmaq {

void announceTurn(Game& game) {
  // An e-mail game is played at one desk at a time: nobody there needs telling.
  if (game.gameType != 0 || game.currCar != game.mover()) return;
  TurnBanner& banner = game.controls.turnBanner;
  const Car* car = game.car(game.currCar);
  // Only a person needs telling that the turn is theirs; the banner remembers the last
  // person told, so a person racing the computer alone is told once.
  if (!car || car->seat.computer || game.currCar == banner.car) return;
  banner.car = game.currCar;
  if (!game.options.turnBanner) return;
  banner.driverName = car->driverName;
  banner.teamName = car->teamName;
  banner.driverColor = car->color[1];
  banner.teamColor = car->color[0];
  banner.textWhite = colorShade(car->color[1]) == Shade::Dark;
  banner.visible = true;
  startTimer(game, TimerId::TurnBanner, TurnBannerMs);
}

void endTurnBanner(Game& game) {
  game.controls.turnBanner.visible = false;
  stopTimer(game, TimerId::TurnBanner);
}

}  // namespace tarmaq
