// The folder handheld behind the Sync Manager: one .pdb file per database, each change saved
// at once, handles given out by us.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "handheld_backend.h"
#include "handheld_folder.h"

class FolderBackend : public HandheldBackend {
 public:
  // Settles the saves a killed session left half done before anything is read.
  explicit FolderBackend(std::string folder) : m_folder(std::move(folder)) { m_folder.SettleInterruptedSaves(); }

  std::string TraceText() const override;
  int32_t Open(const std::string& name, uint8_t* dbHandle, int32_t mode) override;
  int32_t Create(NewDatabaseInfo* info) override;
  int32_t Close(uint8_t dbHandle) override;
  int32_t Delete(const std::string& name) override;
  int32_t Write(RecordTransfer* record, const uint8_t* data) override;
  int32_t Read(RecordTransfer* record, uint8_t* buffer) override;
  int32_t Clear(uint8_t dbHandle) override;
  int32_t Count(uint8_t dbHandle, uint16_t* count) override;
  void Release() override;

  static constexpr size_t kMaxOpenDatabases = 16;

 private:
  struct OpenedDatabase {
    int32_t mode;
    std::string path;
    PalmDatabase database;
  };

  // The open database of a handle, or null.
  OpenedDatabase* Opened(uint8_t dbHandle);
  // Whether the database at path is open under some handle.
  bool IsOpen(const std::string& path) const;
  // Saves a changed database; on failure puts the one before the change back.
  int32_t SaveChange(OpenedDatabase* opened, PalmDatabase before);
  // A free handle (1 and up), or 0 when all are taken.
  uint8_t FreeHandle() const;

  HandheldFolder m_folder;
  std::array<std::unique_ptr<OpenedDatabase>, kMaxOpenDatabases + 1> m_open;  // [0] unused
};
