/*
 * Keeps up to TrackCacheEntries parsed circuits in one process-wide list, most recently used
 * first, guarded by a single mutex. parsedTrack first takes a FileIdentity of the file from stat,
 * and a matching entry is moved to the front and returned. Otherwise the file is read and parsed
 * outside the lock. The result is stored only when a second stat gives the same identity, and the
 * oldest entry is dropped past the limit. trackCacheSize and clearTrackCache take the same lock.
 */
#include "track/track_cache.h"

#include <sys/stat.h>

#include <list>
#include <mutex>
#include <string>

#include "model/file_read.h"

namespace tarmaq {

namespace {

// Keys are equal only when every field matches, so the same file read under another finishNose
// gets its own entry.
struct FileIdentity {
  std::string path;
  int finishNose = 0;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedSeconds = 0;
  long long modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct Entry {
  FileIdentity file;
  std::shared_ptr<const TrackLoadResult> result;
};

std::mutex cacheMutex;
std::list<Entry> cache;  // the most recently used first

bool identify(const std::filesystem::path& path, int finishNose, FileIdentity& out) {
  struct stat s {};
  // A failed stat or a non-regular file gives false, so that path is parsed but never cached.
  if (stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return false;
  // Normalising lets "dir/../t.trk" and "t.trk" compare equal when both resolve the same way.
  out.path = std::filesystem::absolute(path).lexically_normal().string();
  out.finishNose = finishNose;
  out.device = s.st_dev;
  out.inode = s.st_ino;
  out.size = s.st_size;
  out.modifiedSeconds = static_cast<long long>(s.st_mtim.tv_sec);
  out.modifiedNanoseconds = static_cast<long long>(s.st_mtim.tv_nsec);
  return true;
}

}  // namespace

CachedTrack parsedTrack(const std::filesystem::path& path, int finishNose) {
  FileIdentity file;
  const bool known = identify(path, finishNose, file);
  if (known) {
    std::lock_guard<std::mutex> lock(cacheMutex);
    for (auto it = cache.begin(); it != cache.end(); ++it) {
      if (!(it->file == file)) continue;
      // splice relinks the node in place, so the hit becomes front() without copying the shared
      // result.
      cache.splice(cache.begin(), cache, it);
      return {TrackRead::Parsed, cache.front().result, {}};
    }
  }
  // Whatever is no regular file is refused by the reader itself, with its own reason.
  FileBytes read = readRegularFile(path, MaxTextFileBytes);
  if (!read) {
    switch (read.refusal) {
      case ReadRefusal::Missing:
        return {TrackRead::Missing, nullptr, read.reason};
      case ReadRefusal::TooLarge:
        return {TrackRead::TooLarge, nullptr, read.reason};
      default:
        return {TrackRead::Refused, nullptr, read.reason};
    }
  }
  auto result =
      std::make_shared<const TrackLoadResult>(parseTrack(std::move(*read.bytes), finishNose));
  // Kept only when the file did not change while it was read.
  FileIdentity after;
  // Also false when the first identify failed. The fresh result is still returned, only not
  // stored.
  if (known && identify(path, finishNose, after) && after == file) {
    std::lock_guard<std::mutex> lock(cacheMutex);
    cache.push_front({file, result});
    // The ninth insert drops the back entry, the one unused longest.
    if (cache.size() > TrackCacheEntries) cache.pop_back();
  }
  return {TrackRead::Parsed, result, {}};
}

std::size_t trackCacheSize() {
  std::lock_guard<std::mutex> lock(cacheMutex);
  return cache.size();
}

void clearTrackCache() {
  std::lock_guard<std::mutex> lock(cacheMutex);
  cache.clear();
}

}  // namespace tarmaq
