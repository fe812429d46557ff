// The Sync Manager stand-in: its conduit registration, fault plan and trace, and the checks
// that every handheld shares; the database operations go to the folder handheld or to a live
// one that the host attached. Portable: the DLL's exports hand it real pointers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "folder_backend.h"
#include "handheld_backend.h"
#include "live_backend.h"
#include "live_handheld_link.h"
#include "sync_manager.h"

class SyncManagerCore {
 public:
  // register-conduit takes the live handheld when one is attached, else the handheld folder
  // from MARBELO_HANDHELD as it stands then.
  int32_t RegisterConduit(uint32_t* handle);
  int32_t UnregisterConduit(uint32_t handle);
  int32_t OpenDatabase(const char* name, int32_t cardNo, uint8_t* dbHandle, int32_t mode);
  int32_t CreateDatabase(NewDatabaseInfo* info);
  int32_t CloseDatabase(uint8_t dbHandle);
  int32_t DeleteDatabase(const char* name, int32_t cardNo);
  // data: the bytes that record->buffer addresses.
  int32_t WriteRecord(RecordTransfer* record, const uint8_t* data);
  // buffer: where record->buffer points, record->bufferSize bytes.
  int32_t ReadRecordByIndex(RecordTransfer* record, uint8_t* buffer);
  int32_t DeleteAllRecords(uint8_t dbHandle);
  int32_t GetRecordCount(uint8_t dbHandle, uint16_t* count);

  // The host lends a live handheld (null takes it back; see live_handheld_link.h).
  void AttachLiveHandheld(const LiveHandheldLink* link) noexcept;

  static constexpr size_t kMaxOpenDatabases = FolderBackend::kMaxOpenDatabases;

 private:
  int32_t Register(uint32_t* handle);
  int32_t Unregister(uint32_t handle);
  int32_t Open(const char* name, int32_t cardNo, uint8_t* dbHandle, int32_t mode);
  int32_t Create(NewDatabaseInfo* info);
  int32_t Delete(const char* name, int32_t cardNo);
  int32_t Write(RecordTransfer* record, const uint8_t* data);
  int32_t Read(RecordTransfer* record, uint8_t* buffer);

  uint32_t m_conduit = 0;        // handle of the registered conduit; 0 when none
  uint32_t m_lastConduit = 0;
  std::optional<LiveHandheldLink> m_link;
  std::unique_ptr<HandheldBackend> m_backend;  // while a conduit is registered
  LiveBackend* m_live = nullptr;               // m_backend when it is the live handheld
};
