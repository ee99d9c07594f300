/*
 * Plays a race out with immediate timers: each pass fires the armed computer timer, or else any
 * armed result timer, and counts that as one action. The loop stops at the results step
 * (finished), when nothing is armed to fire (the step is kept in stuckAt), after maxActions
 * actions, or at the first non-empty text from check (broken).
 */
#include "driver/computer_race.h"

#include "model/game_state.h"
#include "model/step.h"
#include "turn/turn_controller.h"

namespace tarmaq {

RaceOutcome runComputerRace(Game& game, int maxActions,
                            const std::function<std::string(const Game&)>& check) {
  RaceOutcome out;
  // A game stored at a computer car's waiting step arms nothing until it is handed over.
  if (game.services.computers && waitsForComputer(game) &&
      !game.timers[TimerId::ComputerMove].enabled)
    game.services.computers->turnDue(game);
  while (out.actions < maxActions) {
    const Step* step = game.currentStep();
    if (step && step->is(StepKind::ShowResults)) {
      out.finished = true;
      break;
    }
    if (game.timers[TimerId::ComputerMove].enabled)
      fireTimer(game, TimerId::ComputerMove);
    else if (!fireArmedResultTimer(game)) {
      out.stuckAt = step ? formatStep(*step) : std::string("(no step)");
      break;
    }
    ++out.actions;
    if (check) {
      out.broken = check(game);
      if (!out.broken.empty()) break;
    }
  }
  return out;
}

}  // namespace tarmaq
