// The races this installation has seen, kept in the settings store: for each race (by
// its identity's key) the longest record met so far, a fingerprint of it, and the
// position it last mailed. Bounded to the most recent games.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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
};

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
