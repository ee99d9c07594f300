/*
 * Builds the in-memory game that the command-line commands run against, plus small helpers they
 * share. Session wires its own front end, seeded dice, memory settings and folders into the game's
 * services. CliFrontend answers message boxes from queues filled beforehand and records each one.
 * openGameFile and warningText read those records back to explain a failed open or a warning.
 * takeOption and takeFlag remove what they consume from the arguments, so the caller can treat
 * anything left over as a usage error.
 */
#include "cli/cli_session.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "model/dates.h"
#include "turn/game_file_open.h"
#include "turn/turn_controller.h"

#ifndef TARMAQ_INSTALLED_DATA
#define TARMAQ_INSTALLED_DATA "/usr/share/tarmaq"
#endif

namespace tarmaq::cli {

// The default is Ok for an Ok-only box and No otherwise, and a queued answer overrides it. Every
// call records the box together with the answer it got.
Answer CliFrontend::ask(const Message& message) {
  Answer a = message.buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
  if (!answers.empty()) {
    a = answers.front();
    answers.pop_front();
  }
  messages.push_back({message, a});
  return a;
}

// Each prompt takes the oldest queued text; with none left it returns a default-constructed
// result.
DriverCommentResult CliFrontend::askDriverComment(const DriverCommentPrompt&) {
  if (comments.empty()) return {};
  DriverCommentResult r{comments.front(), false};
  comments.erase(comments.begin());
  return r;
}

Session::Session(const std::optional<std::string>& dataDir, std::optional<std::uint64_t> seed) {
  random = seed ? std::make_unique<SeededRandom>(*seed) : std::make_unique<SeededRandom>();
  if (dataDir)
    folders = std::make_unique<FolderTree>(*dataDir);
  else
    folders = std::make_unique<ProgramFolders>(
        ProgramFolders::locate(executableDirectory(), TARMAQ_INSTALLED_DATA, userDataFolder()));
  // The services point into this Session's own members, so the game must not be used once the
  // Session is gone.
  game.services.frontend = &frontend;
  game.services.random = random.get();
  game.services.settings = &settings;
  game.services.folders = folders.get();
  game.services.followUps = &followUps;
  // Nothing is saved or mailed behind the user's back unless an option asks for it.
  game.options.autoSave = false;
  game.options.autoMail = false;
  game.options.showDieAnim = false;
}

// Stops at the first call that finds no armed timer, or after limit firings; with a limit of 0
// nothing fires.
int Session::fireResultTimers(int limit) {
  int fired = 0;
  while (fired < limit && fireArmedResultTimer(game)) ++fired;
  return fired;
}

bool openGameFile(Session& session, const std::string& file) {
  // Counting the recorded messages before the open shows whether the open raised a message box; if
  // it raised none, only the reason string explains the failure.
  const std::size_t before = session.frontend.messages.size();
  std::string reason;
  const OpenResult result = gameFileOpen(session.game, file, &reason);
  if (result == OpenResult::Opened) return true;
  std::cerr << "tarmaq-cli: " << file << ": ";
  const auto& messages = session.frontend.messages;
  if (messages.size() == before) {
    std::cerr << reason << "\n";
  } else if (result == OpenResult::CriticalError) {
    // The class or the circuit: its message names the file and what is wrong with it.
    std::string text = messages.back().message.text;
    // Line breaks become blanks and carriage returns are dropped, so a \r\n pair turns into one
    // blank and the error stays on one line.
    std::replace(text.begin(), text.end(), '\n', ' ');
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::cerr << messages.back().message.title << ": " << text << "\n";
  } else {
    std::cerr << messages.back().message.title << ": " << reason << "\n";
  }
  return false;
}

std::string warningText(const Message& message) {
  std::string line = message.title + ": ";
  for (std::size_t i = 0; i < message.text.size(); ++i) {
    const char c = message.text[i];
    // A \r directly before \n is skipped so the pair gives one blank, and a lone \r or \n becomes
    // a blank; for example "a\r\nb\nc" gives "a b c".
    if (c == '\r' && i + 1 < message.text.size() && message.text[i + 1] == '\n') continue;
    line += c == '\r' || c == '\n' ? ' ' : c;
  }
  return line;
}

double dateNowForSetup() { return dateNow(); }

std::optional<std::string> takeOption(std::vector<std::string>& args, const std::string& name) {
  auto it = std::find(args.begin(), args.end(), name);
  // A name given as the last argument has no value, so it stays in args and nullopt is returned,
  // which lets the caller's leftover check report it. Only the first occurrence is taken.
  if (it == args.end() || it + 1 == args.end()) return std::nullopt;
  std::string value = *(it + 1);
  args.erase(it, it + 2);
  return value;
}

bool takeFlag(std::vector<std::string>& args, const std::string& name) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

}  // namespace tarmaq::cli
