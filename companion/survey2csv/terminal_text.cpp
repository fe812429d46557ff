// Shift-JIS to UTF-8 character by character, with unreadable and control bytes escaped.
#include "terminal_text.h"

#include <cstdint>
#include <cstdio>

namespace {

bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
// Half-width katakana; 0x80, 0xA0 and 0xFD to 0xFF start no character.
bool IsSingleKana(uint8_t b) { return b >= 0xA1 && b <= 0xDF; }
bool IsControl(uint8_t b) { return (b < 0x20 && b != '\n' && b != '\t') || b == 0x7F; }

void AppendEscaped(uint8_t b, std::string* out) {
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
  out->append(escaped, 4);
}

}  // namespace

std::string TerminalUtf8FromShiftJis(const char* text, size_t length) {
  std::string out;
  out.reserve(length + length / 2);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  size_t i = 0;
  while (i < length) {
    const uint8_t b = bytes[i];
    if (b < 0x80) {
      if (IsControl(b)) {
        AppendEscaped(b, &out);
      } else {
        out += static_cast<char>(b);
      }
      ++i;
      continue;
    }
    const bool pair = IsLeadByte(b) && i + 1 < length && IsTrailByte(bytes[i + 1]);
    const size_t count = pair ? 2 : 1;
    if ((pair || IsSingleKana(b)) && ShiftJisCharacterToUtf8(text + i, count, &out)) {
      i += count;
    } else {
      // Only the first byte is escaped: the second may start a character of its own.
      AppendEscaped(b, &out);
      ++i;
    }
  }
  return out;
}
