// Names from the handheld folder made safe to print: text that cannot move the cursor,
// change colours or hide in an invalid character. Portable: no Windows calls.
#pragma once

#include <string>

// Shift-JIS text with every byte that is not part of a printable character written as
// \xNN: control bytes (0x00-0x1F, 0x7F, so every escape sequence), bytes that begin no
// Shift-JIS character (0x80, 0xA0, 0xFD-0xFF), a lead byte without a valid second byte, and
// the backslash itself, so that what is printed reads back to one name only.
std::string EscapedShiftJis(const std::string& text);
