// tarmaq-cli-extras: the commands of tarmaq-cli that need more than the core, kept apart
// so that the others start without loading what they never use: rendering and the race
// report (Qt's painter), and the game mail (curl and GMime). tarmaq-cli hands these
// commands over to this program, with the same arguments, output and exit status.
#include <iostream>
#include <map>
#include <string>

#include "cli/commands.h"

namespace {

using Command = int (*)(const tarmaq::cli::Args&);

const std::map<std::string, Command>& commands() {
  // clang-format off
  static const std::map<std::string, Command> table = {
#ifdef TARMAQ_CLI_RENDER
      {"render", tarmaq::cli::render},
      {"report", tarmaq::cli::report},
#endif
      {"mail-send", tarmaq::cli::mailSend},
      {"mail-check", tarmaq::cli::mailCheck},
  };
  // clang-format on
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  const auto it = argc < 2 ? commands().end() : commands().find(argv[1]);
  if (it == commands().end()) {
    std::cerr << "usage: tarmaq-cli-extras COMMAND [ARGS...] (run by tarmaq-cli)\ncommands:\n";
    for (const auto& [name, command] : commands()) std::cerr << "  " << name << "\n";
    return 2;
  }
  tarmaq::cli::Args args(argv + 2, argv + argc);
  return it->second(args);
}
