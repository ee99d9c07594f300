/*
 * Game mails are found and read on the IMAP server through one libcurl handle aimed at INBOX.
 * command sends a raw command as a custom request on the mailbox URL, and fetch reads a URL below
 * it; both share the handle, so each sets the URL itself. list searches unread and recently read
 * mails by subject word, fetches each one's Subject and From, then clears \Seen again on the
 * unread ones. message fetches a whole mail for readContent, and markRead sets or clears the flag.
 */
#include "mail/curl/imap_inbox.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "mail/curl/mime_message.h"

namespace tarmaq::curlmail {

namespace {

// One to ten decimal digits. message() and markRead() refuse anything else, so only such digits go
// into their commands and URLs.
bool isUid(const std::string& s) {
  return !s.empty() && s.size() < 11 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Compares digit strings as numbers without converting them: the shorter one is smaller, and equal
// lengths compare by character, so "99" sorts before "100".
bool uidLess(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// A whole game mail: the text quoted-printable and the file base64, each at most a
// game file's size, and room for a forwarding mail program's wrapping.
constexpr std::size_t MaxMessageBytes = 3 * MaxMailPartBytes;
// A check looks at no more mails than this, the latest ones.
constexpr std::size_t MaxListed = 500;

// A search word as an IMAP quoted string.
std::string quoted(const std::string& word) {
  std::string out = "\"";
  for (char c : word) {
    // Quote and backslash get a backslash before them; CR and LF are dropped, since a line break
    // would end the command early.
    if (c == '"' || c == '\\') out += '\\';
    if (c != '\r' && c != '\n') out += c;
  }
  return out + "\"";
}

std::string uidSet(const std::vector<std::string>& uids) {
  std::string set;
  // Comma-joined for a UID STORE set: {"3", "7"} gives "3,7".
  for (const std::string& u : uids) set += (set.empty() ? "" : ",") + u;
  return set;
}

}  // namespace

std::vector<std::string> searchResults(const std::string& answer) {
  std::vector<std::string> uids;
  std::size_t at = 0;
  while (at < answer.size()) {
    std::size_t end = answer.find('\n', at);
    if (end == std::string::npos) end = answer.size();
    std::string_view line(answer.data() + at, end - at);
    at = end + 1;
    // "* SEARCH" alone is an answer with no matches. After the eight-character prefix is cut, " 4
    // 12\r" is left; the space and the CR act as separators, giving "4" and "12".
    if (line.substr(0, 9) != "* SEARCH " && line.substr(0, 8) != "* SEARCH") continue;
    line.remove_prefix(8);
    std::string number;
    for (char c : line) {
      if (c >= '0' && c <= '9') {
        number += c;
      } else {
        if (isUid(number)) uids.push_back(number);
        number.clear();
      }
    }
    // A number that ends the line with no separator after it.
    if (isUid(number)) uids.push_back(number);
  }
  return uids;
}

std::string imapDateDaysAgo(int days) {
  static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Goes back days × 86400 seconds from now, then takes that moment's local calendar date as
  // two-digit day, English month abbreviation and four-digit year.
  const std::time_t then = std::time(nullptr) - static_cast<std::time_t>(days) * 86400;
  std::tm local{};
  localtime_r(&then, &local);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%s-%04d", local.tm_mday,
                months[static_cast<std::size_t>(local.tm_mon % 12)], local.tm_year + 1900);
  return buf;
}

// easy_ is declared before mailboxUrl_, so it is built first and rootUrl() can be used here.
ImapInbox::ImapInbox(const MailAccount& account, const MailProgress& progress)
    : easy_(account.incoming, account, "imap,imaps", &progress),
      mailboxUrl_(easy_.rootUrl() + "/INBOX") {}

MailResult ImapInbox::command(const std::string& cmd, const std::string& what, std::string& out) {
  CURL* h = easy_.get();
  // A null handle is reported as a failure and never passed to libcurl.
  if (!h) return MailResult::failure("The network library could not be started.");
  out.clear();
  curl_easy_setopt(h, CURLOPT_URL, mailboxUrl_.c_str());
  curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, cmd.c_str());
  MailResult r = easy_.perform(what, &out);
  // Cleared after each transfer, so a later fetch on the same handle is a plain URL fetch and does
  // not repeat this command.
  curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, nullptr);
  return r;
}

