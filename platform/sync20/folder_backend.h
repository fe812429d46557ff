// The folder handheld behind the Sync Manager: one .pdb file per database, each change saved
// at once, handles given out by us.
#pragma once

#include <string>

#include "handheld_backend.h"
#include "open_folder_databases.h"

class FolderBackend : public HandheldBackend {
 public:
  explicit FolderBackend(std::string folder) : m_databases(std::move(folder)) {}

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

  static constexpr size_t kMaxOpenDatabases = OpenFolderDatabases::kMaxOpenDatabases;

 private:
  OpenFolderDatabases m_databases;
};
