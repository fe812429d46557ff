// The name rules that keep the conduit and the companion program from opening a device.
#include "chosen_file_name.h"

#include <cstddef>
#include <cstring>

#include "shift_jis.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(const char* text, size_t length, const char* upperName) {
  if (std::strlen(upperName) != length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (Upper(text[i]) != upperName[i]) return false;
  }
  return true;
}

bool IsDeviceStem(const char* stem, size_t length) {
  static const char* const kNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* name : kNames) {
    if (EqualsIgnoringCase(stem, length, name)) return true;
  }
  // COM and LPT followed by one digit.
  return length == 4 && stem[3] >= '0' && stem[3] <= '9' &&
         (EqualsIgnoringCase(stem, 3, "COM") || EqualsIgnoringCase(stem, 3, "LPT"));
}

// "\\.\", with either separator ("\\?\" and "\??\" are refused by their question mark).
bool IsDeviceNamespace(const char* path) {
  return IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] == '.' && IsSeparator(path[3]);
}

}  // namespace

bool CanNameOrdinaryFile(const char* path) {
  if (path[0] == '\0' || IsDeviceNamespace(path)) return false;
  // Where the last component starts; the second byte of a double-byte character such as 表
  // (95 5C) is no separator. Neither a colon, a slash nor a question mark can be such a second
  // byte. A question mark is never part of a file name, and it opens the object namespaces
  // "\\?\" and "\??\" (where "\??\PhysicalDrive0" names a disk).
  const char* component = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (IsShiftJisLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') {
      ++p;
    } else if (*p == '?') {
      return false;
    } else if (IsSeparator(*p)) {
      component = p + 1;
    } else if (*p == ':') {
      if (p != path + 1) return false;
      component = p + 1;
    }
  }
  if (*component == '\0') return false;
  size_t stemLength = std::strcspn(component, ".");
  while (stemLength > 0 && component[stemLength - 1] == ' ') --stemLength;
  return !IsDeviceStem(component, stemLength);
}
