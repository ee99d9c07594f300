// The replay: the race as it stood at any step of its record, rebuilt by playing the
// record from the start of the race through the game's own commands. The dice answer
// every roll with its recorded value; the gear choices, the planned moves, the brake
// points and the answers to the game's questions are read back from the record. A record
// that the rules do not follow (an edited file, a step the rules refuse) stops the
// replay at that step with its reason; no state past it is invented.
//
// Nothing of the game it was made from is touched, and nothing is written anywhere:
// the replay has no automatic save, no mail, no settings and no window of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/options.h"
#include "model/step.h"
#include "replay/race_record.h"
#include "replay/state_difference.h"

namespace tarmaq {

struct Game;

// A roll of the record as the replay answers it.
struct RecordedRoll {
  int round = 0;
  int step = 0;  // its place in the round, as the record counts
  int car = -1;  // the car that rolls
  StepKind roll = StepKind::GearRoll;
  int dieKind = 0;  // 0 the 20-sided event die, 1-6 a gear's die
  int value = 0;    // the recorded value
};

// Where and why the replay could not follow the record.
struct ReplayStop {
  int round = 0;
  int step = 0;
  std::string reason;
};
// "Round 14, step 37: the recorded roll 31 is not a face of the 6th-gear die".
std::string describeStop(const ReplayStop& stop);

struct ReplayOptions {
  // Each roll as it is answered, in the order of the record.
  std::function<void(const RecordedRoll&)> onRoll;
  // Each step of the record as the replay makes it (`count` steps made so far), with the
  // race right after it. A step made again (a move tried another way, a replay that went
  // back) is reported again; rolls too.
  std::function<void(const Game& game, std::size_t count)> onStep;
  // The game's preferences the race is shown with (commentary, auto-rolls, log
  // filters); the replay turns off everything that would save, mail, ask or flash.
  std::optional<Options> options;
  // The draws that are not in the record (die animation frames, the commentary's
  // choices, the displayed speeds) come from a stream with this seed.
  std::uint64_t drawSeed = 1;
};

class Replay {
 public:
  // The race recorded in `game`, a game loaded from a file or one in play: its class,
  // circuit, cars, rules and step list. `game` is only read, here and never again.
  explicit Replay(const Game& game, ReplayOptions options = {});
  ~Replay();
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

  const RaceRecord& record() const;
  // Steps in the record.
  std::size_t length() const;

  // The race right after `count` steps of the record: 0 as it was set up, length() as
  // the game waits at the record's end (see atEnd). At a count beyond a stop, the race
  // as it stood right after the last step that could be followed.
  const Game& at(std::size_t count);
  // The race at the record's end as the game holds it: the game waits at its last
  // step, with the gear it chose and the move it has planned so far read back from the
  // game the replay was made from.
  const Game& atEnd();

  // The race as it next waits for a player (or in a result pause, as a game is saved)
  // once `count` steps are made: a moment from which the game can be saved and played on.
  // Nothing when the replay stops before it.
  const Game* waitingAt(std::size_t count);

  // The stop, once the replay has met one (replaying further finds the rest).
  const std::optional<ReplayStop>& stop() const;
  // Plays the whole record (without keeping its end) and says where it stopped.
  const std::optional<ReplayStop>& followAll();
  // Steps followed without fault so far.
  std::size_t followed() const;

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

// A game checked against its own record: the replay's stop, or else every difference
// between the game's state and the state the record gives at its end.
struct RecordCheck {
  std::optional<ReplayStop> stop;
  std::vector<StateDifference> differences;
  bool ok() const { return !stop && differences.empty(); }
};
RecordCheck checkAgainstRecord(const Game& game, ReplayOptions options = {});

}  // namespace tarmaq
