#include "gamefile/file_fingerprint.h"

#include <fstream>
#include <iterator>

#include "engine/game_seed.h"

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
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  return textFingerprint(bytes);
}

}  // namespace tarmaq
