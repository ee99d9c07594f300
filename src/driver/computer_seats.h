// The computer's side of the table: one driver for each computer car of the game, the
// computer timer that paces its actions so that a person can follow them (the gear, the
// roll, the planned path space by space, the accept), the answers to the questions the
// rules put to its cars, and the decision times. The move-on key hurries the rest of a
// computer car's turn. The window arms real timers; the command line and the tests fire
// them at once (runComputerTurns).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/computer_driver.h"
#include "model/game_state.h"

namespace tarmaq {

namespace balance {
class Policy;
}

// How long the computer takes over each kind of action, in milliseconds.
struct ComputerPace {
  int gear = 700;    // before it chooses a gear (and rolls, when it keeps its gear)
  int roll = 500;    // between the gear and the roll; before any other roll
  int plan = 600;    // from the number rolled to the first planned space
  int space = 200;   // each further planned space
  int accept = 600;  // from the last planned space to "Accept Move"
  int waiting = 50;  // while an Expert's policy is still being built
};

// Builds what an Expert needs for a race; the window runs it on a worker thread, the
// command line at once. The inputs are copies: nothing of the game is read there.
struct PolicyRequest {
  Track track;
  RaceClass raceClass;
  Rules rules;
  int laps = 1;
  std::vector<int> pitSpaces;  // the Expert cars' pit spaces
};
struct ExpertTables;
using PolicyBuild = std::function<std::shared_ptr<const ExpertTables>(const PolicyRequest&)>;
// Starts a build and hands back a way to ask for its result without waiting: empty
// while the build goes on. Called and answered on the game's own thread.
using PolicyLauncher =
    std::function<std::function<std::shared_ptr<const ExpertTables>()>(PolicyRequest)>;

// Runs the build on the calling thread.
PolicyLauncher buildAtOnce();
// Runs the build on a worker thread of its own; the result is taken on the caller's
// thread when it asks.
PolicyLauncher buildInBackground();

class ComputerSeats final : public ComputerPlayers {
 public:
  explicit ComputerSeats(ComputerPace pace = {}, PolicyLauncher launcher = buildAtOnce());
  ~ComputerSeats() override;

  // Takes the computer cars of a new or loaded game: a driver for each, and for Experts
  // the policy build. `seed` varies a Novice's mistakes. The seats take a game they have
  // not seen by themselves when its computer car's turn comes; this is for a seed.
  void seat(const Game& game, std::uint64_t seed = 0);
  // A game came in (new, loaded, received, or changed by a command): when it waits for
  // a computer car and nothing is under way, its next action is due.
  void handOver(Game& game);

  void turnDue(Game& game) override;
  void act(Game& game) override;
  Answer answer(const Game& game, const Message& message) override;
  void hurry(Game& game) override;

  // Whether the Expert cars' policy is ready (or none is needed).
  bool ready();
  // The time each choice took (a gear, a plan for a roll), in milliseconds.
  const std::vector<double>& decisionMs() const { return decisionMs_; }
  // The time the policy build took, in seconds; 0 before it ended.
  double policySeconds() const { return policySeconds_; }
  int surprises() const;
  ComputerDriver* driverOf(int car);

 private:
  void arm(Game& game);
  int delayFor(const Game& game);
  // Seats the game's computer cars when the game is not the one seated.
  void follow(const Game& game);
  static std::string signature(const Game& game);

  ComputerPace pace_;
  PolicyLauncher launcher_;
  std::function<std::shared_ptr<const ExpertTables>()> pending_;
  std::shared_ptr<const ExpertTables> tables_;
  std::map<int, std::unique_ptr<ComputerDriver>> drivers_;
  std::vector<int> experts_;
  std::vector<double> decisionMs_;
  AutoDriver fallback_{0};
  double policySeconds_ = 0;
  int hurried_ = -1;  // the mover whose turn the move-on key hurried
  std::uint64_t seed_ = 0;
  std::string seatedFor_;  // the game the drivers were seated for
};

// Plays the computer cars' turns at once, as the window would at its pace: fires the
// computer timer, and the result pauses of a computer car's rolls, until a person's
// waiting step, the end of the race or `limit` actions. Returns the actions taken.
int runComputerTurns(Game& game, int limit = 200000);

}  // namespace tarmaq
