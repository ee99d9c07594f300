// The fingerprint of a circuit or class file: SHA-256 of its bytes with every line end
// made "\n", so that a file carried between systems keeps its fingerprint while any
// other change to it shows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarmaq {

std::string textFingerprint(std::string_view bytes);
// The fingerprint of the file's bytes; empty when it cannot be read.
std::string fileFingerprint(const std::filesystem::path& file);

}  // namespace tarmaq
