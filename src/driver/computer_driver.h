// A computer car's driver: it sees the game as the car's player sees it (the board, the
// cars, the driver card, the number rolled once it is rolled) and acts through the
// player's own commands, one at a time. The levels differ only in how they choose a gear
// and a way to drive the roll; carrying out the choice is shared: brake points first,
// then the lane buttons, then "Accept Move", and the answers to the questions on the way
// as the chosen plan expects them.
#pragma once

#include <optional>
#include <vector>

#include "driver/auto_driver.h"
#include "driver/move_plans.h"
#include "model/frontend.h"

namespace tarmaq {

struct Game;

class ComputerDriver {
 public:
  virtual ~ComputerDriver() = default;

  // The next action for the step the game waits at; the active car is this driver's.
  DriverAction decide(const Game& game);
  // How the driver answers a message box the rules show its car's player.
  Answer answer(const Game& game, const Message& message);

  // Whether the last decide() made a choice (a gear, a plan for the roll) rather than
  // carry one out: what the decision times are measured on.
  bool choseLast() const { return chose_; }
  // Whether the gear for the roll the game waits at has been chosen already.
  bool choseGearFor(const Game& game) const { return gearChosen_ == DriverWait::of(game); }
  // Warnings and refusals the plan did not foresee: none when the driver's model of the
  // rules holds.
  int surprises() const { return surprises_; }

 protected:
  // The gear for the coming roll (1-6, one of the gears the card offers), or 0 to keep
  // the gear the car has.
  virtual int chooseGear(const Game& game) = 0;
  // The way to drive `roll` from the start of the move, chosen among `plans` (never
  // empty); the index into `plans`.
  virtual std::size_t choosePlan(const Game& game, const std::vector<drive::Plan>& plans,
                                 int roll) = 0;

 private:
  DriverAction planMove(const Game& game);
  DriverAction followPlan(const Game& game);

  DriverWait gearChosen_;
  DriverWait planned_;
  std::optional<drive::Plan> plan_;
  int brakesLeft_ = 0;
  std::size_t next_ = 0;     // the next lane step of the plan
  int slipstreamAsked_ = 0;  // slipstream questions answered in this move
  int resets_ = 0;
  bool chose_ = false;
  int surprises_ = 0;
};

}  // namespace tarmaq
