/*
 * Gives each mail operation its account and a session around the transport. Mailer::account takes
 * either a fixed account or the stored server settings, asking for the password once and keeping
 * it. MailSession marks the Mailer busy, signs on and runs operations through run. It retries once
 * after the player trusts a certificate, and when destroyed it signs off and clears the busy mark.
 * Each check function below opens one session.
 */
#include "mail/mailer.h"

#include "mail/mail_settings.h"
#include "model/frontend.h"
#include "model/game_state.h"

namespace tarmaq {

MailResult Mailer::account(Game& game, MailAccount& out) {
  // With a fixed account its own fields are used as they are, except that a password given earlier
  // replaces its password.
  if (fixed_) {
    out = *fixed_;
    if (password_) out.password = *password_;
    return {};
  }
  if (!game.services.settings) return MailResult::failure("No mail servers are set up.");
  const MailServerSettings s = loadMailServerSettings(*game.services.settings);
  if (!s.configured())
    return MailResult::failure(
        "No mail servers are set up: enter the outgoing and the incoming server in the "
        "Options dialog's E-Mail tab.");
  // The password is left empty here and filled below only when a user name is set; fromAddress is
  // the game's local e-mail option.
  out = MailAccount{s.outgoing,
                    s.incoming,
                    s.user,
                    {},
                    game.options.localEMail,
                    s.caFile,
                    trustedCertificates(*game.services.settings, s)};
  if (!s.user.empty()) {
    // The password is asked for only when none is kept yet. No frontend, or a refused prompt,
    // counts as a cancel and keeps nothing.
    if (!password_) {
      std::optional<std::string> asked;
      if (game.services.frontend)
        asked = game.services.frontend->askMailPassword(s.user + " on " + s.incoming.host);
      if (!asked) {
        MailResult r = MailResult::failure("No password was given for the mail account.");
        r.cancelled = true;
        return r;
      }
      password_ = std::move(*asked);
    }
    out.password = *password_;
  }
  return {};
}

MailSession::MailSession(Game& game, Mailer& mailer, const std::string& what)
    : game_(game), mailer_(mailer) {
  // A second session while one is open fails at once and, not being the owner, leaves the busy
  // mark to the first.
  if (mailer.busy_) {
    result_ = MailResult::failure("Another mail operation is under way.");
    return;
  }
  owner_ = true;
  mailer.busy_ = true;
  // Returning false from the first progress report cancels before any account is read or any
  // password asked for.
  if (!progress(what)) {
    result_ = MailResult::failure("Cancelled.");
    result_.cancelled = true;
    return;
  }
  result_ = mailer.account(game, account_);
  if (!result_) return;
  result_ =
      mailer.transport_.signOn(account_, [this](const std::string& w) { return progress(w); });
  signedOn_ = result_.ok;
  // A login refusal makes the kept password be forgotten, so the next session asks again.
  if (!result_) noteFailure(result_);
}

MailResult MailSession::run(const std::function<MailResult(MailTransport&)>& operation) {
  // When sign-on failed, that failure is returned instead of running the operation.
  if (!signedOn_) return result_.ok ? MailResult::failure("No mail session is open.") : result_;
  MailResult r = operation(mailer_.transport_);
  // Only a failure that carries an unverified certificate is retried, and only once: after the
  // player trusts it and sign-on succeeds again.
  if (!r && r.untrusted && trustAndReopen(*r.untrusted)) r = operation(mailer_.transport_);
  if (!r) noteFailure(r);
  return r;
}

bool MailSession::trustAndReopen(const ServerCertificate& certificate) {
  Frontend* frontend = game_.services.frontend;
  if (!frontend || certificate.fingerprint.empty()) return false;
  CertificateQuestion question{certificate.server,      certificate.subject, certificate.issuer,
                               certificate.fingerprint, certificate.problem, false};
  auto& trusted = account_.trusted;
  // changed tells the player that a different fingerprint was trusted for this server before.
  for (const TrustedCertificate& t : trusted)
    if (t.server == certificate.server && t.fingerprint != certificate.fingerprint)
      question.changed = true;
  if (!frontend->trustCertificate(question)) return false;
  // The new fingerprint replaces any earlier one for this server, so the list keeps one entry per
  // server.
  std::erase_if(trusted,
                [&](const TrustedCertificate& t) { return t.server == certificate.server; });
  trusted.push_back({certificate.server, certificate.fingerprint});
  // The command line's account lives only for the run; the window's is kept.
  if (!mailer_.fixed_ && game_.services.settings)
    trustCertificate(*game_.services.settings, certificate.server, certificate.fingerprint);
  else if (mailer_.fixed_)
    mailer_.fixed_->trusted = trusted;
  // The session is opened again with the updated list, since the certificates in use are those
  // given at sign-on.
  mailer_.transport_.signOff();
  result_ =
      mailer_.transport_.signOn(account_, [this](const std::string& w) { return progress(w); });
  signedOn_ = result_.ok;
  return signedOn_;
}

MailSession::~MailSession() {
  if (signedOn_) mailer_.transport_.signOff();
  // Only the session that set the busy mark clears it; the empty progress text is passed once the
  // operation is over.
  if (owner_) {
    mailer_.busy_ = false;
    progress({});
  }
}

bool MailSession::progress(const std::string& what) {
  Frontend* f = game_.services.frontend;
  return f ? f->mailProgress(what) : true;
}

void MailSession::noteFailure(const MailResult& result) {
  if (result.loginRefused) mailer_.forgetPassword();
}

bool mailSetUp(const Game& game, const Mailer& mailer) {
  if (mailer.hasFixedAccount()) return true;
  return game.services.settings && loadMailServerSettings(*game.services.settings).configured();
}

MailResult checkMailSystem(Game& game, Mailer& mailer) {
  MailSession session(game, mailer, "Connecting to the mail servers...");
  if (!session.result()) return session.result();
  return session.run([](MailTransport& t) { return t.checkServers(); });
}

// Connects to the servers to answer, so the result depends on the network, not only on the
// settings.
bool mapiEnabled(Game& game, Mailer& mailer) { return checkMailSystem(game, mailer).ok; }

NewGameMailCheck checkMailForNewGame(Game& game, Mailer& mailer) {
  // Without configured servers no connection is tried, and the warning shown is the one for that
  // case.
  if (!mailSetUp(game, mailer))
    return {false, Message{"MAPI Not Found",
                           "You have chosen to create an E-Mail game, but your system does\r\n"
                           "not appear to be MAPI-enabled. E-Mail functions will be disabled.\r\n"
                           "To partake in this E-Mail game you will have to manually save and\r\n"
                           "mail the file to the next player.",
                           MessageIcon::Warning, MessageButtons::Ok}};
  const MailResult r = checkMailSystem(game, mailer);
  if (r) return {true, std::nullopt};
  // A cancelled check shows no message. Any other failure shows the transport's error and still
  // lets the game be created.
  if (r.cancelled) return {false, std::nullopt};
  return {false, Message{"E-Mail Servers Not Reached",
                         "You have chosen to create an E-Mail game, but the mail servers could "
                         "not be used:\r\n\r\n" +
                             r.error +
                             "\r\n\r\nThe game is created all the same; \"Send Mail\" sends "
                             "it once the servers can be reached.",
                         MessageIcon::Warning, MessageButtons::Ok}};
}

// Checks only the option and the settings, never the network.
bool checkMailReachable(const Game& game, const Mailer& mailer) {
  return game.options.enableEMail && mailSetUp(game, mailer);
}

}  // namespace tarmaq
