// A recorded move played again through the player's own commands: the lane buttons
// toward each recorded space, the brake pictures, Accept Move, and the answers a player
// must have given to the game's questions for the move to come out as recorded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/frontend.h"

namespace tarmaq {

struct Game;

// What the replay is planning, for the answers to the game's questions.
struct PlanContext {
  enum class Mode {
    None,      // no move is being planned
    Recorded,  // a move of the record: it goes on to `length` spaces and ends there
    Probe,     // looking for moves that end blocked: every warning is refused
    Held,      // the move a saved game was planning: it has gone `length` spaces so far
  };
  Mode mode = Mode::None;
  std::size_t length = 0;
  bool slipstreamHeld = false;  // Held: the saved plan took a slipstream
  // Probe: a step asked whether to make a blocked move that puts the car out of the race.
  bool blockingCrashAsked = false;
};

// The answer a player gave to this question for the move to come out as planned.
Answer answerForPlan(const Game& game, const Message& message, PlanContext& plan);

// How the brake points of a move that stops short of its roll were used: after the
// last space (or by the blocking rule), or before it, so that the last space ends the
// move. Both give the recorded spaces; only one may give the recorded wear.
enum class BrakeTiming { AfterLastSpace, BeforeLastSpace };

// Plans the recorded spaces for the active car and accepts the move. An error text when
// the commands cannot make it (a space no lane button leads to, a roll left over that
// no brake point can shorten); what the game then stores is the replay's to judge.
std::optional<std::string> playRecordedMove(Game& game, const std::vector<int>& spaces,
                                            BrakeTiming timing);

// Plans spaces as a saved game had them, and uses brake points until the plan's working
// copy has as many left as `brakesLeft`. Nothing is accepted.
void planHeldMove(Game& game, const std::vector<int>& spaces, int brakesLeft);

// Moves of the active car that end in the question whether to go on into a block the
// car does not survive: each a list of spaces. Each is tried on a copy; `game` is not
// changed.
std::vector<std::vector<int>> blockedMoves(const Game& game, PlanContext& plan, std::size_t limit);

}  // namespace tarmaq
