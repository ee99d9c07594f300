// play: loads a game and runs the player's commands on it through the calls the window
// makes, then prints the game and the turn as the player would see it.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/game_json.h"
#include "cli/play_script.h"
#include "driver/computer_seats.h"
#include "gamefile/game_file_writer.h"
#include "model/file_read.h"
#include "model/item_reader.h"
#include "model/options.h"
#include "movement/driver_card.h"
#include "turn/game_file_open.h"
#include "turn/move_execution.h"
#include "turn/move_input.h"
#include "turn/move_stepping.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"
#include "view/pointer.h"
#include "view/view_keys.h"

namespace tarmaq::cli {

namespace {

// The track view of the window the commands act on: 1600 x 1000 pixels at 15 twips
// per pixel.
constexpr float ViewWidthTwips = 1600 * 15.0f;
constexpr float ViewHeightTwips = 1000 * 15.0f;

// Prints the script language as well, since play reads commands from standard input when no
// --script is given.
int usage() {
  std::cerr << "usage: tarmaq-cli play GAME.tmq [--data DIR] [--script FILE] [--save OUT.tmq]\n"
               "       [--standard-comments] [--option KEY=VALUE]...\n"
               "Commands, one per line (from the script, else standard input):\n"
               "  dice V...  answer yes|no|ok...  gear G  roll  moveon  timers\n"
               "  left  straight  right  back  reset  accept  brake [INDEX]\n"
               "  key CODE [shift]  click X Y  select CAR  comment TEXT  state\n"
               "Automatic saves (--option AutoSave=1) go to the --save file.\n";
  return 2;
}

// Only "yes", "no" and "ok" come out of answerOf. The empty text covers any value outside the four
// named ones.
const char* answerText(Answer a) {
  switch (a) {
    case Answer::Ok:
      return "ok";
    case Answer::Yes:
      return "yes";
    case Answer::No:
      return "no";
    case Answer::Cancel:
      return "cancel";
  }
  return "";
}

// Writes one JSON object on one line to standard output. It holds the game state, the warnings
// gathered while loading, each message recorded since then with the answer it got, and the
// controls a player sees.
void printState(const Session& session, const std::vector<std::string>& warnings) {
  const Game& g = session.game;
  Json json;
  json.beginObject();
  writeGameState(json, g);
  json.key("warnings").beginArray();
  for (const std::string& w : warnings) json.value(w);
  json.endArray();
  json.key("messages").beginArray();
  for (const RecordedMessage& m : session.frontend.messages)
    json.beginObject()
        .key("title")
        .value(m.message.title)
        .key("text")
        .value(m.message.text)
        .key("answer")
        .value(answerText(m.answer))
        .endObject();
  json.endArray();
  json.key("dieValue").value(g.controls.diePanel.valueText);
  json.key("dieValueShown").value(g.controls.diePanel.valueVisible);
  json.key("moveButtons").beginArray();
  for (bool enabled : g.controls.movePanel.laneEnabled) json.value(enabled);
  json.endArray();
  json.key("acceptEnabled").value(g.controls.movePanel.acceptEnabled);
  // Where the track lies in the view, for clicks: screen twips = track units x zoom + offset.
  json.key("view")
      .beginObject()
      .key("zoom")
      .value(g.view.zoom)
      .key("offsetX")
      .value(g.view.offsetX)
      .key("offsetY")
      .value(g.view.offsetY)
      .endObject();
  json.key("gearTags").beginArray();
  // Gear tags are written as the strings "1" and "0", not as JSON booleans.
  for (const GearButton& gear : g.controls.driverCard.gears) json.value(gear.enabled ? "1" : "0");
  json.endArray();
  json.endObject();
  std::cout << json.str() << "\n";
}

// The option keys of section "Settings" that the Options dialog writes.
bool isOptionKey(const std::string& key) {
  MemorySettings all;
  saveOptions(Options{}, all);
  return all.value(std::string(SettingsSection), key).has_value();
}

// Any word other than yes or no becomes Ok. parsePlayScript has already refused every word but
// yes, no and ok.
Answer answerOf(const std::string& word) {
  return word == "yes" ? Answer::Yes : word == "no" ? Answer::No : Answer::Ok;
}

// Runs one command; false, with the reason, when it cannot be run on this game.
bool run(Session& session, const PlayCommand& c, const std::vector<std::string>& warnings,
         std::string& error) {
  // The dereferenced parseWhole and parseNumber results rely on parsePlayScript having checked
  // each argument against the same ranges. Only select can fail here.
  Game& g = session.game;
  const std::string& n = c.name;
  if (n == "dice") {
    // Values are appended in script order to the rolls the game takes before drawing its own.
    for (const std::string& v : c.args) g.forcedRolls.push_back(*parseWhole(v, 1, 99));
  } else if (n == "answer") {
    // Queued answers go to the message boxes that come later, in order.
    for (const std::string& a : c.args) session.frontend.answers.push_back(answerOf(a));
  } else if (n == "gear") {
    selectGear(g, *parseWhole(c.args[0], 1, 6));
  } else if (n == "roll") {
    rollCommand(g, RollBy::Player);
  } else if (n == "moveon") {
    moveOnCommand(g);
  } else if (n == "timers") {
    session.fireResultTimers();
  } else if (n == "left" || n == "straight" || n == "right") {
    // Lanes are numbered 0 for left, 1 for straight and 2 for right.
    moveButtonClick(g, n == "left" ? 0 : n == "straight" ? 1 : 2);
  } else if (n == "back") {
    stepBackCommand(g);
  } else if (n == "reset") {
    resetMoveCommand(g);
  } else if (n == "accept") {
    acceptMoveCommand(g);
  } else if (n == "brake") {
    // Without an index, the last available picture is clicked. A negative result means there is
    // none, and nothing happens.
    const int index = c.args.empty() ? lastAvailableBrakePicture(g) : *parseWhole(c.args[0], 0, 14);
    if (index >= 0) brakePicClick(g, index);
  } else if (n == "key") {
    const int code = *parseWhole(c.args[0], 0, 255);
    // A second argument can only be "shift", so its presence alone selects ShiftKey.
    keyDown(g, code, c.args.size() == 2 ? ShiftKey : 0);
  } else if (n == "click") {
    // The coordinates are screen twips. printState's "view" gives the zoom and offsets needed to
    // aim at a track point.
    pointerPress(g, PointerButton::Left, static_cast<float>(*parseNumber(c.args[0])),
                 static_cast<float>(*parseNumber(c.args[1])));
  } else if (n == "select") {
    const int car = *parseWhole(c.args[0], 0, 19);
    // The parser accepts 0 to 19, but the loaded game may have fewer cars.
    if (!g.car(car)) {
      error = "line " + std::to_string(c.line) + ": the game has no car " + c.args[0];
      return false;
    }
    showTurn(g, car);
  } else if (n == "comment") {
    session.frontend.comments.push_back(c.text);
  } else if (n == "state") {
    printState(session, warnings);
  }
  return true;
}

// Standard input is read whole and without a limit. A script file is read through readRegularFile
// with a cap of 1u << 20, which is 1048576 bytes.
FileBytes readScript(const std::optional<std::string>& file) {
  if (!file) {
    FileBytes in;
    in.bytes = std::string(std::istreambuf_iterator<char>(std::cin), {});
    return in;
  }
  return readRegularFile(*file, 1u << 20);
}

}  // namespace

// The steps run in this order: parse options, read and check the script, set up the settings, load
// the game, let computer cars move, run each command, save, then print.
int play(const Args& given) {
  Args args = given;
  auto data = takeOption(args, "--data");
  auto scriptFile = takeOption(args, "--script");
  auto save = takeOption(args, "--save");
  const bool standardComments = takeFlag(args, "--standard-comments");
  std::vector<std::pair<std::string, std::string>> options;
  // --option may repeat, and each one is checked against the keys saveOptions writes.
  while (auto option = takeOption(args, "--option")) {
    const std::size_t eq = option->find('=');
    const std::string key = option->substr(0, eq);
    if (eq == std::string::npos || !isOptionKey(key)) {
      std::cerr << "tarmaq-cli: --option " << *option << ": not KEY=VALUE with a key of the "
                << "\"Settings\" section\n";
      return 2;
    }
    options.emplace_back(key, option->substr(eq + 1));
  }
  // Exactly one word must remain, the game file. Any option still left, known or not, starts with
  // "--" and is refused.
  if (args.size() != 1 || args[0].rfind("--", 0) == 0) return usage();

  const FileBytes text = readScript(scriptFile);
  if (!text) {
    std::cerr << "tarmaq-cli: cannot read the script " << *scriptFile << ": " << text.reason
              << "\n";
    return 2;
  }
  const PlayScript script = parsePlayScript(*text.bytes);
  if (!script.error.empty()) {
    std::cerr << "tarmaq-cli: " << (scriptFile ? *scriptFile : std::string("script")) << ": "
              << script.error << "\n";
    return 2;
  }

  Session session(data);
  // Nothing is saved, mailed or animated unless the options ask for it.
  for (const char* off : {"AutoSave", "AutoMail", "ShowDieAnim", "AutoCheckMail"})
    session.settings.setValue(std::string(SettingsSection), off, "0");
  // Given options are applied after the defaults that switch features off, so they can turn them
  // back on.
  for (const auto& [key, value] : options)
    session.settings.setValue(std::string(SettingsSection), key, value);
  Game& g = session.game;
  g.options = loadOptions(session.settings);
  if (standardComments) g.options.standardComments = true;
  // Automatic saving stays on only when the options ask for it and a --save file exists to receive
  // it.
  const bool autoSave = g.options.autoSave && save;
  g.options.autoSave = false;  // loading must not write over the game it reads
  viewResized(g, ViewWidthTwips, ViewHeightTwips);

  if (!openGameFile(session, args[0])) return 2;
  std::vector<std::string> warnings;
  // Messages from loading become warnings and are then cleared. From here on, messages come only
  // from the script's commands.
  for (const RecordedMessage& m : session.frontend.messages)
    warnings.push_back(warningText(m.message));
  session.frontend.messages.clear();
  // Automatic saves write to this name, or to an empty name when --save is absent.
  g.gameFileName = save ? *save : std::string();
  g.options.autoSave = autoSave;

  // Computer cars play their turns as the window has them play, at once: a script meets
  // the game at the next person's waiting step.
  ComputerPace immediate;
  // computers lives on this function's stack. The pointer stored in g.services is only valid until
  // play returns.
  ComputerSeats computers(immediate, buildAtOnce());
  g.services.computers = &computers;
  computers.handOver(g);
  runComputerTurns(g);
  for (const PlayCommand& c : script.commands) {
    std::string error;
    if (!run(session, c, warnings, error)) {
      std::cerr << "tarmaq-cli: " << error << "\n";
      return 2;
    }
    // After every command, computer seats are handed the game again, so a script line never meets
    // a computer car's turn.
    computers.handOver(g);
    runComputerTurns(g);
  }
  // The game is saved once, after the last command. A failed save ends with code 2 and prints
  // nothing.
  if (save) {
    std::string error;
    if (!gameFileSave(g, *save, &error)) {
      std::cerr << "tarmaq-cli: cannot save " << *save << ": " << error << "\n";
      return 2;
    }
  }
  printState(session, warnings);
  return 0;
}

}  // namespace tarmaq::cli
