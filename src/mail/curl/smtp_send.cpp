// Sending a game mail by SMTP submission: the message is composed by GMime (the body
// quoted-printable, the file base64) and handed to the server as it is.
#include "mail/curl/smtp_send.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "mail/curl/curl_easy.h"
#include "mail/curl/mime_message.h"
#include "mail/game_mail.h"

namespace tarmaq::curlmail {

namespace {

// Read position over the composed message for libcurl's read callback; `data` points at a string
// local to smtpSend, which lives until perform returns.
struct Upload {
  const std::string* data;
  std::size_t at = 0;
};

// Copies at most size*n bytes from the current position and advances it; returning 0 once all is
// taken ends the upload. A 10000-byte message read through 4096-byte buffers gives 4096, 4096,
// 1808, then 0.
size_t readUpload(char* buffer, size_t size, size_t n, void* self) {
  auto* u = static_cast<Upload*>(self);
  const size_t room = size * n;
  const size_t left = u->data->size() - u->at;
  const size_t take = std::min(room, left);
  std::copy_n(u->data->data() + u->at, take, buffer);
  u->at += take;
  return take;
}

std::string domainOf(const std::string& address) {
  const std::size_t at = address.rfind('@');
  return at == std::string::npos ? std::string("tarmaq.invalid") : address.substr(at + 1);
}

}  // namespace

MailResult smtpSend(const MailAccount& account, const OutgoingMail& mail,
                    const MailProgress& progress) {
  // Both addresses are checked before the attachment is read or any connection is made.
  const std::string from = headerSafe(account.fromAddress);
  const std::string to = headerSafe(mail.toAddress);
  if (from.empty())
    return MailResult::failure("This installation's own e-mail address is not set.");
  if (to.empty()) return MailResult::failure("There is no address to send the game to.");

  GameMailMessage m;
  m.fromAddress = from;
  m.fromName = mail.fromName;
  m.toAddress = to;
  m.toName = mail.toName;
  m.subject = mail.subject;
  m.body = mail.body;
  m.messageIdDomain = domainOf(from);
  // The file is read whole, in binary, into the message; an unreadable path fails before the
  // network is touched.
  if (!mail.attachmentPath.empty()) {
    std::ifstream in(mail.attachmentPath, std::ios::binary);
    if (!in) return MailResult::failure("The game file to attach could not be read.");
    m.attachment.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m.attachmentName = std::filesystem::path(mail.attachmentPath).filename().string();
  }
  // The message is composed completely first, so its exact size is known for the upload below.
  const std::string message = composeMessage(m);

  Easy easy(account.outgoing, account, "smtp,smtps", &progress);
  CURL* h = easy.get();
  if (!h) return MailResult::failure("The network library could not be started.");
  const std::string url = easy.rootUrl();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  // Angle brackets form the SMTP envelope path; the envelope sender is the same address as the
  // From header.
  const std::string mailFrom = "<" + from + ">";
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.c_str());
  const std::string rcpt = "<" + to + ">";
  // One recipient; the list must stay alive through perform and is freed only after it, whatever
  // the result.
  curl_slist* recipients = curl_slist_append(nullptr, rcpt.c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients);
  Upload upload{&message};
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &readUpload);
  curl_easy_setopt(h, CURLOPT_READDATA, &upload);
  // With an smtp URL, upload mode makes libcurl send the read data as the message body.
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  MailResult r = easy.perform("Sending the game to " + to + "...");
  curl_slist_free_all(recipients);
  return r;
}

// Connect-only mode stops once the connection is made, so the server settings are tried without
// sending a mail.
MailResult smtpCheck(const MailAccount& account, const MailProgress& progress) {
  Easy easy(account.outgoing, account, "smtp,smtps", &progress);
  CURL* h = easy.get();
  if (!h) return MailResult::failure("The network library could not be started.");
  const std::string url = easy.rootUrl();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_CONNECT_ONLY, 1L);
  return easy.perform("Connecting to the outgoing mail server...");
}

}  // namespace tarmaq::curlmail
