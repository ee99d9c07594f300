// A game for the command-line programs: a front end that answers message boxes from a
// queue and records them, dice from a seeded generator, settings in memory, and the
// program's folders (or those under --data DIR).
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamefile/auto_save.h"
#include "model/folders.h"
#include "model/frontend.h"
#include "model/game_state.h"
#include "model/random_source.h"
#include "model/settings_store.h"

namespace tarmaq::cli {

struct RecordedMessage {
  Message message;
  Answer answer;
};

class CliFrontend final : public Frontend {
 public:
  std::deque<Answer> answers;
  std::vector<RecordedMessage> messages;
  std::vector<std::string> comments;  // texts for the driver-comment prompt

  Answer ask(const Message& message) override;
  DriverCommentResult askDriverComment(const DriverCommentPrompt&) override;
  void showDieFrame(int, int) override {}
  bool showsDieFrames() const override { return false; }
  void timerChanged(TimerId, bool, int) override {}
  void stateChanged() override {}
  int selectLocalEMail(const std::vector<std::string>&) override { return 0; }
  void showResults(const Podium&) override {}
};

struct Session {
  CliFrontend frontend;
  std::unique_ptr<SeededRandom> random;
  MemorySettings settings;
  std::unique_ptr<Folders> folders;
  GameFollowUps followUps;
  Game game;

  // Folders from --data DIR when given, else the program's own.
  explicit Session(const std::optional<std::string>& dataDir,
                   std::optional<std::uint64_t> seed = {});
  // Fires armed result timers until none is armed (at most `limit` of them).
  int fireResultTimers(int limit = 1000);
};

// Opens a game file as the window does. When it is not opened, prints the message's
// title and why ("tarmaq-cli: FILE: Game File Not Readable: it is a pipe, not a file")
// and returns false.
bool openGameFile(Session& session, const std::string& file);

// A message box as one line of a "warnings" array: its title, then its text with the
// line breaks as blanks ("Game Log Incomplete: The game log of this file is ...").
std::string warningText(const Message& message);

// Now, as a game's start date.
double dateNowForSetup();

// Takes "--name VALUE" out of args; nullopt when absent.
std::optional<std::string> takeOption(std::vector<std::string>& args, const std::string& name);
bool takeFlag(std::vector<std::string>& args, const std::string& name);

}  // namespace tarmaq::cli
