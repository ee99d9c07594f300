// tarmaq-cli: the game's core without a window, for scripts, checks and tests.
#include <iostream>
#include <map>
#include <string>

#include "cli/commands.h"
#include "cli/extras.h"

namespace {

using Command = int (*)(const tarmaq::cli::Args&);

// The commands that need Qt or the mail libraries: carried out by tarmaq-cli-extras.
int extras(const tarmaq::cli::Args&) { return 0; }

// Maps each command name to its handler; the function-local static table is built once, on the
// first call. Entries whose handler is extras are recognised here but run through runExtras.
// Render and report are listed only when TARMAQ_CLI_RENDER is defined.
const std::map<std::string, Command>& commands() {
  // clang-format off
  static const std::map<std::string, Command> table = {
      {"class-info", tarmaq::cli::classInfo},
      {"team-info", tarmaq::cli::teamInfo},
      {"check-track", tarmaq::cli::checkTrack},
      {"balance", tarmaq::cli::balanceCommand},
      {"track-info", tarmaq::cli::trackInfo},
      {"track-svg", tarmaq::cli::trackSvg},
#ifdef TARMAQ_CLI_RENDER
      {"render", extras},
      {"report", extras},
#endif
      {"new-game", tarmaq::cli::newGame},
      {"game-info", tarmaq::cli::gameInfo},
      {"resave", tarmaq::cli::resave},
      {"play", tarmaq::cli::play},
      {"replay", tarmaq::cli::replay},
      {"verify", tarmaq::cli::verify},
      {"simulate", tarmaq::cli::simulate},
      {"mail-send", extras},
      {"mail-check", extras},
  };
  // clang-format on
  return table;
}

// Lists every command in the map's alphabetical key order and returns 2, the exit code used for a
// bad command line.
int usage() {
  std::cerr << "usage: tarmaq-cli COMMAND [ARGS...]\ncommands:\n";
  for (const auto& [name, command] : commands()) std::cerr << "  " << name << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  auto it = commands().find(argv[1]);
  if (it == commands().end()) return usage();
  // Commands marked with extras are picked out by comparing the function pointer. They get the
  // whole argv, with the program name and command name, rather than the Args that follow.
  if (it->second == extras) return tarmaq::cli::runExtras(argv);
  // Args holds only the words after the command name.
  tarmaq::cli::Args args(argv + 2, argv + argc);
  return it->second(args);
}
