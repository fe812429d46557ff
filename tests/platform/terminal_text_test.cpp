// What `hotsync list` prints for a name: printable Shift-JIS as it is, everything else as \xNN.
#include <gtest/gtest.h>

#include <string>

#include "terminal_text.h"

namespace {

TEST(TerminalText, PrintableShiftJisStaysAndEveryOtherByteIsEscaped) {
  const struct {
    const char* guards;
    std::string name;
    std::string printed;
  } cases[] = {
      {"plain ASCII", "Game 01.kif", "Game 01.kif"},
      {"double-byte characters, one ending in the byte of a backslash", "\x8A\xFB\x95\x5C", "\x8A\xFB\x95\x5C"},
      {"half-width katakana", "\xB6\xC5", "\xB6\xC5"},
      {"a colour escape sequence", "\x1B[31mred", "\\x1B[31mred"},
      {"a cursor-moving and a clearing sequence", "a\x1B[2J\x1B[H", "a\\x1B[2J\\x1B[H"},
      {"line ends, tab, bell, backspace and delete", "a\r\n\t\x07\x08\x7F", "a\\x0D\\x0A\\x09\\x07\\x08\\x7F"},
      {"a zero byte inside the name", std::string("a\0b", 3), "a\\x00b"},
      {"the backslash itself, so the escapes read back to one name", "a\\x41", "a\\x5Cx41"},
      {"bytes that begin no Shift-JIS character", "\x80\xA0\xFD\xFE\xFF", "\\x80\\xA0\\xFD\\xFE\\xFF"},
      {"a lead byte at the end", "ab\x82", "ab\\x82"},
      {"a lead byte before a control byte", "\x82\x1B[0m", "\\x82\\x1B[0m"},
      {"a lead byte before a byte that cannot follow it", "\x82\x7F", "\\x82\\x7F"},
      {"a lead byte before a space", "\x82 x", "\\x82 x"},
      {"the C1 control introducer of UTF-8 terminals", "\xC2\x9B", "\xC2\\x9B"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapedShiftJis(c.name), c.printed) << c.guards;
  }
}

}  // namespace
