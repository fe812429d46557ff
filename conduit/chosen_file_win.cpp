// Opening a chosen PC file only when it is an ordinary disk file.
#include "chosen_file_win.h"

#include "chosen_file_name.h"

ChosenFileOpen OpenChosenFile(const char* path, HANDLE* file) {
  *file = INVALID_HANDLE_VALUE;
  if (!CanNameOrdinaryFile(path)) return ChosenFileOpen::kNotOrdinary;
  DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return ChosenFileOpen::kUnreadable;
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return ChosenFileOpen::kNotOrdinary;
  // Readers may share it; a program that is writing it keeps it from us.
  HANDLE opened = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return ChosenFileOpen::kUnreadable;
  // A second guard for what the name and attributes did not show (a pipe, a console).
  if (GetFileType(opened) != FILE_TYPE_DISK) {
    CloseHandle(opened);
    return ChosenFileOpen::kNotOrdinary;
  }
  *file = opened;
  return ChosenFileOpen::kOpened;
}
