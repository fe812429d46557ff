// Escaping names for the terminal.
#include "terminal_text.h"

#include <cstdio>

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
bool IsPrintableSingle(unsigned char c) { return (c >= 0x20 && c <= 0x7E && c != '\\') || (c >= 0xA1 && c <= 0xDF); }

void AppendEscape(std::string* out, unsigned char c) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", c);
  *out += escape;
}

}  // namespace

std::string EscapedShiftJis(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(c) && i + 1 < text.size() && IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
      out += text.substr(i, 2);
      ++i;
    } else if (IsPrintableSingle(c)) {
      out += static_cast<char>(c);
    } else {
      AppendEscape(&out, c);
    }
  }
  return out;
}
