// Opens the PC file the user chose for reading, but only when it is an ordinary disk file:
// shared by the conduit, which sends it, and the companion program, which measures it.
#pragma once

#include <windows.h>

enum class ChosenFileOpen {
  kOpened,
  kNotOrdinary,  // a device, a folder or another special object: never opened for reading
  kUnreadable,   // missing, locked or denied; GetLastError() tells why
};

// Judges the name first (no device is ever opened), then the attributes, then the type of
// what was opened. On kOpened, *file is a handle for reading that the caller closes.
ChosenFileOpen OpenChosenFile(const char* path, HANDLE* file);
