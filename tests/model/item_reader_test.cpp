#include "model/item_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace tarmaq {
namespace {

std::vector<std::string> strings(const std::string& text) {
  ItemReader r(text);
  std::vector<std::string> out;
  while (auto s = r.readString()) out.push_back(*s);
  return out;
}

TEST(ItemReader, ItemsEndAtCommasAndLineEndsAndLoseTheirBlanks) {
  EXPECT_EQ(strings("  a , b,c\n d \r\ne"), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(strings("\"x, y\" , \"  padded  \"\n\"open"),
            (std::vector<std::string>{"x, y", "  padded  ", "open"}));
  // A comma that closes a line does not make an empty item; two commas do.
  EXPECT_EQ(strings("a,\nb,,c"), (std::vector<std::string>{"a", "b", "", "c"}));
  // A blank line in the middle is an empty item; the end of the file is not.
  EXPECT_EQ(strings("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(strings("").empty());
}

TEST(ItemReader, TrailingBlanksAreTheEnd) {
  ItemReader r("a,   \t ");
  EXPECT_EQ(r.readString(), "a");
  EXPECT_TRUE(r.atEnd());
  EXPECT_FALSE(r.readString());
}

TEST(ItemReader, CommentsOnlyAtTheStart) {
  ItemReader r("; one, two\n;three\ntitle\n;data");
  r.skipComments();
  // "; one, two": the comment runs to the comma, so " two" is the first data item.
  EXPECT_EQ(r.readString(), "two");
  EXPECT_EQ(r.readString(), ";three");
  ItemReader s(";c\ntitle\n;data");
  s.skipComments();
  EXPECT_EQ(s.readString(), "title");
  // After the title a ";" item is data: loaders skip comments only at the start.
  EXPECT_EQ(s.readString(), ";data");
}

TEST(ItemReader, NumbersAreStrictAndFailuresKeepThePosition) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"12", 12},
               {"-3.5", -3.5},
               {"+4", 4},
               {"1e3", 1000},
               {"2.5E-1", 0.25},
               {".5", 0.5},
               {"5.", 5},
               {"abc", std::nullopt},
               {"1,5", 1},
               {"12x", std::nullopt},
               {"", std::nullopt},
               {"1e", std::nullopt},
               {"1e400", std::nullopt},
               {"-", std::nullopt}};
  for (const auto& c : cases) {
    ItemReader r(c.text);
    EXPECT_EQ(r.readNumber(), c.value) << c.text;
  }
  ItemReader r("word,7");
  EXPECT_FALSE(r.readNumber());
  EXPECT_EQ(r.readString(), "word");
  EXPECT_EQ(r.readNumber(), 7);
}

TEST(ItemReader, NumbersMayEndAtABlank) {
  ItemReader r("1 2  ,3\n4 five");
  EXPECT_EQ(r.readNumber(true), 1);
  EXPECT_EQ(r.readNumber(true), 2);
  EXPECT_EQ(r.readNumber(true), 3);
  EXPECT_EQ(r.readNumber(true), 4);
  EXPECT_EQ(r.readString(), "five");
  ItemReader whole("1 2");
  EXPECT_FALSE(whole.readNumber(false));
}

TEST(ItemReader, IntegersRoundHalfToEvenAndRespectTheirRange) {
  ItemReader r("2.5,3.5,-2.5,32767,32768,-32768,-32769,1.6");
  EXPECT_EQ(r.readInt16(), 2);
  EXPECT_EQ(r.readInt16(), 4);
  EXPECT_EQ(r.readInt16(), -2);
  EXPECT_EQ(r.readInt16(), 32767);
  EXPECT_FALSE(r.readInt16());
  EXPECT_EQ(r.readInt32(), 32768);  // the failed read left it in place
  EXPECT_EQ(r.readInt16(), -32768);
  EXPECT_FALSE(r.readInt16());
  EXPECT_EQ(r.readInt32(), -32769);
  EXPECT_EQ(r.readInt16(), 2);
  ItemReader big("3e38,4e38");
  EXPECT_TRUE(big.readSingle());
  EXPECT_FALSE(big.readSingle());
}

TEST(ItemReader, IntegersReadAsTheirNumberRoundedAndNeverWrapped) {
  // Whatever an item holds, a 16- or 32-bit read gives what reading it as a number and
  // rounding it into the range gives, and a refused item stays to be read.
  const char* const items[] = {"12",
                               "-12",
                               "+12",
                               "007",
                               "-0",
                               "+0",
                               "32767",
                               "32768",
                               "-32768",
                               "-32769",
                               "2147483647",
                               "2147483648",
                               "-2147483648",
                               "-2147483649",
                               "9223372036854775807",
                               "9223372036854775808",
                               "-9223372036854775809",
                               "99999999999999999999",
                               "4294967308",
                               "2.5",
                               "-3.5",
                               "1e2",
                               "12.",
                               "",
                               "-",
                               "+",
                               "+-1",
                               "--1",
                               "12a",
                               "1 2",
                               "0x10",
                               "\"42\"",
                               "\"-7\" ",
                               "  9  "};
  // After each, the delimiters a file may hold: the common "12,next" is read at once.
  for (const char* item : items)
    for (const char* delimiter : {",next", ", next", ",\r\nnext", ",\nnext", " ,next"}) {
      const std::string text = std::string(item) + delimiter;
      const std::optional<std::string> alone = ItemReader(text).peekString();
      const auto number = parseNumber(alone.value_or(""));
      const auto in16 = number ? roundToInteger(*number, std::numeric_limits<std::int16_t>::min(),
                                                std::numeric_limits<std::int16_t>::max())
                               : std::nullopt;
      const auto in32 = number ? roundToInteger(*number, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max())
                               : std::nullopt;
      ItemReader a(text);
      const auto read16 = a.readInt16();
      EXPECT_EQ(read16 ? std::optional<std::int64_t>(*read16) : std::nullopt, in16) << item;
      if (!read16) {
        EXPECT_EQ(a.readString(), alone) << item;
      }
      EXPECT_EQ(a.readString(), "next") << item;
      ItemReader b(text);
      const auto read32 = b.readInt32();
      EXPECT_EQ(read32 ? std::optional<std::int64_t>(*read32) : std::nullopt, in32) << item;
      if (!read32) b.readString();
      EXPECT_EQ(b.readString(), "next") << item;
    }
  ItemReader blanks("12 34,x");
  EXPECT_EQ(blanks.readInt16(true), 12);
  EXPECT_EQ(blanks.readInt32(true), 34);
  EXPECT_EQ(blanks.readString(), "x");
}

TEST(ItemReader, ViewsAreTheItemsWithoutACopy) {
  ItemReader r("  one , \"two, three\" ,4\r\nfive");
  EXPECT_EQ(r.peekView(), "one");
  EXPECT_EQ(r.readView(), "one");
  EXPECT_EQ(r.readView(), "two, three");
  EXPECT_EQ(r.readInt16(), 4);
  EXPECT_EQ(r.peekView(), r.peekString());
  EXPECT_EQ(r.readView(), "five");
  EXPECT_FALSE(r.readView());
  EXPECT_FALSE(r.peekView());
}

TEST(ItemReader, ReadsBytesWhereTheyAreOrKeepsTheTextItMadeOfThem) {
  const std::string ascii = "one,\"two\"\r\n3";
  ItemReader plain = ItemReader::over(ascii);
  EXPECT_EQ(plain.text().data(), ascii.data());  // no copy
  const std::string marked = "\xEF\xBB\xBFone";
  EXPECT_EQ(ItemReader::over(marked).text().data(), marked.data() + 3);

  // A Latin-1 text is made into UTF-8 and kept by the reader: its copies and moves keep
  // their own, also when the one they came from and the bytes are gone.
  std::optional<ItemReader> copy;
  {
    const std::string latin1 = "caf\xE9,2,3";
    ItemReader made = ItemReader::over(latin1);
    EXPECT_EQ(made.readString(), "caf\xC3\xA9");
    copy = made;
  }
  EXPECT_EQ(copy->readInt16(), 2);
  ItemReader moved = std::move(*copy);
  copy.reset();
  EXPECT_EQ(moved.readInt16(), 3);
  EXPECT_EQ(moved.text(), "caf\xC3\xA9,2,3");
}

TEST(ItemReader, LineNumbersForMessages) {
  ItemReader r("a\nb\r\nc\rd");
  EXPECT_EQ(r.line(), 1u);
  r.readString();
  EXPECT_EQ(r.line(), 2u);
  r.readString();
  EXPECT_EQ(r.line(), 3u);
  r.readString();
  EXPECT_EQ(r.line(), 4u);
}

TEST(DecodeText, KeepsUtf8AndReadsOtherBytesAsLatin1) {
  EXPECT_EQ(decodeText("Jos\xc3\xa9"), "Jos\xc3\xa9");
  EXPECT_EQ(decodeText("Jos\xe9"), "Jos\xc3\xa9");
  EXPECT_EQ(decodeText("\xff"), "\xc3\xbf");
  EXPECT_EQ(decodeText("\xed\xa0\x80"), "\xc3\xad\xc2\xa0\xc2\x80");  // a surrogate is not UTF-8
}

TEST(DecodeText, ABytePastAsciiIsFoundWhereverItStands) {
  // Plain ASCII is taken eight bytes at a time: one other byte before, inside or after
  // such a run, or in the tail shorter than eight, still decides how the text is read.
  for (std::size_t size = 0; size <= 20; ++size) {
    for (std::size_t at = 0; at <= size; ++at) {
      const std::string before(at, 'a');
      const std::string after(size - at, 'b');
      EXPECT_EQ(decodeText(before + after), before + after) << size;
      EXPECT_EQ(decodeText(before + "\xe9" + after), before + "\xc3\xa9" + after) << size << at;
      EXPECT_EQ(decodeText(before + "\xc3\xa9" + after), before + "\xc3\xa9" + after) << size << at;
      EXPECT_EQ(decodeText(before + "\x80" + after), before + "\xc2\x80" + after) << size << at;
    }
  }
  EXPECT_EQ(decodeText("\xEF\xBB\xBF"
                       "abcdefghij"),
            "abcdefghij");
}

}  // namespace
}  // namespace tarmaq