MailResult ImapInbox::fetch(const std::string& path, const std::string& what, std::size_t limit,
                            std::string& out) {
  CURL* h = easy_.get();
  if (!h) return MailResult::failure("The network library could not be started.");
  out.clear();
  const std::string url = mailboxUrl_ + path;
  // No custom request is set here; command clears its own after every use.
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  return easy_.perform(what, &out, limit);
}

MailResult ImapInbox::search(const std::string& criteria, std::vector<std::string>& uids) {
  std::string out;
  MailResult r = command("UID SEARCH " + criteria, "Checking the inbox...", out);
  // On failure `uids` is left as it was.
  if (r) uids = searchResults(out);
  return r;
}

MailResult ImapInbox::check() {
  std::string out;
  return command("NOOP", "Connecting to the incoming mail server...", out);
}

MailResult ImapInbox::list(const InboxQuery& query, std::vector<InboxEntry>& entries) {
  entries.clear();
  // The server narrows the inbox down to the mails whose subject holds the word; the
  // subject itself is read from the mail's own header.
  const std::string word = " SUBJECT " + quoted(query.subjectContains);
  std::vector<std::string> unread, read;
  MailResult r = search("UNSEEN" + word, unread);
  // Read mails are searched only when readWithinDays is positive; otherwise `read` stays empty.
  if (r && query.readWithinDays > 0)
    r = search("SEEN SINCE " + imapDateDaysAgo(query.readWithinDays) + word, read);
  if (!r) return r;
  // Read mails the caller lists in skipRead are dropped; unread ones are always kept.
  std::erase_if(read, [&](const std::string& uid) {
    return std::find(query.skipRead.begin(), query.skipRead.end(), uid) != query.skipRead.end();
  });
  std::vector<std::pair<std::string, bool>> found;
  for (const std::string& u : unread) found.emplace_back(u, false);
  for (const std::string& u : read) found.emplace_back(u, true);
  // Sorted by UID as a number so that duplicates sit together and unique keeps one of each, such
  // as a mail that changed flag between the two searches.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return uidLess(a.first, b.first); });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              found.end());
  // Keeps the highest UIDs: with 620 found, the lowest 120 go.
  if (found.size() > MaxListed)
    found.erase(found.begin(), found.end() - static_cast<std::ptrdiff_t>(MaxListed));

  // Fetching a header by URL marks the message read: the unread ones are made unread
  // again at once, so that the player's mail program still shows them as new.
  std::vector<std::string> restore;
  MailResult result;
  for (const auto& [uid, wasRead] : found) {
    std::string header;
    r = fetch("/;UID=" + uid + "/;SECTION=HEADER.FIELDS%20(SUBJECT%20FROM)",
              "Reading the subjects...", 64u * 1024u, header);
    // Recorded before the failure check, so a mail whose header fetch failed is still marked
    // unread again.
    if (!wasRead) restore.push_back(uid);
    if (!r) {
      result = r;
      break;
    }
    const MessageHeaders h = readHeaders(header);
    entries.push_back({uid, h.subject, h.from, wasRead});
  }
  if (!restore.empty()) {
    std::string out;
    const MailResult undo = command("UID STORE " + uidSet(restore) + " -FLAGS.SILENT (\\Seen)",
                                    "Leaving the new mails unread...", out);
    // A fetch error stays the one returned; the undo's failure is reported only when every fetch
    // succeeded.
    if (result && !undo) result = undo;
  }
  // A failed list returns no partial entries.
  if (!result) entries.clear();
  return result;
}

MailResult ImapInbox::message(const std::string& uid, MessageContent& content) {
  content = {};
  if (!isUid(uid)) return MailResult::failure("There is no such message.");
  std::string raw;
  MailResult r = fetch("/;UID=" + uid, "Receiving a game...", MaxMessageBytes, raw);
  if (!r) return r;
  // Problems inside the mail come back in content.skipped; the call itself still succeeds.
  content = readContent(raw, MaxMailPartBytes);
  return {};
}

MailResult ImapInbox::markRead(const std::string& uid, bool read) {
  if (!isUid(uid)) return MailResult::failure("There is no such message.");
  std::string out;
  return command(
      "UID STORE " + uid + (read ? " +FLAGS.SILENT (\\Seen)" : " -FLAGS.SILENT (\\Seen)"),
      read ? "Marking a message read..." : "Leaving a message unread...", out);
}

}  // namespace tarmaq::curlmail
