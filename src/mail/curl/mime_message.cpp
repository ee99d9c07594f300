/*
 * Game mails are built and taken apart with GMime. composeMessage makes a quoted-printable text
 * part, adds a base64 attachment when a file name is given, and writes the whole with CR LF line
 * ends. readHeaders and readContent both parse through parse(). readContent first counts boundary
 * declarations to refuse messages with too many parts, then ContentFinder walks the part tree
 * depth first, keeping the first part that starts with the game marker as the file and the first
 * plain text part holding it as the body. Ref owns one GMime reference and drops it when it goes
 * out of scope; initMime may be called from every entry point.
 */
#include "mail/curl/mime_message.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "mail/game_mail.h"

namespace tarmaq::curlmail {

namespace {

// GMime's objects are reference counted: each is let go when its holder goes.
template <typename T>
class Ref {
 public:
  // Ref adopts a reference it is given and adds none of its own, so it must be handed one that the
  // caller owns.
  explicit Ref(T* object = nullptr) : object_(object) {}
  ~Ref() {
    if (object_) g_object_unref(object_);
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_;
};

// A mail program nests a forwarded message in a multipart or two; nothing a game mail
// needs lies deeper than this.
constexpr int MaxDepth = 16;
// Every multipart declares its own boundary. GMime reads each line against every open
// boundary, so a message with tens of thousands of them would take minutes.
constexpr std::size_t MaxBoundaries = 100;

std::size_t boundaryCount(std::string_view message) {
  // Counts "boundary=" in any letter case, anywhere in the message: "Boundary=" counts, and
  // "boundary =" does not.
  static constexpr std::string_view word = "boundary=";
  auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  std::size_t count = 0;
  // The bound keeps at + i inside the message for every i below the word's length.
  for (std::size_t at = 0; at + word.size() <= message.size(); ++at) {
    if (lower(message[at]) != 'b') continue;
    std::size_t i = 1;
    while (i < word.size() && lower(message[at + i]) == word[i]) ++i;
    if (i == word.size()) ++count;
  }
  return count;
}

Ref<GMimeMessage> parse(std::string_view message) {
  Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(message.data(), message.size()));
  Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  // Null when GMime cannot build a message; callers test it through Ref's bool.
  return Ref<GMimeMessage>(g_mime_parser_construct_message(parser.get(), nullptr));
}

// The first non-empty mailbox address, looking inside groups in order; empty when there is none.
std::string firstAddress(InternetAddressList* list) {
  if (!list) return {};
  for (int i = 0; i < internet_address_list_length(list); ++i) {
    InternetAddress* a = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_MAILBOX(a)) {
      const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a));
      if (addr && *addr) return addr;
    } else if (INTERNET_ADDRESS_IS_GROUP(a)) {
      std::string inner =
          firstAddress(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(a)));
      if (!inner.empty()) return inner;
    }
  }
  return {};
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<long>(suffix.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

bool holdsGameFile(std::string_view data) {
  const std::size_t at = data.find(GameFileMarker);
  // The marker must begin within the first four bytes: offset 3, after a UTF-8 byte-order mark, is
  // accepted, and offset 10 is not.
  return at != std::string_view::npos && at < 4;  // at most a byte-order mark before it
}

// Walks the parts of a message, forwarded messages included, for the game's text and
// its attached file.
class ContentFinder {
 public:
  ContentFinder(MessageContent& content, std::size_t limit) : content_(content), limit_(limit) {}

  // The root part is depth 0 and each multipart or forwarded message adds one; a part deeper than
  // 16 is not read and is only flagged. The walk stops once both text and file are found.
  void visit(GMimeObject* object, int depth) {
    if (!object || done()) return;
    if (depth > MaxDepth) {
      tooDeep_ = true;
      return;
    }
    if (GMIME_IS_MESSAGE_PART(object)) {
      GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
      if (inner) visit(g_mime_message_get_mime_part(inner), depth + 1);
    } else if (GMIME_IS_MULTIPART(object)) {
      GMimeMultipart* multi = GMIME_MULTIPART(object);
      for (int i = 0; i < g_mime_multipart_get_count(multi); ++i)
        visit(g_mime_multipart_get_part(multi, i), depth + 1);
    } else if (GMIME_IS_PART(object)) {
      leaf(GMIME_PART(object));
    }
  }

  void finish() {
    // When no plain text part holds the marker, the first plain text part seen becomes the body.
    if (!foundText_ && !firstText_.empty()) content_.body = std::move(firstText_);
    // Depth is blamed only when nothing the game needs was found.
    if (tooDeep_ && !foundText_ && !foundFile_)
      content_.skipped = "the message is nested too deeply to be read";
  }

 private:
  bool done() const { return foundText_ && foundFile_; }

  void leaf(GMimePart* part) {
    GMimeContentType* type = g_mime_object_get_content_type(GMIME_OBJECT(part));
    const char* fileName = g_mime_part_get_filename(part);
    const bool gameName = fileName && endsWithNoCase(fileName, ".tmq");
    const bool text = type && g_mime_content_type_is_type(type, "text", "*");
    const bool plainText = type && g_mime_content_type_is_type(type, "text", "plain");
    const bool octets = type && g_mime_content_type_is_type(type, "application", "octet-stream");
    // Only parts with a .tmq name, any text type, or application/octet-stream are read.
    if (!gameName && !text && !octets) return;  // pictures, signatures, ...
    // The name is recorded before the contents are checked, so a .tmq part that is too large or
    // has no marker still sets hasAttachment and its name.
    if (gameName && !content_.hasAttachment) {
      content_.hasAttachment = true;
      content_.attachmentName = fileName;
    }
    std::string data;
    if (!decode(part, data)) {
      content_.skipped = std::string(gameName ? "the attached file" : "a part of the message") +
                         " is larger than the " + std::to_string(limit_ >> 20) +
                         " MiB a game file may hold";
      return;
    }
    // Any part read here whose decoded data starts with the marker becomes the file, whatever its
    // type or name; the first such part wins, and its name may be empty.
    if (!foundFile_ && holdsGameFile(data)) {
      foundFile_ = true;
      content_.hasAttachment = true;
      content_.attachmentName = fileName ? fileName : "";
      content_.attachment = std::move(data);
      return;
    }
    // Only text/plain can become the body; other text types are read only for the file check.
    if (!plainText || foundText_) return;
    if (data.find(GameFileMarker) != std::string::npos) {
      foundText_ = true;
      content_.body = std::move(data);
    } else if (firstText_.empty()) {
      firstText_ = std::move(data);
    }
  }

  // The part's contents without their transfer encoding; false when too large.
  bool decode(GMimePart* part, std::string& out) {
    GMimeDataWrapper* wrapper = g_mime_part_get_content(part);
    // A part with no content gives an empty string and counts as success.
    if (!wrapper) return true;
    // Decoding never makes a part larger than it was sent.
    const gint64 sent = g_mime_stream_length(g_mime_data_wrapper_get_stream(wrapper));
    // Refused before decoding when three quarters of the sent length is over the limit plus 4096:
    // with a 1 MiB limit, 1,500,000 bytes sent gives 1,125,000, which is over 1,052,672. An
    // unknown length skips this test, and the decoded size is checked exactly below.
    if (sent > 0 && static_cast<std::size_t>(sent) / 4 * 3 > limit_ + 4096) return false;
    Ref<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(wrapper, stream.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    if (bytes->len > limit_) return false;
    out.assign(reinterpret_cast<const char*>(bytes->data), bytes->len);
    return true;
  }

  MessageContent& content_;
  std::size_t limit_;
  std::string firstText_;
  bool foundText_ = false;
  bool foundFile_ = false;
  bool tooDeep_ = false;
};

}  // namespace

void initMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

std::string composeMessage(const GameMailMessage& mail) {
  initMime();
  Ref<GMimeMessage> m(g_mime_message_new(TRUE));
  g_mime_message_add_mailbox(m.get(), GMIME_ADDRESS_TYPE_FROM, headerSafe(mail.fromName).c_str(),
                             headerSafe(mail.fromAddress).c_str());
  g_mime_message_add_mailbox(m.get(), GMIME_ADDRESS_TYPE_TO, headerSafe(mail.toName).c_str(),
                             headerSafe(mail.toAddress).c_str());
  g_mime_message_set_subject(m.get(), headerSafe(mail.subject).c_str(), "utf-8");
  // The Date header is taken in the local time zone.
  GDateTime* now = g_date_time_new_now_local();
  g_mime_message_set_date(m.get(), now);
  g_date_time_unref(now);
  // With no domain given, the Message-ID is made on a fixed fallback domain.
  char* id = g_mime_utils_generate_message_id(
      mail.messageIdDomain.empty() ? "tarmaq.invalid" : mail.messageIdDomain.c_str());
  g_mime_message_set_message_id(m.get(), id);
  g_free(id);

  // The text may be one line of megabytes: quoted-printable wraps it for the servers
  // and gives it back byte for byte.
  Ref<GMimeTextPart> text(g_mime_text_part_new_with_subtype("plain"));
  g_mime_text_part_set_text(text.get(), mail.body.c_str());
  g_mime_part_set_content_encoding(GMIME_PART(text.get()), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
  // With no file name there is only the text part, and `attachment` is not sent even if it holds
  // data.
  if (mail.attachmentName.empty()) {
    g_mime_message_set_mime_part(m.get(), GMIME_OBJECT(text.get()));
  } else {
    Ref<GMimePart> file(g_mime_part_new_with_type("application", "octet-stream"));
    Ref<GMimeStream> data(
        g_mime_stream_mem_new_with_buffer(mail.attachment.data(), mail.attachment.size()));
    Ref<GMimeDataWrapper> wrapper(
        g_mime_data_wrapper_new_with_stream(data.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(file.get(), wrapper.get());
    g_mime_part_set_content_encoding(file.get(), GMIME_CONTENT_ENCODING_BASE64);
    Ref<GMimeContentDisposition> disposition(g_mime_content_disposition_new());
    g_mime_content_disposition_set_disposition(disposition.get(), GMIME_DISPOSITION_ATTACHMENT);
    g_mime_object_set_content_disposition(GMIME_OBJECT(file.get()), disposition.get());
    g_mime_part_set_filename(file.get(), headerSafe(mail.attachmentName).c_str());
    Ref<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
    g_mime_multipart_add(mixed.get(), GMIME_OBJECT(text.get()));
    g_mime_multipart_add(mixed.get(), GMIME_OBJECT(file.get()));
    g_mime_message_set_mime_part(m.get(), GMIME_OBJECT(mixed.get()));
  }

  GMimeFormatOptions* options = g_mime_format_options_new();
  // DOS newlines give the CR LF line ends that SMTP needs.
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  Ref<GMimeStream> out(g_mime_stream_mem_new());
  g_mime_object_write_to_stream(GMIME_OBJECT(m.get()), options, out.get());
  g_mime_format_options_free(options);
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

MessageHeaders readHeaders(std::string_view message) {
  initMime();
  MessageHeaders headers;
  // A header block alone is a message without a body.
  std::string whole(message);
  // A header block with no blank line after it gets one, so "Subject: x\r\n" becomes "Subject:
  // x\r\n\r\n" and GMime reads it as headers with an empty body.
  if (whole.find("\r\n\r\n") == std::string::npos && whole.find("\n\n") == std::string::npos)
    whole += "\r\n";
  Ref<GMimeMessage> m = parse(whole);
  if (!m) return headers;
  if (const char* subject = g_mime_message_get_subject(m.get()))
    for (const char* c = subject; *c; ++c)
      if (*c != '\r' && *c != '\n') headers.subject += *c;
  headers.from = firstAddress(g_mime_message_get_from(m.get()));
  return headers;
}

MessageContent readContent(std::string_view message, std::size_t partLimit) {
  initMime();
  MessageContent content;
  // Counted before parsing, so a message with more than 100 boundary declarations never reaches
  // GMime's parser.
  if (boundaryCount(message) > MaxBoundaries) {
    content.skipped = "the message holds more parts than a game mail ever has";
    return content;
  }
  Ref<GMimeMessage> m = parse(message);
  if (!m) {
    content.skipped = "the message cannot be read";
    return content;
  }
  ContentFinder finder(content, partLimit);
  finder.visit(g_mime_message_get_mime_part(m.get()), 0);
  finder.finish();
  return content;
}

}  // namespace tarmaq::curlmail
