// A player's inbox handled as a mail program would: messages put in by IMAP APPEND
// (which files them read, as a message read in another program), their read flag
// changed, and game mails built by GMime as the game builds them or as a mail program
// forwards them.
#pragma once

#include <string>

#include "mail/mail_transport.h"

namespace tarmaq::testing {

// Puts a message into the inbox over IMAP; read unless `unread`. False on failure.
bool appendMessage(const MailAccount& account, const std::string& message, bool unread = false);

// Changes the read flag of the messages whose Message-ID header holds `id`.
bool setRead(const MailAccount& account, const std::string& messageId, bool read);

// A game mail as the game sends it, from `from`: the game in the body and attached.
std::string gameMail(const std::string& subject, const std::string& gameText,
                     const std::string& from = "alice@example.test",
                     const std::string& to = "bob@example.test", bool attach = true);

// A mail program's forward of a whole message as an attached message/rfc822 part.
std::string forwardedAsAttachment(const std::string& subject, const std::string& original,
                                  const std::string& from);

// The message's Message-ID header value (without the angle brackets), or empty.
std::string messageIdOf(const std::string& message);

}  // namespace tarmaq::testing
