#include "gamefile/file_fingerprint.h"

#include "model/file_read.h"
#include "model/game_seed.h"

namespace tarmaq {

std::string textFingerprint(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      text += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      text += bytes[i];
    }
  }
  return sha256Hex(text);
}

std::string fileFingerprint(const std::filesystem::path& file) {
  // Read as the circuit and class readers read: a pipe in the file's place is refused,
  // never waited on.
  const FileBytes read = readRegularFile(file, MaxTextFileBytes);
  return read ? textFingerprint(*read.bytes) : std::string();
}

}  // namespace tarmaq
