// verify: a saved game checked against itself. Its record is replayed from the start,
// every roll held against the game seed's dice, the state at the end against the file,
// and the circuit and class here against the ones the race was created with.
// Exit 0 for a game that holds together, 1 with the findings, 2 for a file that cannot
// be read.
#include <iostream>

#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "model/game_state.h"
#include "replay/game_check.h"
#include "replay/race_record.h"
#include "turn/game_file_open.h"

namespace tarmaq::cli {

namespace {

int usage() {
  std::cerr << "usage: tarmaq-cli verify GAME.tmq [--data DIR]\n";
  return 2;
}

}  // namespace

int verify(const Args& given) {
  Args args = given;
  const auto data = takeOption(args, "--data");
  if (args.size() != 1) return usage();
  Session session(data);
  // The reader's own reason, as game-info gives it.
  if (!openGameFile(session, args[0])) return 2;
  const Game& game = session.game;
  const GameCheck check = checkGame(game);
  Json json;
  json.beginObject();
  json.key("ok").value(check.ok());
  json.key("dice").value(check.diceChecked ? "checked" : "unchecked");
  json.key("steps").value(static_cast<long long>(raceRecord(game).length()));
  json.key("findings").beginArray();
  for (const std::string& warning : check.fileWarnings) {
    json.beginObject().key("round").null().key("step").null().key("car").null();
    json.key("what").value(warning).endObject();
  }
  for (const GameFinding& f : check.findings) {
    json.beginObject().key("round").value(f.round).key("step");
    if (f.step > 0)
      json.value(f.step);
    else
      json.null();
    json.key("car");
    if (f.car >= 0)
      json.value(f.car);
    else
      json.null();
    json.key("what").value(describeFinding(game, f)).endObject();
  }
  json.endArray();
  json.endObject();
  std::cout << json.str() << "\n";
  return check.ok() ? 0 : 1;
}

}  // namespace tarmaq::cli
