// The inbox over IMAP on one connection, through libcurl's own URL forms: a search for
// the game mails' unique ids, their header fields and whole messages fetched by URL
// (libcurl hands over the server's literals whole), read by GMime; and the read flag.
#pragma once

#include <string>
#include <vector>

#include "mail/curl/curl_easy.h"
#include "mail/mail_transport.h"

namespace tarmaq::curlmail {

class ImapInbox {
 public:
  ImapInbox(const MailAccount& account, const MailProgress& progress);

  MailResult check();
  MailResult list(const InboxQuery& query, std::vector<InboxEntry>& out);
  MailResult message(const std::string& uid, MessageContent& content);
  MailResult markRead(const std::string& uid, bool read);

 private:
  // A command without literals in its answer (SEARCH, STORE, NOOP): the untagged
  // answer lines come back in `out`.
  MailResult command(const std::string& cmd, const std::string& what, std::string& out);
  // A URL below the mailbox ("/;UID=7/;SECTION=HEADER"): what the server sent.
  MailResult fetch(const std::string& path, const std::string& what, std::size_t limit,
                   std::string& out);
  MailResult search(const std::string& criteria, std::vector<std::string>& uids);

  Easy easy_;
  std::string mailboxUrl_;
};

// The numbers of the "* SEARCH" lines of an answer.
std::vector<std::string> searchResults(const std::string& answer);

// "01-Oct-2026": the date `days` before today, as IMAP's SINCE takes it.
std::string imapDateDaysAgo(int days);

}  // namespace tarmaq::curlmail
