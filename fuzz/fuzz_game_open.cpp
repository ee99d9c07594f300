// Fuzz target: a game file opened as the program opens one, past the reader: the class
// and the circuit it names come from the shipped data, the race resumes at the step it
// waits at, its result timers fire and the automatic driver plays on for a few actions,
// and the game is saved again. What the program saves it must be able to open again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "driver/auto_race_services.h"
#include "fuzz_scratch.h"
#include "gamefile/game_file_writer.h"
#include "model/folders.h"
#include "model/game_state.h"
#include "turn/game_file_open.h"
#include "turn/turn_controller.h"

namespace {

// Timer firings and player actions after the game resumed: enough to leave any waiting
// step, a result pause or a planned move, and to reach the next car's turn.
constexpr int ActionsAfterResume = 40;

struct Installation {
  tarmaq::FolderTree folders{TARMAQ_DATA};
  tarmaq::Game game;
  tarmaq::AutoRaceServices services{game, 20261212, 7};
  Installation() {
    services.installIn(game, folders);
    game.options.autoMail = false;
    game.options.showDieAnim = false;
    game.options.localEMail = "fuzz@example.test";
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tarmaq::fuzz::Scratch scratch("tarmaq-fuzz-open");
  const auto file = scratch.write("game.tmq", data, size);
  Installation first;
  if (tarmaq::gameFileOpen(first.game, file) != tarmaq::OpenResult::Opened) return 0;
  for (int i = 0; i < ActionsAfterResume; ++i)
    if (!tarmaq::fireArmedResultTimer(first.game) && !first.services.driver.act(first.game)) break;
  const std::string saved = tarmaq::writeGameFile(first.game);

  const auto again = scratch.write("again.tmq", saved.data(), saved.size());
  Installation second;
  std::string reason;
  const tarmaq::OpenResult reopened = tarmaq::gameFileOpen(second.game, again, &reason);
  if (reopened != tarmaq::OpenResult::Opened) {
    std::fprintf(stderr, "a game the program saved does not open again: %s\n", reason.c_str());
    std::abort();
  }
  return 0;
}
