/*
 * Drives a test user's IMAP inbox through libcurl and builds raw messages to put into it. Each
 * IMAP helper opens its own easy handle on INBOX through imapHandle, runs one or two requests and
 * cleans the handle up, so no connection is shared between calls. appendMessage uploads a message
 * from memory through readUpload. When the message should stay unread, it finds the message again
 * by its Message-ID (messageIdOf) and clears \Seen with setRead, so that path needs a Message-ID
 * header in the message. gameMail and forwardedAsAttachment produce the text that appendMessage
 * takes.
 */
#include "inbox_tools.h"

#include <curl/curl.h>

#include <cctype>

#include "mail/curl/mime_message.h"
#include "mail/game_mail.h"

namespace tarmaq::testing {

namespace {

// Upload state for readUpload: the message and how many bytes have gone so far. The string must
// outlive the transfer.
struct Upload {
  const std::string* data;
  std::size_t at = 0;
};

// Copies at most size*n bytes from where the last call stopped. Returning 0 once `at` reaches the
// end ends the upload, so a 250-byte message read through a 100-byte buffer goes as 100, 100, 50,
// then 0.
size_t readUpload(char* buffer, size_t size, size_t n, void* self) {
  auto* u = static_cast<Upload*>(self);
  const size_t take = std::min(size * n, u->data->size() - u->at);
  std::copy_n(u->data->data() + u->at, take, buffer);
  u->at += take;
  return take;
}

// Discards server output; returning the full count keeps libcurl from treating the write as a
// failure.
size_t ignore(char*, size_t size, size_t n, void*) { return size * n; }

// Appends server output to the std::string given as write data, which is how setRead gets the
// SEARCH reply.
size_t keep(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

CURL* imapHandle(const MailAccount& a) {
  CURL* h = curl_easy_init();
  const std::string url =
      "imap://" + a.incoming.host + ":" + std::to_string(a.incoming.port) + "/INBOX";
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_USERNAME, a.user.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, a.password.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ignore);
  return h;
}

}  // namespace

bool appendMessage(const MailAccount& account, const std::string& message, bool unread) {
  CURL* h = imapHandle(account);
  Upload upload{&message};
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &readUpload);
  curl_easy_setopt(h, CURLOPT_READDATA, &upload);
  // The size is given up front because libcurl needs it for the length of the IMAP APPEND literal.
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  const bool ok = curl_easy_perform(h) == CURLE_OK;
  curl_easy_cleanup(h);
  // libcurl files every appended message as read.
  return ok && (!unread || setRead(account, messageIdOf(message), false));
}

// Runs two requests on one handle: UID SEARCH by the Message-ID header, then UID STORE on every
// UID found. Returns false when nothing matched, even if both requests succeeded.
bool setRead(const MailAccount& account, const std::string& messageId, bool read) {
  CURL* h = imapHandle(account);
  const std::string search = "UID SEARCH HEADER Message-ID \"" + messageId + "\"";
  std::string answer;
  curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, search.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &keep);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
  bool ok = curl_easy_perform(h) == CURLE_OK;
  std::string set, number;
  // Collects the digit runs after "SEARCH" into a comma list. For the reply "* SEARCH 4 17\r\n",
  // the scanned text " 4 17\r\n " gives "4,17". The appended space flushes a number at the very
  // end, and a reply without SEARCH yields an empty set.
  const std::size_t found = answer.find("SEARCH");
  for (char c : (found == std::string::npos ? std::string() : answer.substr(found + 6)) + " ") {
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (!number.empty()) {
      set += (set.empty() ? "" : ",") + number;
      number.clear();
    }
  }
  // The STORE is skipped when nothing matched, since there would be no UID set to give it.
  if (ok && !set.empty()) {
    const std::string store = "UID STORE " + set + (read ? " +FLAGS (\\Seen)" : " -FLAGS (\\Seen)");
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, store.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ignore);
    ok = curl_easy_perform(h) == CURLE_OK;
  }
  curl_easy_cleanup(h);
  return ok && !set.empty();
}

// Built by the game's own composer. The body comes from gameMailBody, and with `attach` the same
// game text is also attached as game.tmq.
std::string gameMail(const std::string& subject, const std::string& gameText,
                     const std::string& from, const std::string& to, bool attach) {
  curlmail::GameMailMessage m;
  m.fromAddress = from;
  m.toAddress = to;
  m.subject = subject;
  m.body = gameMailBody(gameText);
  if (attach) {
    m.attachmentName = "game.tmq";
    m.attachment = gameText;
  }
  m.messageIdDomain = "example.test";
  return curlmail::composeMessage(m);
}

std::string forwardedAsAttachment(const std::string& subject, const std::string& original,
                                  const std::string& from) {
  static int serial = 0;
  const std::string boundary = "forward-" + std::to_string(++serial);
  return "From: " + from + "\r\nTo: bob@example.test\r\nSubject: " + subject +
         "\r\nMessage-ID: <fwd" + std::to_string(serial) +
         "@example.test>\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"" +
         boundary + "\"\r\n\r\n--" + boundary +
         "\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nHere is the game alice sent "
         "me.\r\n--" +
         boundary + "\r\nContent-Type: message/rfc822\r\n\r\n" + original + "\r\n--" + boundary +
         "--\r\n";
}

// Only the header block, up to the first blank line, is searched, or the whole text if there is
// none. Lower-casing keeps every offset, so `at` found in `lower` is valid in `message`. The
// result is the text between the next '<' and '>': "Message-ID: <a1@x>" gives "a1@x".
std::string messageIdOf(const std::string& message) {
  std::string lower = message.substr(0, message.find("\r\n\r\n"));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t at = lower.find("message-id:");
  if (at == std::string::npos) return {};
  const std::size_t start = message.find('<', at);
  const std::size_t end = message.find('>', start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return message.substr(start + 1, end - start - 1);
}

}  // namespace tarmaq::testing
