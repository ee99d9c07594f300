// Parsed circuits kept for as long as their files stay as they were. Loading a game
// parses its circuit again; a program that loads many games of few circuits (a round
// trip that loads at every step, a mail check, the command line) reads each circuit
// file once. An entry is used only while the file has the same path, size, modification
// time and identity on disk, and the race counts the finish line the same way.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "track/track_loader.h"

namespace tarmaq {

enum class TrackRead {
  Parsed,    // the result (which may still say it stopped early or was refused)
  Missing,   // the file or a folder on its way does not exist
  TooLarge,  // over the size a circuit file can have
  Refused,   // a folder, a pipe or a device, or the system refused to read it
};

struct CachedTrack {
  TrackRead read = TrackRead::Missing;
  std::shared_ptr<const TrackLoadResult> result;  // set when Parsed
  std::string reason;  // Refused: why, in plain words ("it is a pipe, not a file")
};

// The circuit file parsed with the rule "FinishNose", from the cache when the file is
// unchanged.
CachedTrack parsedTrack(const std::filesystem::path& path, int finishNose);

// How many circuits the cache holds (the last ones used), and emptying it.
inline constexpr std::size_t TrackCacheEntries = 8;
std::size_t trackCacheSize();
void clearTrackCache();

}  // namespace tarmaq
