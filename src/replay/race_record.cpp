/*
 * Turns the game's stored step list into the record and maps between a running step count and a
 * round-and-step position. Counts run 1-based over all rounds in order: count n names the n-th
 * step and count 0 stands before the first step. Within the record, position and count undo each
 * other.
 */
#include "replay/race_record.h"

#include "model/game_state.h"

namespace tarmaq {

std::size_t RaceRecord::length() const {
  std::size_t n = 0;
  for (const auto& round : rounds) n += round.size();
  return n;
}

int RaceRecord::stepCount(int round) const {
  return round >= 0 && round < roundCount()
             ? static_cast<int>(rounds[static_cast<std::size_t>(round)].size())
             : 0;
}

// Walks the rounds, subtracting each round's size from the 0-based index. With round sizes 2 and
// 3, count 4 gives k 3, then 1, and returns step 1 of round 1.
const Step* RaceRecord::step(std::size_t count) const {
  if (count == 0) return nullptr;
  std::size_t k = count - 1;
  for (const auto& round : rounds) {
    if (k < round.size()) return &round[k];
    k -= round.size();
  }
  return nullptr;
}

RecordPosition RaceRecord::position(std::size_t count) const {
  if (count == 0 || rounds.empty()) return {0, -1};
  std::size_t k = count - 1;
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    if (k < rounds[r].size()) return {static_cast<int>(r), static_cast<int>(k)};
    k -= rounds[r].size();
  }
  // A count past the end clamps to the last step of the last round; an empty last round gives step
  // -1.
  const int last = roundCount() - 1;
  return {last, stepCount(last) - 1};
}

std::size_t RaceRecord::countBeforeRound(int round) const {
  std::size_t n = 0;
  for (int r = 0; r < round && r < roundCount(); ++r)
    n += rounds[static_cast<std::size_t>(r)].size();
  return n;
}

std::size_t RaceRecord::count(RecordPosition p) const {
  if (p.round < 0) return 0;
  if (p.round >= roundCount()) return length();
  const int steps = stepCount(p.round);
  // The step is clamped into -1..steps-1, so with sizes 2 and 3 the position {1, 0} gives 2 + 1 =
  // 3, the count that position(3) turns back into it.
  const int step = p.step < -1 ? -1 : (p.step >= steps ? steps - 1 : p.step);
  return countBeforeRound(p.round) + static_cast<std::size_t>(step + 1);
}

bool isRecordedStep(const Step& step) {
  if (step.is(StepKind::Empty) || step.is(StepKind::MailSent) || step.waits()) return false;
  return !(step.is(StepKind::Other) && step.text.starts_with("MAIL"));
}

RaceRecord raceRecord(const Game& game) {
  RaceRecord record;
  record.rounds.reserve(game.gameLogArray.size());
  for (const auto& round : game.gameLogArray) {
    auto& kept = record.rounds.emplace_back();
    kept.reserve(round.size());
    for (const Step& step : round)
      if (isRecordedStep(step)) kept.push_back(step);
  }
  // The step the game waits at, also when a mail entry was stored behind it.
  if (game.gameLogArray.empty()) return record;
  const auto& last = game.gameLogArray.back();
  // Scans back from the end of the last round past mail entries. Only the first other step is
  // looked at, and it is added only when it waits.
  for (auto it = last.rbegin(); it != last.rend(); ++it) {
    const bool mail =
        it->is(StepKind::MailSent) || (it->is(StepKind::Other) && it->text.starts_with("MAIL"));
    if (mail) continue;
    if (it->waits()) record.rounds.back().push_back(*it);
    break;
  }
  return record;
}

}  // namespace tarmaq
