// The system's own words for why a file operation failed.
#pragma once

#include <string>

// What the system said right after a failed call: errno, and on Windows the last error.
struct SystemError {
  int errnoValue;
  unsigned long nativeCode;
};

// Call at once after the failing call, before anything else can change the codes.
SystemError CaptureSystemError();

// strerror on POSIX; the system's message for the last error on Windows (in the system's
// language and code page), or strerror when the C runtime failed without a system call.
std::string DescribeSystemError(const SystemError& error);
