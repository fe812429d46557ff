// POSIX: one Shift-JIS character to UTF-8 through the C library's iconv.
#include "terminal_text.h"

#include <iconv.h>

bool ShiftJisCharacterToUtf8(const char* bytes, size_t count, std::string* out) {
  static const iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  char input[2] = {bytes[0], count > 1 ? bytes[1] : '\0'};
  char output[8];
  char* in = input;
  char* result = output;
  size_t inLeft = count, outLeft = sizeof output;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  // Only a whole character counts: a lead byte alone is not one.
  if (iconv(converter, &in, &inLeft, &result, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return false;
  out->append(output, static_cast<size_t>(result - output));
  return true;
}
