// Internet mail messages built and read with GMime: the game mail as it is sent (the
// text quoted-printable, the game file attached base64, names in the headers), and a
// received message taken apart into what the game needs: its subject and sender, the
// text that carries a game and the attached game file, found also inside a forwarded
// message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "mail/mail_transport.h"

namespace tarmaq::curlmail {

// GMime's start-up, once per process.
void initMime();

struct GameMailMessage {
  std::string fromAddress;
  std::string fromName;
  std::string toAddress;
  std::string toName;
  std::string subject;
  std::string body;            // may be one very long line
  std::string attachmentName;  // none when empty
  std::string attachment;
  std::string messageIdDomain;  // the Message-ID is made up on this domain
};

// The whole message with CR LF line ends, ready for SMTP.
std::string composeMessage(const GameMailMessage& mail);

// The subject (decoded, line breaks taken out) and the sender's address of a message
// or of its header block alone.
struct MessageHeaders {
  std::string subject;
  std::string from;
};
MessageHeaders readHeaders(std::string_view message);

// The parts of a message the game reads. A part larger than `partLimit` bytes once
// decoded is not taken and `skipped` says why; so is a message nested deeper than a
// mail program would ever nest one.
MessageContent readContent(std::string_view message, std::size_t partLimit);

}  // namespace tarmaq::curlmail
