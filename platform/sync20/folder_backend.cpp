// The database operations over the handheld folder.
#include "folder_backend.h"

#include <algorithm>
#include <cstring>

#include "stand_in_faults.h"

std::string FolderBackend::TraceText() const {
  return "folder=" + TraceQuote(m_databases.Folder().Folder().c_str());
}

int32_t FolderBackend::Open(const std::string& name, uint8_t* dbHandle, int32_t mode) {
  return m_databases.Open(name, mode, dbHandle);
}

int32_t FolderBackend::Create(NewDatabaseInfo* info) {
  // A .pdb file holds no resource database.
  if (info->flags & kPalmDbResource) return kSmErrBadArgument;
  PalmDatabase header;
  header.name.assign(info->name, strnlen(info->name, sizeof info->name));
  header.attributes = static_cast<uint16_t>(info->flags);
  header.version = info->version;
  header.type = info->type;
  header.creator = info->creator;
  return m_databases.Create(std::move(header), &info->dbHandle);
}

int32_t FolderBackend::Close(uint8_t dbHandle) { return m_databases.Close(dbHandle); }

int32_t FolderBackend::Delete(const std::string& name) { return m_databases.Delete(name); }

int32_t FolderBackend::Write(RecordTransfer* record, const uint8_t* data) {
  OpenedDatabase* opened = m_databases.Opened(record->dbHandle);
  if (opened == nullptr) return kSmErrBadHandle;
  if (!(opened->mode & kSmModeWrite)) return kSmErrReadOnly;
  PalmDatabase& db = opened->database;
  if (db.records.size() >= kPalmMaxRecords) return kSmErrTooLarge;
  uint32_t id = 0;
  int32_t fresh = OpenFolderDatabases::FreshRecordId(db, &id);
  if (fresh != kSmOk) return fresh;
  PalmDatabase before = db;
  PalmRecord added;
  added.attributes = static_cast<uint8_t>((record->attributes & ~kPalmRecordCategoryMask) | record->category);
  added.uniqueId = id;
  added.data.assign(data, data + record->dataSize);
  db.records.push_back(std::move(added));
  db.uniqueIdSeed = id + 1;
  int32_t saved = m_databases.SaveChange(opened, std::move(before));
  if (saved == kSmOk) record->recordId = id;
  return saved;
}

int32_t FolderBackend::Read(RecordTransfer* record, uint8_t* buffer) {
  const OpenedDatabase* opened = m_databases.Opened(record->dbHandle);
  if (opened == nullptr) return kSmErrBadHandle;
  if (!(opened->mode & kSmModeRead)) return kSmErrWriteOnly;
  if (record->index >= opened->database.records.size()) return kSmErrNotFound;
  const PalmRecord& found = opened->database.records[record->index];
  size_t copied = std::min<size_t>(found.data.size(), record->bufferSize);
  if (copied > 0) std::memcpy(buffer, found.data.data(), copied);
  record->dataSize = static_cast<uint32_t>(found.data.size());
  record->recordId = found.uniqueId;
  record->attributes = found.attributes & ~kPalmRecordCategoryMask;
  record->category = found.attributes & kPalmRecordCategoryMask;
  return kSmOk;
}

int32_t FolderBackend::Clear(uint8_t dbHandle) {
  OpenedDatabase* opened = m_databases.Opened(dbHandle);
  if (opened == nullptr) return kSmErrBadHandle;
  if (!(opened->mode & kSmModeWrite)) return kSmErrReadOnly;
  PalmDatabase before = opened->database;
  opened->database.records.clear();
  return m_databases.SaveChange(opened, std::move(before));
}

int32_t FolderBackend::Count(uint8_t dbHandle, uint16_t* count) {
  const OpenedDatabase* opened = m_databases.Opened(dbHandle);
  if (opened == nullptr) return kSmErrBadHandle;
  *count = static_cast<uint16_t>(opened->database.records.size());
  return kSmOk;
}

void FolderBackend::Release() { m_databases.CloseAll(); }
