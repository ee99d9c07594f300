/*
 * Exercises the process-wide track cache. parsedTrack keys an entry on the file as it stands on
 * disk and on the finish-line setting. It gives back the same result while the file is unchanged,
 * parses again when size, time or identity on disk change, and refuses missing files and folders
 * without caching them. It keeps only the TrackCacheEntries circuits used last. The fixture
 * empties the cache before and after each test, since entries would otherwise carry over from one
 * test to the next.
 */
#include "track/track_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "model/item_reader.h"
#include "support/paths.h"
#include "support/temp_folders.h"

namespace tarmaq {
namespace {

using testing::TempFolders;

struct CacheFixture : ::testing::Test {
  TempFolders temp;
  std::filesystem::path ring = temp.root() / "Tracks" / "ring.trk";
  void SetUp() override {
    clearTrackCache();
    temp.add("Tracks", testing::fixture("tracks/ring.trk"));
  }
  void TearDown() override { clearTrackCache(); }
};

using TrackCache = CacheFixture;

TEST_F(TrackCache, AnUnchangedFileIsParsedOnce) {
  const CachedTrack first = parsedTrack(ring, -1);
  ASSERT_EQ(first.read, TrackRead::Parsed);
  EXPECT_EQ(first.result->status, TrackLoadStatus::Complete);
  EXPECT_EQ(parsedTrack(ring, -1).result, first.result);
  // The same file by another spelling of its path is the same entry.
  EXPECT_EQ(parsedTrack(temp.root() / "Tracks" / ".." / "Tracks" / "ring.trk", -1).result,
            first.result);
  // The finish line moves for a race that counts the entire car: another entry.
  const CachedTrack entire = parsedTrack(ring, 0);
  EXPECT_NE(entire.result, first.result);
  EXPECT_EQ(entire.result->track.lanes.size(), first.result->track.lanes.size());
  EXPECT_EQ(trackCacheSize(), 2u);
}

TEST_F(TrackCache, AChangedFileIsParsedAgain) {
  const CachedTrack first = parsedTrack(ring, -1);
  const std::string name = first.result->track.info.name;
  // Same size, another time: a file edited in place.
  std::string text = readFileBytes(ring).value();
  const std::size_t at = text.find(name);
  ASSERT_NE(at, std::string::npos);
  // Flipping one character of the name to X or Y keeps the file's size, so only its content and
  // time show the edit.
  text[at] = text[at] == 'X' ? 'Y' : 'X';
  std::ofstream(ring, std::ios::binary | std::ios::trunc) << text;
  // The time is set ahead explicitly so the edited file differs from the cached one in time though
  // not in size.
  std::filesystem::last_write_time(
      ring, std::filesystem::last_write_time(ring) + std::chrono::seconds(5));
  const CachedTrack second = parsedTrack(ring, -1);
  EXPECT_NE(second.result, first.result);
  EXPECT_NE(second.result->track.info.name, name);
  // Replaced by another file of the same size and time: another identity on disk.
  const std::filesystem::path other = temp.root() / "other.trk";
  std::filesystem::copy_file(testing::fixture("tracks/ring.trk"), other);
  std::filesystem::last_write_time(other, std::filesystem::last_write_time(ring));
  // The rename puts a new file under the old path with the same size and time; getting the
  // original name back shows it was parsed again rather than served from the edited entry.
  std::filesystem::rename(other, ring);
  EXPECT_EQ(parsedTrack(ring, -1).result->track.info.name, name);
}

TEST_F(TrackCache, WhatIsNoCircuitFileIsNotCached) {
  EXPECT_EQ(parsedTrack(temp.root() / "Tracks" / "none.trk", -1).read, TrackRead::Missing);
  const CachedTrack folder = parsedTrack(temp.root() / "Tracks", -1);
  EXPECT_EQ(folder.read, TrackRead::Refused);
  EXPECT_EQ(folder.reason, "it is a folder, not a file");
  EXPECT_EQ(trackCacheSize(), 0u);
}

TEST_F(TrackCache, OnlyTheLastCircuitsUsedAreKept) {
  std::vector<std::filesystem::path> files;
  for (std::size_t k = 0; k <= TrackCacheEntries; ++k) {
    files.push_back(temp.root() / ("ring" + std::to_string(k) + ".trk"));
    std::filesystem::copy_file(ring, files.back());
  }
  const auto first = parsedTrack(files[0], -1).result;
  // files[0] is used first in this loop and then TrackCacheEntries other files follow, so of
  // TrackCacheEntries + 1 circuits it is the least recently used and the one dropped.
  for (const auto& f : files) parsedTrack(f, -1);
  EXPECT_EQ(trackCacheSize(), TrackCacheEntries);
  EXPECT_NE(parsedTrack(files[0], -1).result, first);  // the oldest went first
}

}  // namespace
}  // namespace tarmaq
