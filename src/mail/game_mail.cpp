/*
 * Builds and reads the game mail: the subject carries the file name, and the body carries the
 * whole file on one line with "%" for each line end. Receiving runs the other way and prefers an
 * attached file to the body. receivedGameText picks the source and enforces the size limit through
 * gameTextFromBody. receivedFileName turns a stranger's subject into a file name that stays a
 * single component, and headerSafe strips line breaks from every subject built here.
 */
#include "mail/game_mail.h"

#include <algorithm>
#include <cctype>

#include "turn/game_file_open.h"

namespace tarmaq {

namespace {

// Compares the last suffix.size() characters ignoring ASCII case, so "RACE.TMQ" ends with ".tmq";
// a suffix longer than the text never matches.
bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<long>(suffix.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string gameMailSubject(const std::string& fileName) {
  return headerSafe(std::string(GameMailSubjectPrefix) + fileName);
}

// Strips any number of leading forward words, one per pass: "Fwd: FW: Tarmaq GameFile: x" loses
// both. Only a word of at most three letters before the first colon is examined, so the game
// prefix's colon, which comes much later, and a "Re:" both stop the loop with the text left as it
// is.
std::string_view withoutForwardPrefix(std::string_view subject) {
  for (;;) {
    const std::string_view s = trimmed(subject);
    std::size_t colon = s.find(':');
    if (colon == std::string_view::npos || colon > 3) return s;
    std::string word(s.substr(0, colon));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word != "fwd" && word != "fw") return s;
    subject = s.substr(colon + 1);
  }
}

// Compares the prefix without its trailing blank, so "Tarmaq GameFile:race" counts as well; a
// shorter subject compares only what it has and fails.
bool isGameMailSubject(std::string_view subject) {
  return subject.substr(0, GameMailSubjectPrefix.size() - 1) ==
         GameMailSubjectPrefix.substr(0, GameMailSubjectPrefix.size() - 1);
}

// "a\r\nb" becomes the greeting, CRLF, the start marker, then "a%b%END OF FILE%". A CR before each
// LF is dropped, and a last line without a line end still gets its "%". An empty text gives only
// the markers.
std::string gameMailBody(std::string_view fileText) {
  std::string body = std::string(GameMailGreeting) + "\r\n" + std::string(GameMailBodyStart);
  body.reserve(fileText.size() + 128);
  std::size_t at = 0;
  while (at < fileText.size()) {
    std::size_t end = fileText.find('\n', at);
    std::string_view line =
        fileText.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    body.append(line);
    body += '%';
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  body += GameMailBodyEnd;
  return body;
}

std::optional<std::string> gameTextFromBody(std::string_view raw, std::size_t limit) {
  // Transports may break the long line anywhere, inside a marker too: every CR and LF
  // is theirs.
  std::string body;
  body.reserve(raw.size());
  for (char ch : raw)
    if (ch != '\n' && ch != '\r') body += ch;
  const std::size_t start = body.find(GameFileMarker);
  // The last end marker: a driver comment in capitals may well hold "END OF".
  const std::size_t end = body.rfind(GameMailBodyEnd);
  // An end marker before the start marker means the body is not a game.
  if (start == std::string::npos || end == std::string::npos || end <= start) return std::nullopt;
  std::string text;
  text.reserve(std::min(end - start + 1024, limit));
  // Copying stops once the text has passed limit, so an oversized game is cut short and
  // receivedGameText's size check refuses it. The copy ends just before the end marker, and one
  // more line end is appended after it.
  for (std::size_t i = start; i < end && text.size() <= limit; ++i) {
    if (body[i] == '%')
      text += "\r\n";
    else
      text += body[i];
  }
  text += "\r\n";
  return text;
}

ReceivedText receivedGameText(const MessageContent& content) {
  // MaxGameFileBytes >> 20 divides by 1,048,576, rounding down, to give the limit in MiB for the
  // message.
  const std::string tooLarge = "the game in it would be larger than the " +
                               std::to_string(MaxGameFileBytes >> 20) + " MiB a game file may hold";
  // The attachment is tried first; a marker more than three bytes in means the attachment is not
  // taken and the body is tried.
  if (content.hasAttachment && !content.attachment.empty()) {
    std::string_view a = content.attachment;
    const std::size_t start = a.find(GameFileMarker);
    if (start != std::string_view::npos && start < 4) {  // at most a byte-order mark before it
      if (a.size() - start > MaxGameFileBytes) return {{}, tooLarge, true};
      return {std::string(a.substr(start)), {}, true};
    }
  }
  if (auto text = gameTextFromBody(content.body, MaxGameFileBytes)) {
    // Every "%" of the body becomes two bytes: the file may outgrow the message.
    if (text->size() > MaxGameFileBytes) return {{}, tooLarge, false};
    return {std::move(*text), {}, false};
  }
  // With no markers found, a part the transport left out, its reason in skipped, explains the
  // failure better than the missing markers do.
  if (!content.skipped.empty()) return {{}, content.skipped, false};
  return {{}, "the message holds no game file (a marker of the game's text is missing)", false};
}

std::optional<std::string> receivedFileName(std::string_view subject) {
  if (!isGameMailSubject(subject)) return std::nullopt;
  // Starts at the prefix's blank, so the name is found whether or not the sender put the blank
  // there; trimming then removes it.
  std::string_view name = trimmed(subject.substr(GameMailSubjectPrefix.size() - 1));
  // Only the last path component, whichever separator the sender's system uses.
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name = trimmed(name.substr(slash + 1));
  // Rejecting ".." anywhere refuses a name like "a..b" too. Together with the separators taken off
  // above and the refused colon, this keeps the name from leaving the games folder or naming a
  // drive.
  if (name.empty() || name.size() > 200 || name.find("..") != std::string_view::npos)
    return std::nullopt;
  for (char ch : name) {
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7f || ch == ':') return std::nullopt;
  }
  std::string result(name);
  // "race" becomes "race.tmq", while "race.TMQ" is kept as it is.
  if (!endsWithNoCase(result, ".tmq")) result += ".tmq";
  return result;
}

std::string headerSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (ch != '\r' && ch != '\n') out += ch;
  return out;
}

}  // namespace tarmaq
