// A driver that plays by a balance policy, through the player's own commands only: the
// gear the policy chooses, the roll, then for the number rolled the brake points and the
// route of the best move (into the pit lane, out of it), straight on otherwise. It plays
// one car on an empty circuit as the policy expects; with other cars about it takes the
// first free lane where the way ahead is blocked.
#pragma once

#include "driver/auto_driver.h"
#include "driver/balance_policy.h"
#include "model/frontend.h"

namespace tarmaq {

struct Car;

// A car as the balance policy sees it.
balance::CarState balanceState(const Car& car);

class PolicyDriver {
 public:
  explicit PolicyDriver(const balance::Policy& policy) : policy_(policy) {}

  DriverAction decide(const Game& game);
  // Decides and carries out one action (a gear choice and its roll count as one); false
  // when there is nothing a player could do now.
  bool act(Game& game);
  Answer answer(const Game& game, const Message& message);

  // Messages the plan did not foresee (a warning of a spin-out or an elimination that
  // the policy did not choose): none when the policy's model of the rules holds.
  int surprises() const { return surprises_; }

 private:
  struct Plan {
    DriverWait madeFor;  // the "MOVE WAIT" it was made for
    balance::MovePlan move;
    int brakesLeft = 0;
  };
  DriverAction planMove(const Game& game);
  int laneButton(const Game& game) const;

  const balance::Policy& policy_;
  Plan plan_;
  DriverWait gearChosen_;
  int surprises_ = 0;
};

// A front end for a race played by a policy driver: message boxes go to the driver,
// timers are left for the runner, nothing is drawn.
class PolicyFrontend final : public Frontend {
 public:
  PolicyFrontend(PolicyDriver& driver, const Game& game) : driver_(driver), game_(game) {}
  Answer ask(const Message& message) override { return driver_.answer(game_, message); }
  DriverCommentResult askDriverComment(const DriverCommentPrompt&) override { return {}; }
  void showDieFrame(int, int) override {}
  bool showsDieFrames() const override { return false; }
  void timerChanged(TimerId, bool, int) override {}
  void stateChanged() override {}
  int selectLocalEMail(const std::vector<std::string>&) override { return 0; }
  void showResults(const Podium&) override {}

 private:
  PolicyDriver& driver_;
  const Game& game_;
};

}  // namespace tarmaq
