// Which race a game file holds and how far it has come: the race's identity (what every
// copy of one race shares from its creation on) and its record of steps, compared
// copy against copy. A copy may be the same position, a later or an older one, or one
// that departs from the other at some step (two players played on from one position).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/step.h"

namespace tarmaq {

struct RaceState;

// A step of the record as the game file numbers it: the round, and the entry's index
// within that round (0 is the round's "ROUN" entry).
struct RecordStep {
  int round = 0;
  int step = 0;
  bool operator==(const RecordStep&) const = default;
};

// The steps as a game file keeps them, in order: "MAIL SENT" entries, empty entries and
// waits that were resolved are left out, so a game in memory and the file it writes
// give the same record. Only the last entry may be a wait.
struct GameRecord {
  struct Entry {
    RecordStep at;
    Step step;
  };
  std::vector<Entry> entries;

  std::size_t size() const { return entries.size(); }
  // The step the game stands at; round 0 step 0 for an empty record.
  RecordStep last() const { return entries.empty() ? RecordStep{} : entries.back().at; }
};

GameRecord gameRecord(const std::vector<std::vector<Step>>& gameLogArray);
GameRecord gameRecord(const RaceState& race);

// How `other` stands to `mine`.
enum class RecordOrder {
  Same,     // the same position
  Later,    // `other` holds every step of `mine` and more
  Earlier,  // `other` is a position `mine` has passed
  Departs,  // the two differ from some step on
};

struct RecordComparison {
  RecordOrder order = RecordOrder::Same;
  RecordStep partsAt;       // Departs: the first step at which the two differ (mine's numbering)
  std::size_t missing = 0;  // Earlier: the steps `other` lacks
};

// A wait that ends a record is a step not yet taken: whatever resolved it in the other
// copy extends it.
RecordComparison compareRecords(const GameRecord& mine, const GameRecord& other);

// The identity of a race: the game type, the start date as the file keeps it, the class,
// the circuit, the race length, the rules and every car's team, driver, address and
// colours, and the game seed when it has one. Two copies of one race have the same identity; two
// races created apart differ in it, even when they were started within the same minutes.
std::string raceIdentity(const RaceState& race);
// A short fixed-length key of an identity, for keeping it in the settings store.
std::string raceKey(const std::string& identity);
// A fingerprint of a record's steps.
std::string recordHash(const GameRecord& record);

// "round 13 step 4"
std::string describeStep(RecordStep step);

}  // namespace tarmaq
