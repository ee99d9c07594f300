// What holds of every game between two commands, and the check that a command keeps it.
// Debug and sanitizer builds assert it after every top-level command (a player's
// command, a timer, a step handed in from outside, a load), so a rule that breaks the
// race stops the program where it happened, not rounds later where it shows.
#pragma once

#include <string>

namespace tarmaq {

struct Game;

// What is wrong with the race record (cars, running order, results, step list); empty
// when nothing is.
std::string recordInconsistency(const Game& game);
// The record, and the controls the waiting step needs: the move panel is shown exactly
// while a move is planned, and the plan starts where the mover stands.
std::string inconsistency(const Game& game);
inline bool consistent(const Game& game) { return inconsistency(game).empty(); }

#ifndef TARMAQ_CHECK_CONSISTENCY
#define TARMAQ_CHECK_CONSISTENCY 0
#endif

// Marks a top-level command. The outermost scope of a game remembers whether the game
// was consistent when the command began and, if so, asserts that it still is when the
// command ends: a state that came in broken (a hand-made test position, a damaged file)
// is not the command's fault. Nested commands (a step that issues steps) check nothing
// of their own. Without consistency checks in the build it does nothing.
class CommandScope {
 public:
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;
#if TARMAQ_CHECK_CONSISTENCY
  explicit CommandScope(Game& game);
  ~CommandScope();
  // For a command that replaces the race (a load): whether its end is checked depends on
  // the race record as it stands now, not on the game the command began with.
  void judgeFromHere();

 private:
  Game& game_;
  bool outermost_ = false;
  bool check_ = false;
#else
  explicit CommandScope(Game&) {}
  void judgeFromHere() {}
#endif
};

// Aborts with the reason when the game is inconsistent after `what`.
void assertConsistent(const Game& game, const char* what);

}  // namespace tarmaq
