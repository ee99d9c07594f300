// The mail system as the game sees it: a session, sending one game mail (directly or
// through the mail program's own window), the game mails of the inbox with their
// subjects and senders, a message's text and attached file, and the read flag. The real
// transport speaks SMTP and IMAP (mail/curl); the tests use one held in memory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarmaq {

enum class MailSecurity {
  StartTls,  // plain connection upgraded with STARTTLS; required off this computer
  Tls,       // TLS from the first byte (smtps, imaps)
  None,      // no TLS: refused for every server that is not on the loopback address
};

struct MailServer {
  std::string host;
  int port = 0;
  MailSecurity security = MailSecurity::StartTls;
};

// "host:port", the name under which a server's certificate is trusted.
std::string serverName(const MailServer& server);

// A certificate the player trusts for one server although it does not verify against
// the system's authorities (the server's own, say): its SHA-256 fingerprint.
struct TrustedCertificate {
  std::string server;       // serverName()
  std::string fingerprint;  // "AB:CD:...", 32 bytes in upper-case hex pairs
};

struct MailAccount {
  MailServer outgoing;
  MailServer incoming;
  std::string user;  // empty: the servers are used without logging in
  std::string password;
  std::string fromAddress;  // this installation's own address
  std::string caFile;       // certificates to trust besides the system's; may be empty
  std::vector<TrustedCertificate> trusted;
};

// The certificate a server presented when it could not be verified.
struct ServerCertificate {
  std::string server;  // serverName()
  std::string subject;
  std::string issuer;
  std::string fingerprint;  // SHA-256, as TrustedCertificate holds it
  std::string problem;      // why it did not verify, in words
};

// What an operation came to; `error` says why in words a player can read.
struct MailResult {
  bool ok = true;
  bool cancelled = false;
  bool loginRefused = false;
  std::string error;
  // The server's certificate did not verify: the player may choose to trust it.
  std::optional<ServerCertificate> untrusted;

  explicit operator bool() const { return ok; }
  static MailResult failure(std::string why) {
    MailResult r;
    r.ok = false;
    r.error = std::move(why);
    return r;
  }
};

struct OutgoingMail {
  std::string subject;
  std::string toAddress;
  std::string toName;    // the display name beside the recipient's address
  std::string fromName;  // the display name beside this installation's address
  std::string body;
  std::string attachmentPath;
};

// A message of the inbox that may carry a game, listed without changing its read flag.
struct InboxEntry {
  std::string id;
  std::string subject;  // decoded, without line breaks
  std::string from;     // the sender's address
  bool read = false;
};

// Which messages fetchInbox lists: every unread one whose subject holds the word, and
// the read ones among them that arrived in the last days, except those already listed
// before.
struct InboxQuery {
  std::string subjectContains;
  int readWithinDays = 0;  // 0: no read messages
  std::vector<std::string> skipRead;
};

// A message's contents, decoded. A part too large to take is left empty and `skipped`
// says why.
struct MessageContent {
  std::string body;
  bool hasAttachment = false;
  std::string attachmentName;
  std::string attachment;
  std::string skipped;
};

// Told what is happening while the network is busy; returns false to cancel.
using MailProgress = std::function<bool(const std::string& what)>;

class MailTransport {
 public:
  virtual ~MailTransport() = default;

  // Opens a session with the account; checks the settings but need not connect yet.
  virtual MailResult signOn(const MailAccount& account, MailProgress progress) = 0;
  virtual void signOff() = 0;
  // Connects to both servers (and logs in): "mail is set up and the servers answer".
  virtual MailResult checkServers() = 0;
  // Sends one mail; with the client window the player may still edit or drop it there.
  virtual MailResult send(const OutgoingMail& mail, bool showClientWindow) = 0;
  // The messages the query asks for, in the order they arrived.
  virtual MailResult fetchInbox(const InboxQuery& query, std::vector<InboxEntry>& entries) = 0;
  // A message's text and attachment; reading it marks the message read.
  virtual MailResult fetchMessage(const std::string& id, MessageContent& content) = 0;
  virtual MailResult markRead(const std::string& id, bool read) = 0;
};

// No part of a received game mail larger than this is taken: a game file may not be
// larger either.
inline constexpr std::size_t MaxMailPartBytes = 16u * 1024u * 1024u;

}  // namespace tarmaq
