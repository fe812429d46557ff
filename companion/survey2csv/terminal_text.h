// Shift-JIS text made readable on a UTF-8 terminal.
#pragma once

#include <cstddef>
#include <string>

// Converts Shift-JIS (code page 932) text to UTF-8. Line feeds and tabs pass; every other
// control byte, and every byte that starts no character of code page 932, is written as
// "\xNN", so a file's bytes can neither move the cursor nor change the terminal's state.
std::string TerminalUtf8FromShiftJis(const char* text, size_t length);

// The UTF-8 form of one Shift-JIS character of one or two bytes; false when code page 932
// has no such character. Each platform converts with its own tables.
bool ShiftJisCharacterToUtf8(const char* bytes, size_t count, std::string* out);
