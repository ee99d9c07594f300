// Loading the game's circuit: the track as the circuit loader reads it, put into the
// game with the scroll ranges and panel colours it gives, and the critical error shown
// when it cannot be used.
#pragma once

#include <filesystem>

namespace tarmaq {

struct Game;

// Loads a circuit into the game: the track model, TrackVersion, the view's scroll
// ranges and the panel colours. A file that cannot be opened shows the critical error
// and returns false; so does a file beyond the limits (the game then holds an empty
// track). The caller ends the program on false. A file that merely stops early keeps
// what was read, as it always did, and returns true.
bool loadTrack(Game& game, const std::filesystem::path& path);

}  // namespace tarmaq
