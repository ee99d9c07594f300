/*
 * The network mail transport keeps one session per sign-on: the account, the progress callbacks
 * and, built on first use, one IMAP inbox with its connection. signOn checks both servers'
 * settings before anything is stored, so a refused sign-on leaves no session; every other call
 * answers "No mail session is open." until a signOn succeeds, and signOff drops the session
 * together with its inbox. The process-wide libcurl and GMime start-up runs from the constructor,
 * each at most once however many transports are made.
 */
#include "mail/curl/curl_transport.h"

#include <mutex>
#include <optional>

#include "mail/curl/client_window.h"
#include "mail/curl/imap_inbox.h"
#include "mail/curl/mime_message.h"
#include "mail/curl/smtp_send.h"
#include "mail/mail_settings.h"

namespace tarmaq {

struct CurlMailTransport::Session {
  MailAccount account;
  MailProgress progress;
  std::optional<curlmail::ImapInbox> inbox;

  curlmail::ImapInbox& imap() {
    // Built lazily, so a session that only sends never makes an IMAP handle. The inbox keeps a
    // pointer to `progress`, which stays valid because both belong to the same Session.
    if (!inbox) inbox.emplace(account, progress);
    return *inbox;
  }
};

namespace {

MailResult notSignedOn() { return MailResult::failure("No mail session is open."); }

}  // namespace

CurlMailTransport::CurlMailTransport() {
  static std::once_flag once;
  // curl_global_init is process-wide, so call_once runs it for the first transport only.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  curlmail::initMime();
}

CurlMailTransport::~CurlMailTransport() = default;

MailResult CurlMailTransport::signOn(const MailAccount& account, MailProgress progress) {
  // The old session goes first, so a refused sign-on leaves the transport signed off rather than
  // still on the previous account.
  session_.reset();
  // The outgoing server is checked first; when both are refused, only its refusal is reported.
  for (auto [server, what] :
       {std::pair{&account.outgoing, "outgoing"}, std::pair{&account.incoming, "incoming"}}) {
    const std::string refusal = serverRefusal(*server, what);
    if (!refusal.empty()) return MailResult::failure(refusal);
  }
  session_ = std::make_unique<Session>();
  session_->account = account;
  session_->progress = std::move(progress);
  return {};
}

void CurlMailTransport::signOff() { session_.reset(); }

MailResult CurlMailTransport::checkServers() {
  if (!session_) return notSignedOn();
  MailResult r = curlmail::smtpCheck(session_->account, session_->progress);
  // A failed SMTP check returns at once, without contacting the incoming server.
  if (!r) return r;
  return session_->imap().check();
}

MailResult CurlMailTransport::send(const OutgoingMail& mail, bool showClientWindow) {
  if (!session_) return notSignedOn();
  // This path uses neither the session's account nor its progress.
  if (showClientWindow) return curlmail::sendThroughClientWindow(mail);
  return curlmail::smtpSend(session_->account, mail, session_->progress);
}

MailResult CurlMailTransport::fetchInbox(const InboxQuery& query,
                                         std::vector<InboxEntry>& entries) {
  if (!session_) return notSignedOn();
  return session_->imap().list(query, entries);
}

MailResult CurlMailTransport::fetchMessage(const std::string& id, MessageContent& content) {
  if (!session_) return notSignedOn();
  return session_->imap().message(id, content);
}

MailResult CurlMailTransport::markRead(const std::string& id, bool read) {
  if (!session_) return notSignedOn();
  return session_->imap().markRead(id, read);
}

}  // namespace tarmaq
