// The races this installation has seen, kept in the settings store: for each race (by
// its identity's key, which holds its seed) the longest record met so far, a fingerprint
// of it and of each of its rounds, the position it last mailed, and the last draws its
// dice made here. Bounded to the most recent games.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefile/game_record.h"

namespace tarmaq {

class SettingsStore;

inline constexpr std::string_view SeenGamesSection = "Settings\\SeenGames";
inline constexpr int MaxSeenGames = 200;

struct SeenGame {
  std::string key;
  std::size_t steps = 0;  // the longest record seen
  std::string hash;       // its fingerprint
  std::string sentHash;   // the record last mailed from here; empty when none
  // The longest record as its steps taken (a wait it ends at left out): how many, and a
  // fingerprint of the record at the end of each of its rounds, the last one perhaps
  // not finished. Empty for an entry written before these were kept.
  std::size_t taken = 0;
  std::vector<std::string> rounds;
  // The last draws of the race's dice made here: the draw's number, the die and the value.
  struct Draw {
    std::uint64_t index = 0;
    int dieKind = 0;
    int value = 0;
  };
  std::vector<Draw> draws;
};
inline constexpr std::size_t MaxRememberedDraws = 16;

// Whether the memory holds an entry that does not read (a settings file damaged or
// edited by hand); forgetSeenGames starts it afresh.
bool seenGamesDamaged(const SettingsStore& store);
void forgetSeenGames(SettingsStore& store);

// How a copy of a race stands to the longest record of it seen here.
struct CopyStanding {
  enum Kind { Unseen, Same, Newer, Older, Departs } kind = Unseen;
  std::size_t missing = 0;  // Older: the steps it lacks
  int partsRound = 0;       // Departs: the first round in which the two differ
};
CopyStanding copyStanding(const SettingsStore& store, const std::string& key,
                          const GameRecord& record);

// Notes a draw of the race's dice made here. When the same draw was made here before on
// another die (a reload, and the gear chosen again), returns that earlier one.
std::optional<SeenGame::Draw> rememberDraw(SettingsStore& store, const std::string& key,
                                           const SeenGame::Draw& draw);

std::optional<SeenGame> seenGame(const SettingsStore& store, const std::string& key);

// Notes a record of the race: kept when it is longer than the one known (or as long
// and different); the race becomes the most recent one either way.
void rememberSeenGame(SettingsStore& store, const std::string& key, const GameRecord& record);
// Notes that this record was mailed from here (and seen).
void rememberSentGame(SettingsStore& store, const std::string& key, const GameRecord& record);

// Whether this record, or a longer one of the race, was seen here before.
bool seenBefore(const SettingsStore& store, const std::string& key, const GameRecord& record);
// Whether exactly this record was mailed from here.
bool sentBefore(const SettingsStore& store, const std::string& key, const GameRecord& record);

}  // namespace tarmaq
