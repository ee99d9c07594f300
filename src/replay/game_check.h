// A game checked against itself: its record replayed from the start, every recorded roll
// held against the game seed's dice, the state at the record's end held against the
// state the file keeps, and the circuit and class files here held against the
// fingerprints the race was created with. What does not match is a finding; nothing
// stops the game.
#pragma once

#include <string>
#include <vector>

namespace tarmaq {

struct Game;

struct GameFinding {
  int round = 0;  // the round of the record it was found at
  int step = 0;   // the step of that round, counted from 1; 0 for the round as a whole
  int car = -1;   // the car it concerns; -1 for the race
  std::string what;
};

struct GameCheck {
  bool diceChecked = false;  // the game has a seed: its rolls were held against it
  std::vector<GameFinding> findings;
  // The circuit or class here is not the one the race was created with ("Your Brackwood
  // Ring differs from ...").
  std::vector<std::string> fileWarnings;
  bool ok() const { return findings.empty() && fileWarnings.empty(); }
};

GameCheck checkGame(const Game& game);

// A finding as the window and the log say it: "Round 14, Ana Vale: the recorded roll 11
// does not match this game's dice (7)"; a state at the end names the car alone ("Ana
// Vale: tires 4 in the file, 3 by the race record").
std::string describeFinding(const Game& game, const GameFinding& finding);

// The warning for a local file that differs from the one the race was created with.
std::string differingFileWarning(const std::string& title);

}  // namespace tarmaq
