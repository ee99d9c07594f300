// The race record: the steps of a race as the game file keeps them, round by round. A
// game in play holds more in its step list (the empty entry that opens round 0, the
// waits that were answered, the mail entries); the record leaves those out and keeps
// only the step the game waits at now, so a game in play and the same game saved and
// loaded have one record.
#pragma once

#include <cstddef>
#include <vector>

#include "model/step.h"

namespace tarmaq {

struct Game;

// A place in the record: step `step` of round `round` (both 0-based); step -1 is the
// round before its first step.
struct RecordPosition {
  int round = 0;
  int step = -1;
  auto operator<=>(const RecordPosition&) const = default;
};

struct RaceRecord {
  std::vector<std::vector<Step>> rounds;

  std::size_t length() const;  // steps in all rounds
  int roundCount() const { return static_cast<int>(rounds.size()); }
  int stepCount(int round) const;
  // The step `count` steps in counts 1..length() (the count-th step); nullptr beyond.
  const Step* step(std::size_t count) const;
  // Where the count-th step stands; count 0 is round 0 before its first step.
  RecordPosition position(std::size_t count) const;
  // How many steps have been made right after the step at `p` (clamped to the record).
  std::size_t count(RecordPosition p) const;
  // Steps made before round `round` begins: every step of the rounds before it.
  std::size_t countBeforeRound(int round) const;
};

// Whether a stored step belongs in the record. Waits are left out here; the record keeps
// the one the game waits at, which raceRecord adds by itself.
bool isRecordedStep(const Step& step);

// The record of the game's step list.
RaceRecord raceRecord(const Game& game);

}  // namespace tarmaq
