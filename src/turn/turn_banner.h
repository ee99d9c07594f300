// The turn banner: at a hot-seat table the next player is told, in large letters over the
// board, that the turn is theirs now. Only a change of the car whose turn it is shows
// it; a damage roll of another car does not.
#pragma once

namespace tarmaq {

struct Game;

inline constexpr int TurnBannerMs = 2000;

// The active car's turn begins: a local game whose turn passes to another car than the
// one announced last shows the banner (when the option is on) for TurnBannerMs.
void announceTurn(Game& game);

// A key, or the banner's timer: the banner goes.
void endTurnBanner(Game& game);

}  // namespace tarmaq
