// Each operation: the fault plan first (an injected failure changes nothing), then the
// shared checks and the backend's work, then one trace line.
#include "sync_manager_core.h"

#include <cstring>

#include "environment.h"
#include "folder_files.h"
#include "stand_in_faults.h"

namespace {

// A name argument: zero-terminated, 1 to 31 bytes.
bool ValidName(const char* name) {
  if (name == nullptr) return false;
  size_t length = strnlen(name, kPalmNameSize);
  return length > 0 && length < kPalmNameSize;
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

std::string Quoted(const char* name) {
  if (name == nullptr) return "null";
  return TraceQuote(std::string(name, strnlen(name, 64)).c_str());
}

void Trace(const char* operation, const std::string& arguments, int32_t result, const std::string& out = "") {
  std::string line = std::string(operation) + (arguments.empty() ? "" : " " + arguments) + " -> " + TraceCode(result);
  if (result == 0 && !out.empty()) line += " " + out;
  TraceCall(line);
}

}  // namespace

int32_t SyncManagerCore::RegisterConduit(uint32_t* handle) {
  int32_t result = InjectedFault("register-conduit");
  if (result == 0) result = Register(handle);
  Trace("register-conduit", m_backend && result == 0 ? m_backend->TraceText() : "", result,
        result == 0 ? "handle=" + std::to_string(*handle) : "");
  return result;
}

int32_t SyncManagerCore::UnregisterConduit(uint32_t handle) {
  int32_t result = InjectedFault("unregister-conduit");
  if (result == 0) result = Unregister(handle);
  Trace("unregister-conduit", "handle=" + std::to_string(handle), result);
  return result;
}

int32_t SyncManagerCore::OpenDatabase(const char* name, int32_t cardNo, uint8_t* dbHandle, int32_t mode) {
  int32_t result = InjectedFault("open-database");
  if (result == 0) result = Open(name, cardNo, dbHandle, mode);
  Trace("open-database", "name=" + Quoted(name) + " card=" + std::to_string(cardNo) + " mode=" + Hex(mode), result,
        result == 0 ? "handle=" + std::to_string(*dbHandle) : "");
  return result;
}

int32_t SyncManagerCore::CreateDatabase(NewDatabaseInfo* info) {
  int32_t result = InjectedFault("create-database");
  if (result == 0) result = Create(info);
  std::string arguments = "null";
  if (info != nullptr) {
    char name[kPalmNameSize + 1] = {};
    std::memcpy(name, info->name, sizeof info->name);
    arguments = "name=" + TraceQuote(name) + " creator=" + FourCharText(info->creator) +
                " type=" + FourCharText(info->type) + " flags=" + Hex(info->flags) +
                " version=" + std::to_string(info->version);
  }
  Trace("create-database", arguments, result, result == 0 ? "handle=" + std::to_string(info->dbHandle) : "");
  return result;
}

int32_t SyncManagerCore::CloseDatabase(uint8_t dbHandle) {
  int32_t result = InjectedFault("close-database");
  if (result == 0) result = m_conduit == 0 ? kSmErrNotRegistered : m_backend->Close(dbHandle);
  Trace("close-database", "handle=" + std::to_string(dbHandle), result);
  return result;
}

int32_t SyncManagerCore::DeleteDatabase(const char* name, int32_t cardNo) {
  int32_t result = InjectedFault("delete-database");
  if (result == 0) result = Delete(name, cardNo);
  Trace("delete-database", "name=" + Quoted(name) + " card=" + std::to_string(cardNo), result);
  return result;
}

int32_t SyncManagerCore::WriteRecord(RecordTransfer* record, const uint8_t* data) {
  int32_t result = InjectedFault("write-record");
  if (result == 0) result = Write(record, data);
  std::string arguments = "null";
  if (record != nullptr) {
    arguments = "handle=" + std::to_string(record->dbHandle) + " attributes=" + Hex(record->attributes) +
                " category=" + std::to_string(record->category) + " size=" + std::to_string(record->dataSize);
  }
  Trace("write-record", arguments, result, result == 0 ? "id=" + Hex(record->recordId) : "");
  return result;
}

int32_t SyncManagerCore::ReadRecordByIndex(RecordTransfer* record, uint8_t* buffer) {
  int32_t result = InjectedFault("read-record-by-index");
  if (result == 0) result = Read(record, buffer);
  std::string arguments = "null";
  if (record != nullptr) {
    arguments = "handle=" + std::to_string(record->dbHandle) + " index=" + std::to_string(record->index) +
                " buffer-size=" + std::to_string(record->bufferSize);
  }
  Trace("read-record-by-index", arguments, result,
        result == 0 ? "size=" + std::to_string(record->dataSize) + " id=" + Hex(record->recordId) : "");
  return result;
}

int32_t SyncManagerCore::DeleteAllRecords(uint8_t dbHandle) {
  int32_t result = InjectedFault("delete-all-records");
  if (result == 0) result = m_conduit == 0 ? kSmErrNotRegistered : m_backend->Clear(dbHandle);
  Trace("delete-all-records", "handle=" + std::to_string(dbHandle), result);
  return result;
}

int32_t SyncManagerCore::GetRecordCount(uint8_t dbHandle, uint16_t* count) {
  int32_t result = InjectedFault("get-record-count");
  if (result == 0) {
    if (m_conduit == 0) {
      result = kSmErrNotRegistered;
    } else {
      result = count == nullptr ? kSmErrBadArgument : m_backend->Count(dbHandle, count);
    }
  }
  Trace("get-record-count", "handle=" + std::to_string(dbHandle), result,
        result == 0 ? "count=" + std::to_string(*count) : "");
  return result;
}

void SyncManagerCore::AttachLiveHandheld(const LiveHandheldLink* link) noexcept {
  if (m_live != nullptr) m_live->Disconnect();
  if (link == nullptr || link->exchange == nullptr) {
    m_link.reset();
  } else {
    m_link = *link;
  }
}

int32_t SyncManagerCore::Register(uint32_t* handle) {
  if (handle == nullptr) return kSmErrBadArgument;
  if (m_conduit != 0) return kSmErrBusy;
  if (m_link) {
    auto live = std::make_unique<LiveBackend>(*m_link);
    m_live = live.get();
    m_backend = std::move(live);
  } else {
    std::string folder;
    if (!ReadEnvironment("MARBELO_HANDHELD", &folder) || folder.empty() || !IsFolder(folder)) return kSmErrNoHandheld;
    m_live = nullptr;
    m_backend = std::make_unique<FolderBackend>(folder);
  }
  m_conduit = ++m_lastConduit;
  *handle = m_conduit;
  return kSmOk;
}

int32_t SyncManagerCore::Unregister(uint32_t handle) {
  if (m_conduit == 0) return kSmErrNotRegistered;
  if (handle != m_conduit) return kSmErrBadHandle;
  m_backend->Release();
  m_live = nullptr;
  m_backend.reset();
  m_conduit = 0;
  return kSmOk;
}

int32_t SyncManagerCore::Open(const char* name, int32_t cardNo, uint8_t* dbHandle, int32_t mode) {
  if (m_conduit == 0) return kSmErrNotRegistered;
  if (!ValidName(name) || dbHandle == nullptr || (mode & (kSmModeRead | kSmModeWrite)) == 0) {
    return kSmErrBadArgument;
  }
  if (cardNo != 0) return kSmErrNotFound;
  return m_backend->Open(name, dbHandle, mode);
}

int32_t SyncManagerCore::Create(NewDatabaseInfo* info) {
  if (m_conduit == 0) return kSmErrNotRegistered;
  if (info == nullptr || info->cardNo != 0 || info->flags > 0xFFFF) return kSmErrBadArgument;
  size_t length = strnlen(info->name, sizeof info->name);
  if (length == 0 || length == sizeof info->name) return kSmErrBadArgument;
  return m_backend->Create(info);
}

int32_t SyncManagerCore::Delete(const char* name, int32_t cardNo) {
  if (m_conduit == 0) return kSmErrNotRegistered;
  if (!ValidName(name)) return kSmErrBadArgument;
  if (cardNo != 0) return kSmErrNotFound;
  return m_backend->Delete(name);
}

int32_t SyncManagerCore::Write(RecordTransfer* record, const uint8_t* data) {
  if (m_conduit == 0) return kSmErrNotRegistered;
  if (record == nullptr) return kSmErrBadArgument;
  // The block says how many bytes its buffer holds; never read beyond them.
  if (record->category > kPalmRecordCategoryMask || record->dataSize > record->bufferSize ||
      (data == nullptr && record->dataSize > 0)) {
    return kSmErrBadArgument;
  }
  return m_backend->Write(record, data);
}

int32_t SyncManagerCore::Read(RecordTransfer* record, uint8_t* buffer) {
  if (m_conduit == 0) return kSmErrNotRegistered;
  if (record == nullptr || (buffer == nullptr && record->bufferSize > 0)) return kSmErrBadArgument;
  return m_backend->Read(record, buffer);
}
