// Sending the game to the player whose turn it is: by the "Send Mail" button and, with
// "Auto-Mail to Next Player", by the turn controller at a waiting step.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/frontend.h"
#include "model/game_state.h"

namespace tarmaq {

class Mailer;

enum class SendOutcome {
  Sent,
  NotWaiting,  // the game is not at a step it can be resumed from
  NoFileName,  // the save dialog was cancelled: nothing was recorded
  SaveFailed,
  MailFailed,  // includes a send the player cancelled
};

// Whether the game may be sent now: an e-mail game at a waiting step (or at the mail
// entry behind one), with no result pause running; or a finished e-mail race that
// other players take part in.
bool canSendGame(const Game& game);
// A finished e-mail race ("SHOW RSLT").
bool raceFinishedByMail(const Game& game);
// The distinct addresses of the game's players other than this installation's.
std::vector<std::string> otherPlayers(const Game& game);

// Saves the game and mails the file (in the body and attached), the file carrying the
// "MAIL SENT " + address step and its log line. The game records that step only when
// the server took the mail, and once per waiting step. A failure records nothing,
// leaves the file on disk without the step, tells the player why and enables "Send
// Mail" again. A finished race is saved and mailed to every other player, with nothing
// recorded.
SendOutcome gameFileSend(Game& game, Mailer& mailer);

// The game waits for a player at another installation and has not been mailed from
// here at this position: quitting now would leave that player waiting.
bool turnNotSent(const Game& game);
// What quitting with such a turn asks ("Send now", "Quit anyway", "Cancel").
std::optional<Message> unsentTurnWarning(const Game& game);

// The log line of a game file sent to an address.
std::string mailSentLine(const std::string& file, const std::string& address);
// Whether this waiting step's mail entry is recorded already: as the current step, or,
// in a game opened again (the reader drops mail entries), as the log's last line
// before the waiting line.
bool mailAlreadyRecorded(const Game& game, const Step& mailStep, const std::string& file);

// The automatic send after a stored step: the mail half of the follow-ups. The save
// half is handed on to the follow-ups the game had before.
class MailFollowUps final : public FollowUps {
 public:
  MailFollowUps(Mailer& mailer, FollowUps* saving) : mailer_(mailer), saving_(saving) {}
  void autoSave(Game& game) override {
    if (saving_) saving_->autoSave(game);
  }
  void autoMail(Game& game) override;

 private:
  Mailer& mailer_;
  FollowUps* saving_;
};

}  // namespace tarmaq
