#include "model/item_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/file_read.h"

namespace tarmaq {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// The first double quote or line end in [p, end), or end. The texts in quotes are most of
// a saved game's bytes: they are looked at eight at a time, a word passed over when none
// of its bytes is one of the three.
const char* findQuoteOrLineEnd(const char* p, const char* end) {
  constexpr std::uint64_t Ones = 0x0101010101010101u;
  constexpr std::uint64_t Highs = 0x8080808080808080u;
  auto holds = [](std::uint64_t word, unsigned char c) {
    const std::uint64_t x = word ^ (Ones * c);  // a byte equal to c is zero here
    return (x - Ones) & ~x & Highs;
  };
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (holds(word, '"') | holds(word, '\r') | holds(word, '\n')) break;
    p += 8;
  }
  while (p < end && *p != '"' && !isLineEnd(*p)) ++p;
  return p;
}

// Length of a valid UTF-8 sequence at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  if ((b & 0xE0) == 0xC0) {
    n = 2;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) ||
      cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Text saved as UTF-16 (after its byte-order mark): to UTF-8. A surrogate without its
// partner and an odd last byte become U+FFFD.
std::string fromUtf16(std::string_view bytes, bool bigEndian) {
  auto unit = [&](std::size_t i) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  constexpr std::uint32_t Replacement = 0xFFFD;
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    std::uint32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = Replacement;
    appendUtf8(out, cp);
  }
  if (i < bytes.size()) appendUtf8(out, Replacement);
  return out;
}

}  // namespace

namespace {

// The text of `bytes`: a view of them when they are the text already (a byte-order mark
// left out), or the text made from them, kept in `made`.
std::string_view decodeInto(std::string_view bytes, std::string& made) {
  // A byte-order mark is no part of the text: an editor that writes one must not turn
  // the first item into something else.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (bytes.substr(0, 2) == "\xFF\xFE") return made = fromUtf16(bytes.substr(2), false);
  if (bytes.substr(0, 2) == "\xFE\xFF") return made = fromUtf16(bytes.substr(2), true);
  // Most files are plain ASCII, which is valid UTF-8 as it stands: eight bytes at a time,
  // none with its high bit set.
  std::size_t ascii = 0;
  for (; ascii + 8 <= bytes.size(); ascii += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + ascii, sizeof word);
    if (word & 0x8080808080808080u) break;
  }
  while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
  if (ascii == bytes.size()) return bytes;
  bool valid = true;
  for (std::size_t i = ascii; i < bytes.size();) {
    std::size_t n = utf8Length(bytes, i);
    if (n == 0) {
      valid = false;
      break;
    }
    i += n;
  }
  if (valid) return bytes;
  std::string& out = made;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

}  // namespace

std::string decodeText(std::string_view bytes) {
  std::string made;
  const std::string_view text = decodeInto(bytes, made);
  if (text.data() != made.data()) made.assign(text);
  return made;
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
  return readRegularFile(path, maxBytes).bytes;
}

