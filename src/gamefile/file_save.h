// Replacing a file with new contents so that it is never torn: the text goes to
// "<name>.saving" beside the file, is flushed to the disk, and only then takes the
// file's place; the folder is flushed too, so the new name survives a power cut.
// What it replaces keeps its mode and owner, and a symbolic link keeps pointing where it
// did: the file it points to is replaced. A "<name>.saving" left by a save that was
// killed is removed by the next one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarmaq {

// Writes `text` to `path`. False with the reason, in plain words with the system's own
// ("race.tmq.saving cannot be created: Permission denied"), when the file could not be
// saved; the file is then as it was before.
bool saveFileWhole(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace tarmaq
