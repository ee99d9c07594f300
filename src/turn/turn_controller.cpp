#include "turn/turn_controller.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "log/race_comment.h"
#include "model/consistency.h"
#include "model/game_state.h"
#include "turn/blocking.h"
#include "turn/rolls.h"
#include "turn/step_handlers.h"
#include "turn/turn_banner.h"

namespace tarmaq {

bool sameAddress(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool activeCarIsRemote(const Game& game) {
  // A computer car is driven by the installation that holds the game when its turn
  // comes, so the game goes on to the next person as usual.
  const Car* car = game.car(game.currCar);
  return car && !car->seat.computer && !sameAddress(car->eMail, game.options.localEMail);
}

namespace {

// The storing rule: a waiting entry is replaced by whatever resolves it, except that
// a first "MAIL SENT" is kept behind it; every other step is appended.
void storeStep(Game& game, const Step& step) {
  if (game.currRound < 0) return;
  if (static_cast<std::size_t>(game.currRound) >= game.gameLogArray.size())
    game.gameLogArray.resize(static_cast<std::size_t>(game.currRound) + 1);
  auto& round = game.gameLogArray[static_cast<std::size_t>(game.currRound)];
  const Step* current = game.currentStep();
  const bool replace = current && current->waits() &&
                       !(step.is(StepKind::MailSent) && !current->is(StepKind::MailSent));
  if (!replace) {
    ++game.currStep;
    if (round.size() < static_cast<std::size_t>(game.currStep) + 1)
      round.resize(static_cast<std::size_t>(game.currStep) + 1);
  }
  round[static_cast<std::size_t>(game.currStep)] = step;
  if (game.services.observer) game.services.observer->stepStored(game, step);
}

void runFollowUps(Game& game, const Step& step) {
  const Options& o = game.options;
  if (o.autoSave &&
      (step.is(StepKind::StartRoll, RollPhase::Wait) ||
       step.is(StepKind::GearRoll, RollPhase::Wait)) &&
      game.currPos == 0 && game.services.followUps)
    game.services.followUps->autoSave(game);
  if (step.rollsByItself()) {
    rollCommand(game, RollBy::Program);
    return;
  }
  // The race that ends here is mailed as well, so that every player sees the podium;
  // a finished race handed back on a load stores nothing and is not mailed again.
  if (o.autoMail && game.gameType == 1 &&
      ((step.waits() && activeCarIsRemote(game)) || step.is(StepKind::ShowResults)) &&
      game.services.followUps)
    game.services.followUps->autoMail(game);
  // The computer's turn: its car's next action is due.
  if (step.waits() && drivenByComputer(game, game.currCar) && game.services.computers)
    game.services.computers->turnDue(game);
}

}  // namespace

void advanceGame(Game& game, Step step) {
  CommandScope command(game);
  // A finished race stays finished: nothing is stored behind its results, and handing
  // "SHOW RSLT" back on a load shows the results again without a second entry.
  const bool raceOver = game.currentStepIs(StepKind::ShowResults);
  if (raceOver && !step.is(StepKind::ShowResults)) return;

  StoreStep store = StoreStep::Yes;
  if (StepHandler handler = stepHandler(step.kind)) store = handler(game, step);
  if (store == StoreStep::No || raceOver) return;
  storeStep(game, step);

  if (step.is(StepKind::MoveWait)) {
    // The blocking check runs once the waiting entry is stored, so that a move of no
    // space takes the waiting entry's place and the rolls it leads to wait as they should.
    checkBlocking(game, game.moves.empty() ? NoSpace : game.moves.front());
    if (!game.currentStepIs(StepKind::MoveWait)) return;
  }
  runFollowUps(game, step);
}

bool fireArmedResultTimer(Game& game) {
  // The result timers in the order of their slots, found once: an automatic race asks
  // before every action.
  static const std::vector<TimerId> resultTimers = [] {
    std::vector<TimerId> ids;
    for (std::size_t i = 0; i < static_cast<std::size_t>(TimerId::Count); ++i)
      if (isResultTimer(static_cast<TimerId>(i))) ids.push_back(static_cast<TimerId>(i));
    return ids;
  }();
  for (const TimerId id : resultTimers) {
    if (game.timers[id].enabled) {
      fireTimer(game, id);
      return true;
    }
  }
  return false;
}

void fireTimer(Game& game, TimerId id) {
  CommandScope command(game);
  if (!game.timers[id].enabled) return;
  stopTimer(game, id);
  switch (id) {
    case TimerId::CollisionRoll:
      collisionContinuation(game);
      break;
    case TimerId::EngineRoll:
      engineContinuation(game);
      break;
    case TimerId::TurnBanner:
      endTurnBanner(game);
      break;
    case TimerId::ComputerMove:
      if (game.services.computers) game.services.computers->act(game);
      break;
    default:
      resultTimerElapsed(game, id);
      break;
  }
}

}  // namespace tarmaq
