// Fuzz target: the check a game gets on opening. A game file that opens is replayed from
// its record, its rolls held against its seed and its end against the file, its findings
// written into its log, and its record remembered among the games seen; opened a second
// time it is held against that memory. Whatever the record holds, the check reports and
// never stops the program.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_scratch.h"
#include "model/folders.h"
#include "model/game_state.h"
#include "model/random_source.h"
#include "model/settings_store.h"
#include "replay/opening_check.h"
#include "turn/game_file_open.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tarmaq::fuzz::Scratch scratch("tarmaq-fuzz-check");
  static const tarmaq::FolderTree folders{TARMAQ_DATA};
  const auto file = scratch.write("game.tmq", data, size);
  tarmaq::MemorySettings settings;
  for (int opening = 0; opening < 2; ++opening) {
    tarmaq::SeededRandom random{20261213};
    tarmaq::Game game;
    game.services.random = &random;
    game.services.settings = &settings;
    game.services.folders = &folders;
    game.options.autoSave = false;
    game.options.autoMail = false;
    if (tarmaq::gameFileOpen(game, file) != tarmaq::OpenResult::Opened) return 0;
    const tarmaq::OpeningCheck check = tarmaq::checkOpenedGame(game);
    // The copy just remembered is the one seen: opened again, it is that same copy.
    if (opening == 1 && check.standing.kind != tarmaq::CopyStanding::Same) {
      std::fprintf(stderr, "a copy opened twice stands apart from itself\n");
      std::abort();
    }
  }
  return 0;
}
