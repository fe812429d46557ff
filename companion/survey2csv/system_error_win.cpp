// Windows: the reason is the last error of the system call under the C runtime.
#include "system_error.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

SystemError CaptureSystemError() { return SystemError{errno, GetLastError()}; }

std::string DescribeSystemError(const SystemError& error) {
  if (error.nativeCode != ERROR_SUCCESS) {
    char message[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  error.nativeCode, 0, message, sizeof message, nullptr);
    // The message ends with a line break, which the caller's line already has.
    while (length > 0 && (message[length - 1] == '\n' || message[length - 1] == '\r' || message[length - 1] == ' ')) {
      --length;
    }
    if (length > 0) return std::string(message, length);
    return "system error " + std::to_string(error.nativeCode);
  }
  return std::strerror(error.errnoValue);
}
