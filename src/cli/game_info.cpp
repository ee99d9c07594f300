// game-info: a game file's state as JSON; resave: load and write back.
#include <iostream>

#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/game_json.h"
#include "gamefile/game_file_writer.h"
#include "turn/game_file_open.h"

namespace tarmaq::cli {

// Lists, under "warnings", every message box the session recorded, each flattened to one line;
// with none the array is empty.
void writeWarnings(Json& json, const Session& session) {
  json.key("warnings").beginArray();
  for (const auto& m : session.frontend.messages) json.value(warningText(m.message));
  json.endArray();
}

int gameInfo(const Args& given) {
  // The arguments are copied because takeOption removes --data DIR from them; exactly the file
  // must remain.
  Args args = given;
  auto data = takeOption(args, "--data");
  if (args.size() != 1) {
    std::cerr << "usage: tarmaq-cli game-info FILE [--data DIR]\n";
    return 2;
  }
  Session session(data);
  if (!openGameFile(session, args[0])) return 2;
  Json json;
  json.beginObject();
  writeGameState(json, session.game);
  writeWarnings(json, session);
  json.endObject();
  std::cout << json.str() << "\n";
  return 0;
}

int resave(const Args& given) {
  Args args = given;
  auto data = takeOption(args, "--data");
  if (args.size() != 2) {
    std::cerr << "usage: tarmaq-cli resave IN OUT [--data DIR]\n";
    return 2;
  }
  Session session(data);
  // The open raises and answers message boxes just as it does for game-info; only a game that
  // opened is written to OUT.
  if (!openGameFile(session, args[0])) return 2;
  std::string error;
  if (!gameFileSave(session.game, args[1], &error)) {
    std::cerr << "tarmaq-cli: cannot save " << args[1] << ": " << error << "\n";
    return 2;
  }
  return 0;
}

}  // namespace tarmaq::cli
