// The send step: replaces the handheld database named after the chosen PC file by a new
// one-record database that holds the whole file.
#include "send.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "chosen_file_win.h"
#include "database_name.h"
#include "exchange_files_win.h"
#include "hotsync_services.h"
#include "send_messages.h"
#include "session.h"

namespace {

constexpr uint32_t FourCharacterCode(const char (&code)[5]) {
  return static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

constexpr uint32_t kGameCreator = FourCharacterCode("ZHMQ");
constexpr uint32_t kGameRecordType = FourCharacterCode("KFED");
static_assert(kGameRecordType == 0x4B464544);

constexpr uint32_t kBackupAttribute = 0x0008;
constexpr uint16_t kDatabaseVersion = 1;
constexpr int32_t kSendOpenMode = 0x50;
constexpr uint8_t kWrittenRecordAttributes = 0x40;
constexpr uint32_t kWrittenRecordFiller = 0xCCCCCCCC;
constexpr uint32_t kTransferBufferSize = 65535;

// A file that another process keeps open for a moment (a virus scanner, the companion
// program closing it) is given this long to let go; a file that is gone counts as deleted.
constexpr int kSelectionDeleteAttempts = 50;
constexpr DWORD kSelectionDeletePauseMilliseconds = 10;

void LogFormatted(const char* format, const char* argument) {
  char message[512];
  std::snprintf(message, sizeof message, format, argument);
  AddLogLine(message);
}

struct HandleCloser {
  void operator()(HANDLE file) const { CloseHandle(file); }
};
using PcFile = std::unique_ptr<void, HandleCloser>;

void DeleteSelectionFile(const char* path) {
  for (int attempt = 0; attempt < kSelectionDeleteAttempts; ++attempt) {
    if (DeleteFileA(path) || GetLastError() == ERROR_FILE_NOT_FOUND) return;
    Sleep(kSelectionDeletePauseMilliseconds);
  }
}

// Reads exactly size bytes of the file into buffer; false when the file holds fewer or more,
// or a read fails.
bool ReadWholeFile(HANDLE file, unsigned char* buffer, uint32_t size) {
  uint32_t have = 0;
  while (have < size) {
    DWORD got = 0;
    if (!ReadFile(file, buffer + have, size - have, &got, nullptr) || got == 0) return false;
    have += got;
  }
  unsigned char beyond;
  DWORD got = 0;
  return ReadFile(file, &beyond, 1, &got, nullptr) && got == 0;
}

enum class ChosenFileRead {
  kRead,
  kNoSelection,  // the selection file is gone: nothing to send, nothing logged
  kRefused,      // the PC file cannot be sent as the selection file describes it
};

// Reads the chosen PC file, as the selection file names and measures it, whole into the
// transfer buffer. Nothing on the handheld has changed yet, so a refusal leaves it as it
// was. Logs why a file is refused, except for a size that the buffer cannot hold (the
// session refuses those before the step).
ChosenFileRead ReadChosenFile(unsigned char* buffer, uint32_t capacity, uint32_t* size) {
  SelectionFile selection;
  if (ReadSelectionFile(SessionPaths().selection, &selection) != SelectionReadResult::kRead) {
    return ChosenFileRead::kNoSelection;
  }
  if (selection.size < 0 || static_cast<uint32_t>(selection.size) >= capacity) return ChosenFileRead::kRefused;
  const char* pcPath = selection.pathLine;
  HANDLE opened = INVALID_HANDLE_VALUE;
  switch (OpenChosenFile(pcPath, &opened)) {
    case ChosenFileOpen::kNotOrdinary:
      LogFormatted(kPcFileNotOrdinaryMessage, pcPath);
      return ChosenFileRead::kRefused;
    case ChosenFileOpen::kUnreadable:
      LogFormatted(kPcFileUnreadableMessage, pcPath);
      return ChosenFileRead::kRefused;
    case ChosenFileOpen::kOpened:
      break;
  }
  PcFile pcFile(opened);
  *size = static_cast<uint32_t>(selection.size);
  if (!ReadWholeFile(opened, buffer, *size)) {
    LogFormatted(kPcFileChangedMessage, pcPath);
    return ChosenFileRead::kRefused;
  }
  return ChosenFileRead::kRead;
}

// Writes the first size bytes of the buffer as the one record of the open database.
int32_t WriteRecord(uint8_t dbHandle, unsigned char* buffer, uint32_t size) {
  RecordTransfer record;
  std::memset(&record, 0, sizeof record);
  record.dbHandle = dbHandle;
  record.attributes = kWrittenRecordAttributes;
  record.reserved10 = kWrittenRecordFiller;
  record.dataSize = size;
  record.bufferSize = static_cast<uint16_t>(size);
  record.buffer = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(buffer));
  int32_t written = SmWriteRecord(&record);
  if (written != kSmOk) AddLogLine(kWriteRecordFailedMessage);
  return written;
}

}  // namespace

int32_t SendFileToHandheld(char fileName[kPathFieldSize]) {
  char databaseName[kDatabaseNameFieldSize];
  DeriveDatabaseName(fileName, databaseName);
  std::memcpy(fileName, databaseName, std::strlen(databaseName) + 1);

  // The whole file is had before the first change on the handheld: a send that cannot go
  // ahead leaves the database that the handheld holds under this name as it was.
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kTransferBufferSize]);
  if (!buffer) {
    AddLogLine(kSendBufferMissingMessage);
    return 1;
  }
  uint32_t size = 0;
  switch (ReadChosenFile(buffer.get(), kTransferBufferSize, &size)) {
    case ChosenFileRead::kNoSelection:
      return 0;
    case ChosenFileRead::kRefused:
      return 1;
    case ChosenFileRead::kRead:
      break;
  }

  SmDeleteDatabase(fileName, 0);

  NewDatabaseInfo info;
  std::memset(&info, 0, sizeof info);
  info.creator = kGameCreator;
  info.flags = kBackupAttribute;
  info.cardNo = 0;
  std::memcpy(info.name, databaseName, std::strlen(databaseName) + 1);
  info.type = kGameRecordType;
  info.version = kDatabaseVersion;
  info.reserved48 = 0;
  if (SmCreateDatabase(&info) == kSmOk) SmCloseDatabase(info.dbHandle);

  uint8_t dbHandle = 0;
  int32_t opened = SmOpenDatabase(fileName, 0, &dbHandle, kSendOpenMode);
  if (opened != kSmOk) {
    LogFormatted(kDatabaseOpenFailedMessage, fileName);
    return opened;
  }

  if (SmDeleteAllRecords(dbHandle) != kSmOk) {
    AddLogLine(kDeleteAllRecordsFailedMessage);
    SmCloseDatabase(dbHandle);
    return 1;
  }

  int32_t written = WriteRecord(dbHandle, buffer.get(), size);
  SmCloseDatabase(dbHandle);
  if (written != kSmOk) return 1;
  DeleteSelectionFile(SessionPaths().selection);
  return 0;
}
