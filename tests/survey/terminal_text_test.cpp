// survey2csv's conversion for a terminal: Shift-JIS to UTF-8 with the platform's own tables,
// and every byte that could act on a terminal or is no text shown as \xNN.
#include "terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
  const char* guards;
  std::string shiftJis;
  std::string utf8;
};

// Narrow literals here are Shift-JIS (the build's execution character set); u8 ones UTF-8.
const TextCase kCases[] = {
    {"ASCII, commas, tabs and line feeds pass", "a,b\t1\n", "a,b\t1\n"},
    {"kanji and kana of two bytes", "庭園,クロマツ\n", u8"庭園,クロマツ\n"},
    {"half-width katakana of one byte", "\xB1\xDD", u8"ｱﾝ"},
    {"a backslash and a tilde stay ASCII", "C:\\x~", "C:\\x~"},
    {"an escape sequence cannot reach the terminal", "\x1B[2J\x1B]0;t\x07", "\\x1B[2J\\x1B]0;t\\x07"},
    {"CR, NUL and DEL are shown", std::string("a\rb\0c\x7F", 6), "a\\x0Db\\x00c\\x7F"},
    {"a lead byte at the end of the text", "A\x82", "A\\x82"},
    {"a lead byte before a byte that ends no pair keeps that byte", "\x82\n\x82\x41", "\\x82\n\\x82A"},
    {"single bytes that start no character", "\x80\xA0\xFD\xFE\xFF", "\\x80\\xA0\\xFD\\xFE\\xFF"},
    {"a pair code page 932 leaves unassigned shows its lead byte", "\x85\x40" "z", "\\x85@z"},
    {"a character after a shown byte is read whole", "\xFF\x8A\xBF", "\\xFF" u8"漢"},
};

TEST(TerminalText, ConvertsShiftJisAndShowsEveryOtherByte) {
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(c.guards);
    EXPECT_EQ(TerminalUtf8FromShiftJis(c.shiftJis.data(), c.shiftJis.size()), c.utf8);
  }
}

TEST(TerminalText, EveryLeadAndTrailPairGivesTextOrShownBytes) {
  // Whatever a file holds, the output is valid UTF-8 without control characters.
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string out = TerminalUtf8FromShiftJis(pair, 2);
      for (unsigned char b : out) ASSERT_TRUE(b >= 0x20 && b != 0x7F) << std::hex << lead << " " << trail;
    }
  }
}

}  // namespace
