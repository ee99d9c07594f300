// What every mail operation of a run shares: the transport, the account (the servers
// from the settings store, the local address, the password asked for once per run and
// kept only in memory), the mail-check counter, and whether an operation is under way.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "mail/mail_check.h"
#include "mail/mail_transport.h"
#include "model/frontend.h"

namespace tarmaq {

struct Game;

// Opens a game file written to disk (the game-file reader); false when it could not.
using OpenGame = std::function<bool(Game& game, const std::filesystem::path& path)>;

class Mailer {
 public:
  explicit Mailer(MailTransport& transport) : transport_(transport) {}

  MailTransport& transport() { return transport_; }

  // A fixed account, used as it is instead of the settings store's (command line).
  void setAccount(MailAccount account) { fixed_ = std::move(account); }
  bool hasFixedAccount() const { return fixed_.has_value(); }
  // A password known in advance; otherwise the front end is asked the first time.
  void setPassword(std::string password) { password_ = std::move(password); }
  void forgetPassword() { password_.reset(); }

  // The account to sign on with. Fails, saying why, when the servers are not set up or
  // no password was given.
  MailResult account(Game& game, MailAccount& out);

  // The game-file reader a received game is opened with.
  OpenGame openGame;

  MailCheckCounter counter;
  bool busy() const { return busy_; }

 private:
  friend class MailSession;
  MailTransport& transport_;
  std::optional<MailAccount> fixed_;
  std::optional<std::string> password_;
  bool busy_ = false;
};

// One signed-on stretch of mail work; signs off and ends the progress window when it
// goes, also after errors. `what` is the progress window's first text.
class MailSession {
 public:
  MailSession(Game& game, Mailer& mailer, const std::string& what);
  ~MailSession();
  MailSession(const MailSession&) = delete;
  MailSession& operator=(const MailSession&) = delete;

  const MailResult& result() const { return result_; }
  const MailAccount& account() const { return account_; }
  MailTransport& transport() { return mailer_.transport_; }
  // Runs one network operation of the session. A server certificate that does not
  // verify is shown to the player, who may trust it for that server; the session then
  // starts again with it and the operation runs once more. A failure is noted.
  MailResult run(const std::function<MailResult(MailTransport&)>& operation);
  // Tells the front end what happens now; false when the player cancelled.
  bool progress(const std::string& what);
  // Notes a failed operation: a refused login forgets the password, to ask again.
  void noteFailure(const MailResult& result);

 private:
  // Asks the player about the certificate of a failed operation; true when it is
  // trusted now and the session was opened again with it.
  bool trustAndReopen(const ServerCertificate& certificate);

  Game& game_;
  Mailer& mailer_;
  MailAccount account_;
  MailResult result_;
  bool signedOn_ = false;
  bool owner_ = false;
};

// Whether mail is set up at all: the servers are entered (or given on the command line).
bool mailSetUp(const Game& game, const Mailer& mailer);

// "Mail is set up and the servers answer": signs on, connects to both, signs off. The
// failure says why in the player's words.
MailResult checkMailSystem(Game& game, Mailer& mailer);
bool mapiEnabled(Game& game, Mailer& mailer);

// The mail check of a new e-mail game: whether mail works, and the warning to show
// when it does not: the "MAPI Not Found" warning when no mail system is set up at all,
// the servers' own failure in plain words otherwise (nothing when the player cancelled).
struct NewGameMailCheck {
  bool works = false;
  std::optional<Message> warning;
};
NewGameMailCheck checkMailForNewGame(Game& game, Mailer& mailer);

// The E-Mail menu's and toolbar's "Check Mail": there whenever mail is set up, with a
// game or without one.
bool checkMailReachable(const Game& game, const Mailer& mailer);

}  // namespace tarmaq
