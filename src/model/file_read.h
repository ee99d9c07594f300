// Reading a whole file that another player or program may have put there. Only a regular
// file is read: the type is checked before the file is opened, and opening never waits
// (a pipe or a device would block every command for good), so a folder, a pipe or a
// device is refused at once with its own reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tarmaq {

enum class ReadRefusal {
  None,
  Missing,     // the file or a folder on its way does not exist
  NotAFile,    // a folder, a pipe, a device or a socket
  TooLarge,    // more bytes than the reader takes
  Unreadable,  // the system refused to open or read it
};

struct FileBytes {
  std::optional<std::string> bytes;
  ReadRefusal refusal = ReadRefusal::None;
  // What was wrong, in plain words to follow "could not be read: " ("it is a folder, not
  // a file"); empty when the file was read.
  std::string reason;

  explicit operator bool() const { return bytes.has_value(); }
};

// The most the readers of circuits and classes take; game and team files have their own
// smaller limits.
inline constexpr std::size_t MaxTextFileBytes = 64u << 20;

// Reads the regular file at `path` (a symbolic link is followed), at most maxBytes of it.
FileBytes readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// "16 MB", "64 KB", "300 bytes": a size limit as the messages name it.
std::string sizeInWords(std::size_t bytes);

}  // namespace tarmaq
