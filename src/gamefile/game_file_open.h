// Loading a game file and resuming the race where it stood.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tarmaq {

struct Game;

enum class OpenResult {
  Opened,
  NotFound,        // "Game File Not Found" was shown; the current game is as it was
  Unreadable,      // "Game File Not Readable" was shown (a folder, a pipe, too large, refused
                   // by the system); the current game is as it was
  Damaged,         // "Game File Damaged" was shown; the current game is as it was
  CriticalError,   // the class or the circuit is missing; the program ends
  CircuitDiffers,  // the circuit here is not the one the race was created with, and the
                   // race's cars cannot stand on it: "Circuit Differs" was shown; the
                   // current game is as it was
  ClassDiffers,    // the same for the class, whose dice cannot give the move or the roll
                   // the race waits at: "Class Differs" was shown
};

// The largest game file the reader takes (a finished race of twenty cars over three laps
// is well under a megabyte); a received game is held to it as well.
inline constexpr std::size_t MaxGameFileBytes = 16u << 20;

inline constexpr const char* ProjectHomePage = "https://tarmaq.example.org/";

// The warning for a file that ends inside its game log, with the rows that were read.
inline constexpr const char* IncompleteLogTitle = "Game Log Incomplete";
std::string incompleteLogText(std::size_t rows);

// Reads and checks the file, and the class and circuit it names, before the current
// game is reset; then restores the game and hands the step it waits at back to the
// turn controller. A game saved during a result pause resumes that pause. A file cut
// short inside its game log loads with a warning and is kept from the automatic save.
// When the file is not opened, `reason` (when given) says why in plain words ("it is a
// folder, not a file"); for a critical error it names the file that is missing or
// refused.
OpenResult gameFileOpen(Game& game, const std::filesystem::path& path,
                        std::string* reason = nullptr);

}  // namespace tarmaq
