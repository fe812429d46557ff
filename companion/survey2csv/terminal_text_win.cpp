// Windows: one Shift-JIS character to UTF-8 through the system's code page 932.
#include "terminal_text.h"

#include <windows.h>

bool ShiftJisCharacterToUtf8(const char* bytes, size_t count, std::string* out) {
  wchar_t wide[2];
  const int units = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(count), wide, 2);
  if (units <= 0) return false;
  char utf8[8];
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, units, utf8, sizeof utf8, nullptr, nullptr);
  if (length <= 0) return false;
  out->append(utf8, static_cast<size_t>(length));
  return true;
}
