// The core's window onto the player: message boxes, modal prompts, the die animation
// and the named timers. The Qt shell implements it; the tests script it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarmaq {

enum class MessageIcon { None, Error, Warning, Question, Information };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct Message {
  std::string title;
  std::string text;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};

// Every timer the rules arm. The shell owns one real timer per name and calls
// fireTimer() (turn_controller.h) when it elapses.
enum class TimerId {
  GridRoll,
  NormalStart,
  FlyingStart,
  BadStart,
  CollisionRoll,
  EngineRoll,
  RoadHoldingRoll,
  PitStopQuick,
  PitStopSlow,
  Refresh,
  CarBlink,
  ScreenFlash,
  MailCheck,
  TurnBanner,
  ComputerMove,  // the next action of a computer car, at a pace a person can follow
  Count
};

// The podium the results window shows: one to three places.
struct Podium {
  int places = 0;
  std::array<std::string, 3> names{};
  std::array<int, 3> cars{-1, -1, -1};
};

// A player's address from the program's own address book, with the driver it was used for.
struct AddressEntry {
  std::string address;
  std::string driverName;
};

// A mail server's certificate that did not verify, offered to the player to trust for
// that server.
struct CertificateQuestion {
  std::string server;  // "host:port"
  std::string subject;
  std::string issuer;
  std::string fingerprint;  // SHA-256
  std::string problem;      // why it did not verify
  bool changed = false;     // another certificate was trusted for this server before
};

// Games received by mail, for the player to pick the one to open.
struct ReceivedGamesChoice {
  std::string title;
  std::string text;                // what the check did, above the list
  std::vector<std::string> games;  // one line per game that can be opened
};

struct DriverCommentPrompt {
  bool showDontAskAgain = true;
};
struct DriverCommentResult {
  std::string text;
  bool dontAskAgain = false;
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // A modal message box; the shell renders the presentation model before it asks.
  virtual Answer ask(const Message& message) = 0;

  // The driver-comment dialog; an empty text means nothing was entered.
  virtual DriverCommentResult askDriverComment(const DriverCommentPrompt& prompt) = 0;

  // One frame of a die animation: the die kind (0 event die, 1-6 a gear die) and the
  // face shown. The shell may draw and pause; the core does not wait on it.
  virtual void showDieFrame(int kind, int face) = 0;
  // Whether showDieFrame shows anything. A frontend that shows no rolling die is not
  // handed the frames: their faces are not worked out, though their draws are made.
  virtual bool showsDieFrames() const { return true; }

  // The "Select Local E-Mail Address" dialog: the addresses of the game's cars, in car
  // order; returns the index chosen.
  virtual int selectLocalEMail(const std::vector<std::string>& addresses) = 0;

  // The results window, modal.
  virtual void showResults(const Podium& podium) = 0;

  // A timer was armed (enabled with this interval) or stopped.
  virtual void timerChanged(TimerId id, bool enabled, int intervalMs) = 0;

  // The presentation model changed: draw it when convenient.
  virtual void stateChanged() = 0;

  // The testing dialog ("Testing/Debug Cheat"): shows `current` in its text box and
  // returns the text when "OK" closed it, nothing when "Cancel" did.
  virtual std::optional<std::string> askCheatValue(const std::string& current) {
    (void)current;
    return std::nullopt;
  }

  // The Corner Properties dialog for corner k of the track, modal.
  virtual void showCornerProperties(int corner) { (void)corner; }

  // Mail. The defaults suit a front end that has none of these windows.

  // The save dialog for a game that has no file name yet: the chosen path, or nothing
  // when it was cancelled.
  virtual std::optional<std::string> chooseSaveFile(const std::string& folder) {
    (void)folder;
    return std::nullopt;
  }
  // The mail account's password, asked for once per run; nothing when cancelled.
  virtual std::optional<std::string> askMailPassword(const std::string& account) {
    (void)account;
    return std::nullopt;
  }
  // A mail operation is under way and says what it does now; an empty text says it
  // ended. Called often while the network is busy, so that the shell can show a
  // progress window and keep its own events going; returning false cancels.
  virtual bool mailProgress(const std::string& what) {
    (void)what;
    return true;
  }
  // The address book's picker for a "Select" button: the index chosen, or -1.
  virtual int pickAddress(const std::vector<AddressEntry>& entries) {
    (void)entries;
    return -1;
  }
  // A server's certificate did not verify: true when the player trusts it for that
  // server from now on.
  virtual bool trustCertificate(const CertificateQuestion& question) {
    (void)question;
    return false;
  }
  // Several games arrived: the index of the one to open, or -1 for none.
  virtual int chooseReceivedGame(const ReceivedGamesChoice& choice) {
    (void)choice;
    return -1;
  }
};

}  // namespace tarmaq