bool isNumberText(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

std::optional<double> parseNumber(std::string_view s) {
  if (!isNumberText(s)) return std::nullopt;
  // The common case without a copy: from_chars reads a point whatever the locale.
  {
    const char* first = s.data() + (s.front() == '+' ? 1 : 0);
    const char* last = s.data() + s.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc() && end == last) {
      if (!std::isfinite(value)) return std::nullopt;
      return value;
    }
  }
  // Values beyond a double's range, as strtod gives them (tiny ones become 0).
  // strtod follows the C locale's decimal point, which the program never changes.
  std::string copy(s);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> roundToInteger(double value, std::int64_t lo, std::int64_t hi) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = std::nearbyint(value);  // the default rounding mode: half to even
  if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

ItemReader::ItemReader(std::string text) : owned_(std::move(text)), owns_(true) { text_ = owned_; }

ItemReader ItemReader::over(std::string_view bytes) {
  std::string made;
  const std::string_view text = decodeInto(bytes, made);
  if (text.data() == made.data()) return ItemReader(std::move(made));
  ItemReader reader{std::string()};
  reader.owns_ = false;
  reader.text_ = text;
  return reader;
}

ItemReader::ItemReader(const ItemReader& other)
    : owned_(other.owned_),
      owns_(other.owns_),
      text_(owns_ ? std::string_view(owned_) : other.text_),
      pos_(other.pos_),
      lineCountedTo_(other.lineCountedTo_),
      linesBefore_(other.linesBefore_) {}

ItemReader& ItemReader::operator=(const ItemReader& other) { return *this = ItemReader(other); }

ItemReader::ItemReader(ItemReader&& other) noexcept { *this = std::move(other); }

ItemReader& ItemReader::operator=(ItemReader&& other) noexcept {
  if (this == &other) return *this;
  owns_ = other.owns_;
  owned_ = std::move(other.owned_);
  text_ = owns_ ? std::string_view(owned_) : other.text_;
  pos_ = other.pos_;
  lineCountedTo_ = other.lineCountedTo_;
  linesBefore_ = other.linesBefore_;
  return *this;
}

std::optional<ItemReader> ItemReader::open(const std::filesystem::path& path) {
  auto bytes = readFileBytes(path);
  if (!bytes) return std::nullopt;
  return ItemReader(decodeText(*bytes));
}

bool ItemReader::atEnd() const {
  // Blanks after the last item are not an item: a loop reading "until the end" must
  // stop there too.
  std::size_t i = pos_;
  while (i < text_.size() && isBlank(text_[i])) ++i;
  return i >= text_.size();
}

std::size_t ItemReader::line() const {
  // Counted on from the last answer: loaders ask for every item of a long file.
  if (pos_ < lineCountedTo_) {
    lineCountedTo_ = 0;
    linesBefore_ = 1;
  }
  for (std::size_t i = lineCountedTo_; i < pos_ && i < text_.size(); ++i) {
    if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')))
      ++linesBefore_;
  }
  lineCountedTo_ = std::max(lineCountedTo_, std::min(pos_, text_.size()));
  return linesBefore_;
}

// The scans below walk pointers into the text, which stays put while an item is found:
// a saved game is hundreds of kilobytes of short items, read whenever a game is opened.

// After an item: blanks, then one comma or one line end. A comma that closes a line
// takes the line end with it, so "a,<line end>b" holds two items.
std::size_t ItemReader::skipDelimiter(std::size_t at) const {
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* p = begin + std::min(at, text_.size());
  while (p < end && isBlank(*p)) ++p;
  if (p == end) return static_cast<std::size_t>(p - begin);
  auto skipLineEnd = [&](const char* q) {
    if (q < end && *q == '\r') ++q;
    if (q < end && *q == '\n') ++q;
    return static_cast<std::size_t>(q - begin);
  };
  if (*p == ',') {
    const char* q = p + 1;
    while (q < end && isBlank(*q)) ++q;
    if (q < end && isLineEnd(*q)) return skipLineEnd(q);
    return static_cast<std::size_t>(p + 1 - begin);
  }
  if (isLineEnd(*p)) return skipLineEnd(p);
  return static_cast<std::size_t>(p - begin);  // a number that ended at a blank
}

std::optional<ItemReader::Bounds> ItemReader::bounds(bool endsAtBlank) const {
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* p = begin + std::min(pos_, text_.size());
  while (p < end && isBlank(*p)) ++p;
  if (p == end) return std::nullopt;
  auto at = [begin](const char* q) { return static_cast<std::size_t>(q - begin); };
  Bounds b;
  if (*p == '"') {
    // The closing quote, unless a line end comes first.
    const char* close = findQuoteOrLineEnd(p + 1, end);
    b.first = at(p + 1);
    b.last = at(close);
    b.quoted = true;
    const char* j = close < end && *close == '"' ? close + 1 : close;
    // Anything between the closing quote and the delimiter is not part of the item.
    while (j < end && *j != ',' && !isLineEnd(*j)) ++j;
    b.next = skipDelimiter(at(j));
    return b;
  }
  const char* j = p;
  if (endsAtBlank)
    while (j < end && *j != ',' && !isLineEnd(*j) && !isBlank(*j)) ++j;
  else
    while (j < end && *j != ',' && !isLineEnd(*j)) ++j;
  const char* last = j;
  while (last > p && isBlank(last[-1])) --last;
  b.first = at(p);
  b.last = at(last);
  b.next = skipDelimiter(at(j));
  return b;
}

std::optional<ItemReader::Scan> ItemReader::scan(bool endsAtBlank) const {
  auto b = bounds(endsAtBlank);
  if (!b) return std::nullopt;
  Scan s;
  s.item = text_.substr(b->first, b->last - b->first);
  s.next = b->next;
  s.quoted = b->quoted;
  return s;
}

void ItemReader::skipComments() {
  while (auto s = scan(false)) {
    if (s->quoted || s->item.empty() || s->item[0] != ';') return;
    pos_ = s->next;
  }
}

std::optional<std::string_view> ItemReader::readView() {
  auto b = bounds(false);
  if (!b) return std::nullopt;
  pos_ = b->next;
  return std::string_view(text_).substr(b->first, b->last - b->first);
}

std::optional<std::string_view> ItemReader::peekView() const {
  auto b = bounds(false);
  if (!b) return std::nullopt;
  return std::string_view(text_).substr(b->first, b->last - b->first);
}

std::optional<std::string> ItemReader::readString() {
  auto s = scan(false);
  if (!s) return std::nullopt;
  pos_ = s->next;
  return std::move(s->item);
}

std::optional<std::string> ItemReader::peekString() const {
  auto s = scan(false);
  if (!s) return std::nullopt;
  return std::move(s->item);
}

std::optional<double> ItemReader::readNumber(bool endsAtBlank) {
  auto b = bounds(endsAtBlank);
  if (!b) return std::nullopt;
  auto value = parseNumber(std::string_view(text_).substr(b->first, b->last - b->first));
  if (!value) return std::nullopt;
  pos_ = b->next;
  return value;
}

namespace {

// An item of digits alone, with an optional sign: its value, when it fits a 64-bit
// integer. Anything else (a fraction, an exponent, more digits) is read as a number.
std::optional<std::int64_t> plainInteger(std::string_view item) {
  std::size_t at = 0;
  if (!item.empty() && (item[0] == '+' || item[0] == '-')) at = 1;
  if (at == item.size() || item[at] < '0' || item[at] > '9') return std::nullopt;
  if (item[0] == '+') item.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
  if (error != std::errc() || end != item.data() + item.size()) return std::nullopt;
  return value;
}

}  // namespace

template <typename Int>
std::optional<Int> ItemReader::readInteger(bool endsAtBlank) {
  constexpr std::int64_t lo = std::numeric_limits<Int>::min();
  constexpr std::int64_t hi = std::numeric_limits<Int>::max();
  // Integers are most of what the files hold: read without going through a double,
  // which gives the same value for every integer a double holds exactly. Most are a few
  // digits right before a comma that the next item follows at once ("30,29,0,"): those
  // are taken in one look.
  {
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* const at = begin + std::min(pos_, text_.size());
    const char* const digits = at < end && *at == '-' ? at + 1 : at;
    const char* p = digits;
    std::int64_t value = 0;
    while (p < end && p - digits < 10 && *p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
    if (p > digits && p - digits < 10 && end - p >= 2 && p[0] == ',' && !isBlank(p[1]) &&
        !isLineEnd(p[1])) {
      if (digits != at) value = -value;
      if (value < lo || value > hi) return std::nullopt;
      pos_ = static_cast<std::size_t>(p + 1 - begin);
      return static_cast<Int>(value);
    }
  }
  auto b = bounds(endsAtBlank);
  if (!b) return std::nullopt;
  if (auto v = plainInteger(std::string_view(text_).substr(b->first, b->last - b->first))) {
    if (*v < lo || *v > hi) return std::nullopt;
    pos_ = b->next;
    return static_cast<Int>(*v);
  }
  auto saved = pos_;
  auto v = readNumber(endsAtBlank);
  if (!v) return std::nullopt;
  auto r = roundToInteger(*v, lo, hi);
  if (!r) {
    pos_ = saved;
    return std::nullopt;
  }
  return static_cast<Int>(*r);
}

std::optional<std::int16_t> ItemReader::readInt16(bool endsAtBlank) {
  return readInteger<std::int16_t>(endsAtBlank);
}

std::optional<std::int32_t> ItemReader::readInt32(bool endsAtBlank) {
  return readInteger<std::int32_t>(endsAtBlank);
}

std::optional<float> ItemReader::readSingle(bool endsAtBlank) {
  auto saved = pos_;
  auto v = readNumber(endsAtBlank);
  if (!v) return std::nullopt;
  if (std::fabs(*v) > std::numeric_limits<float>::max()) {
    pos_ = saved;
    return std::nullopt;
  }
  return static_cast<float>(*v);
}

}  // namespace tarmaq
