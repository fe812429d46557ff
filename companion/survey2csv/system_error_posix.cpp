// POSIX: errno is the whole reason.
#include "system_error.h"

#include <cerrno>
#include <cstring>

SystemError CaptureSystemError() { return SystemError{errno, 0}; }

std::string DescribeSystemError(const SystemError& error) { return std::strerror(error.errnoValue); }
