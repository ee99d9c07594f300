// tarmaq-cli report: a saved game's race report, one HTML page with its charts and the
// final board drawn by the program's own renderer.
#include <QGuiApplication>
#include <fstream>
#include <iostream>

#include "app/board_picture.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "turn/game_file_open.h"

namespace tarmaq::cli {

int report(const Args& given) {
  Args args = given;
  const auto data = takeOption(args, "--data");
  if (args.size() != 2) {
    std::cerr << "usage: tarmaq-cli report GAME.tmq OUT.html [--data DIR]\n";
    return 2;
  }
  Session session(data);
  // The reader's own reason, as game-info gives it.
  if (!openGameFile(session, args[0])) return 2;
  int argc = 1;
  char name[] = "tarmaq-cli";
  char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::string page = raceReportPage(session.game);
  std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
  out.write(page.data(), static_cast<std::streamsize>(page.size()));
  out.close();
  if (!out) {
    std::cerr << "tarmaq-cli: cannot write " << args[1] << "\n";
    return 2;
  }
  std::cout << args[1] << ": " << page.size() << " bytes\n";
  return 0;
}

}  // namespace tarmaq::cli
