// Watching a race again in the window: the replay bar's state (where in the race, the
// buttons, playing and its speed) and the moment it shows. The shell draws the bar and
// the shown moment, and turns the bar's buttons, its slider, the keys and its timer
// into these calls. The live game is never touched: the session reads it once.
#pragma once

#include <cstddef>
#include <string>

#include "replay/replay.h"

namespace tarmaq {

struct Game;

enum class ReplaySpeed { Slow, Normal, Fast };
inline constexpr int ReplaySpeedCount = 3;
// "Slow", "Normal", "Fast".
const char* replaySpeedName(ReplaySpeed speed);

// What the replay bar shows.
struct ReplayBar {
  std::size_t length = 0;    // steps in the record: the slider's end
  std::size_t position = 0;  // steps made at the moment shown: the slider's value
  std::string where;         // "Round 12, step 4 of 31" or "Before the start"
  bool playing = false;
  ReplaySpeed speed = ReplaySpeed::Normal;
  bool backEnabled = false;     // previous step and round
  bool forwardEnabled = false;  // next step and round, play
  // Where the record could not be followed ("Round 14, step 37: ..."): the replay ends
  // there.
  std::string stopped;
  bool sinceLastTurn = false;  // started by "Show what happened since your last turn"
};

class ReplaySession {
 public:
  // Watches the race of `live` from the moment `from` (steps made), or from its end.
  explicit ReplaySession(const Game& live, std::size_t from = SIZE_MAX, bool sinceLastTurn = false,
                         ReplayOptions options = {});

  const ReplayBar& bar() const { return bar_; }
  // The moment shown.
  const Game& shown();
  // The step made last at the moment shown, or nullptr before the first.
  const Step* lastStep() const;
  const RaceRecord& record() const { return replay_.record(); }

  void seek(std::size_t position);
  void stepForward();
  void stepBack();
  // The start of the next round (right after its "ROUN"), or the end.
  void nextRound();
  // The start of the round shown, or of the one before when it is shown already.
  void previousRound();
  void toStart();
  void toEnd();

  void play();
  void pause();
  void togglePlay();
  void setSpeed(ReplaySpeed speed);
  // While playing: one step on. Playing stops at the end; false then.
  bool tick();
  // How long a step is shown while playing, and a space of an animated move.
  int stepMs() const;
  int spaceMs() const;

 private:
  void update();

  Replay replay_;
  ReplayBar bar_;
};

// The moment from which "Show what happened since your last turn" plays: just before
// the last move a car of `cars` made before now. Nothing when they have not moved yet,
// or nothing happened since.
std::optional<std::size_t> lastTurnOf(const Game& game, const std::vector<int>& cars);

// The cars whose turns the player at this screen plays: in an e-mail game the cars of
// this installation's address, in a local game the car whose turn it is.
std::vector<int> playersCars(const Game& game);

}  // namespace tarmaq
