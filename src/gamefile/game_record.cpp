#include "gamefile/game_record.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "gamefile/value_format.h"
#include "model/game_state.h"

namespace tarmaq {

namespace {

// FNV-1a: a stable fingerprint, the same on every installation and platform. It guards
// against accidents (another race, another position), not against a forger.
class Fingerprint {
 public:
  void add(std::string_view text) {
    for (char c : text) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 0x100000001b3ull;
    }
    // A separator, so that ("ab", "c") and ("a", "bc") differ.
    hash_ ^= 0xffu;
    hash_ *= 0x100000001b3ull;
  }
  std::string hex() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    std::uint64_t h = hash_;
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = digits[h & 15u];
    return out;
  }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string identityOf(const RaceState& race) {
  std::string text = "type " + std::to_string(race.gameType);
  // The file keeps the date as a single; a game in memory has it to the second.
  text += "\ndate " + formatSingle(static_cast<float>(race.startDate));
  text += "\nclass " + lowerCase(race.classFile);
  text += "\ncircuit " + lowerCase(race.trackFile);
  text += "\nlaps " + std::to_string(race.laps);
  text += "\nrules";
  for (int v : race.rules.values()) text += " " + std::to_string(v);
  for (const Car& car : race.cars) {
    text += "\ncar " + car.teamName + "\t" + car.driverName + "\t" + lowerCase(car.eMail) + "\t" +
            std::to_string(car.color[0]) + " " + std::to_string(car.color[1]);
  }
  // Every copy of a seeded race carries its seed; a copy whose seed was changed plays
  // other dice, and is another race. A race without one is known as before.
  if (race.seed) text += "\nseed " + formatGameSeed(*race.seed);
  return text;
}

bool sameEntry(const GameRecord::Entry& a, bool aLast, const GameRecord::Entry& b, bool bLast) {
  if (a.at.round != b.at.round) return false;
  if (a.step == b.step) return true;
  // A wait at the end is resolved by whatever the other copy did there.
  return (aLast && a.step.waits()) || (bLast && b.step.waits());
}

}  // namespace

GameRecord gameRecord(const std::vector<std::vector<Step>>& gameLogArray) {
  GameRecord record;
  for (std::size_t r = 0; r < gameLogArray.size(); ++r) {
    const auto& round = gameLogArray[r];
    int index = 0;
    for (const Step& step : round) {
      if (step.is(StepKind::Empty) || step.is(StepKind::MailSent)) continue;
      record.entries.push_back({{static_cast<int>(r), index++}, step});
    }
  }
  // Only the last wait is a step still to be taken; the others were resolved (a wait
  // stays in the list only when a "MAIL SENT" entry was put behind it).
  if (!record.entries.empty()) {
    const GameRecord::Entry last = record.entries.back();
    std::erase_if(record.entries, [](const GameRecord::Entry& e) { return e.step.waits(); });
    if (last.step.waits()) record.entries.push_back(last);
    // Number the steps again as a file written from this record numbers them.
    int round = -1, index = 0;
    for (GameRecord::Entry& e : record.entries) {
      if (e.at.round != round) {
        round = e.at.round;
        index = 0;
      }
      e.at.step = index++;
    }
  }
  return record;
}

GameRecord gameRecord(const RaceState& race) { return gameRecord(race.gameLogArray); }

RecordComparison compareRecords(const GameRecord& mine, const GameRecord& other) {
  const std::size_t common = std::min(mine.size(), other.size());
  for (std::size_t i = 0; i < common; ++i) {
    const bool mineLast = i + 1 == mine.size(), otherLast = i + 1 == other.size();
    if (!sameEntry(mine.entries[i], mineLast, other.entries[i], otherLast))
      return {RecordOrder::Departs, mine.entries[i].at, 0};
  }
  if (mine.size() < other.size()) return {RecordOrder::Later, {}, 0};
  if (mine.size() > other.size()) {
    // The other copy's last step matched a step `mine` has taken since; a record that
    // stops where mine goes on is an earlier position of it.
    return {RecordOrder::Earlier, {}, mine.size() - other.size()};
  }
  if (common == 0) return {};
  // The same length: a wait that one copy resolved makes that copy the later one.
  const Step& a = mine.entries.back().step;
  const Step& b = other.entries.back().step;
  if (a == b) return {};
  if (a.waits() && !b.waits()) return {RecordOrder::Later, {}, 0};
  if (b.waits() && !a.waits()) return {RecordOrder::Earlier, {}, 1};
  return {RecordOrder::Departs, mine.entries.back().at, 0};
}

std::string raceIdentity(const RaceState& race) { return identityOf(race); }

std::string raceKey(const std::string& identity) {
  Fingerprint f;
  f.add(identity);
  return f.hex();
}

std::string recordHash(const GameRecord& record) {
  Fingerprint f;
  for (const GameRecord::Entry& e : record.entries) {
    f.add(std::to_string(e.at.round));
    f.add(formatStep(e.step));
  }
  return f.hex();
}

std::string describeStep(RecordStep step) {
  return "round " + std::to_string(step.round) + " step " + std::to_string(step.step);
}

}  // namespace tarmaq
