// The database operations over the handheld folder.
#include "folder_backend.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "folder_files.h"
#include "stand_in_faults.h"

namespace {

uint32_t PalmNow() { return static_cast<uint32_t>(std::time(nullptr)) + kPalmEpochOffset; }

}  // namespace

std::string FolderBackend::TraceText() const { return "folder=" + TraceQuote(m_folder.Folder().c_str()); }

int32_t FolderBackend::Open(const std::string& name, uint8_t* dbHandle, int32_t mode) {
  std::string path;
  int32_t found = m_folder.Find(name, &path);
  if (found != kSmOk) return found;
  if (IsOpen(path)) return kSmErrBusy;
  uint8_t handle = FreeHandle();
  if (handle == 0) return kSmErrTooManyOpen;
  auto opened = std::make_unique<OpenedDatabase>();
  int32_t loaded = HandheldFolder::Load(path, &opened->database);
  if (loaded != kSmOk) return loaded;
  if ((mode & kSmModeWrite) && (opened->database.attributes & kPalmDbReadOnly)) return kSmErrReadOnly;
  opened->mode = mode;
  opened->path = path;
  m_open[handle] = std::move(opened);
  *dbHandle = handle;
  return kSmOk;
}

int32_t FolderBackend::Create(NewDatabaseInfo* info) {
  // A .pdb file holds no resource database.
  if (info->flags & kPalmDbResource) return kSmErrBadArgument;
  std::string name(info->name, strnlen(info->name, sizeof info->name));
  std::string existing;
  int32_t found = m_folder.Find(name, &existing);
  if (found == kSmOk) return kSmErrExists;
  if (found != kSmErrNotFound) return found;
  uint8_t handle = FreeHandle();
  if (handle == 0) return kSmErrTooManyOpen;
  auto opened = std::make_unique<OpenedDatabase>();
  PalmDatabase& db = opened->database;
  db.name = name;
  db.attributes = static_cast<uint16_t>(info->flags);
  db.version = info->version;
  db.creationDate = db.modificationDate = PalmNow();
  db.type = info->type;
  db.creator = info->creator;
  opened->mode = kSmModeRead | kSmModeWrite;
  opened->path = m_folder.PathForNew(name);
  int32_t saved = HandheldFolder::Save(opened->path, db);
  if (saved != kSmOk) return saved;
  m_open[handle] = std::move(opened);
  info->dbHandle = handle;
  return kSmOk;
}

int32_t FolderBackend::Close(uint8_t dbHandle) {
  if (Opened(dbHandle) == nullptr) return kSmErrBadHandle;
  m_open[dbHandle].reset();
  return kSmOk;
}

int32_t FolderBackend::Delete(const std::string& name) {
  std::string path;
  int32_t found = m_folder.Find(name, &path);
  if (found != kSmOk) return found;
  if (IsOpen(path)) return kSmErrBusy;
  return RemoveFile(path) ? kSmOk : kSmErrIo;
}

int32_t FolderBackend::Write(RecordTransfer* record, const uint8_t* data) {
  OpenedDatabase* opened = Opened(record->dbHandle);
  if (opened == nullptr) return kSmErrBadHandle;
  if (!(opened->mode & kSmModeWrite)) return kSmErrReadOnly;
  PalmDatabase& db = opened->database;
  if (db.records.size() >= kPalmMaxRecords) return kSmErrTooLarge;
  uint32_t id = std::max<uint32_t>(db.uniqueIdSeed, 1);
  for (const PalmRecord& r : db.records) id = std::max(id, r.uniqueId + 1);
  if (id > kPalmMaxUniqueId) return kSmErrTooLarge;
  PalmDatabase before = db;
  PalmRecord added;
  added.attributes = static_cast<uint8_t>((record->attributes & ~kPalmRecordCategoryMask) | record->category);
  added.uniqueId = id;
  added.data.assign(data, data + record->dataSize);
  db.records.push_back(std::move(added));
  db.uniqueIdSeed = id + 1;
  int32_t saved = SaveChange(opened, std::move(before));
  if (saved == kSmOk) record->recordId = id;
  return saved;
}

int32_t FolderBackend::Read(RecordTransfer* record, uint8_t* buffer) {
  OpenedDatabase* opened = Opened(record->dbHandle);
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
  OpenedDatabase* opened = Opened(dbHandle);
  if (opened == nullptr) return kSmErrBadHandle;
  if (!(opened->mode & kSmModeWrite)) return kSmErrReadOnly;
  PalmDatabase before = opened->database;
  opened->database.records.clear();
  return SaveChange(opened, std::move(before));
}

int32_t FolderBackend::Count(uint8_t dbHandle, uint16_t* count) {
  OpenedDatabase* opened = Opened(dbHandle);
  if (opened == nullptr) return kSmErrBadHandle;
  *count = static_cast<uint16_t>(opened->database.records.size());
  return kSmOk;
}

void FolderBackend::Release() {
  // Every change is on disk already; what the conduit left open is simply let go.
  for (auto& opened : m_open) opened.reset();
}

FolderBackend::OpenedDatabase* FolderBackend::Opened(uint8_t dbHandle) {
  if (dbHandle == 0 || dbHandle > kMaxOpenDatabases) return nullptr;
  return m_open[dbHandle].get();
}

bool FolderBackend::IsOpen(const std::string& path) const {
  return std::any_of(m_open.begin(), m_open.end(), [&](const auto& opened) { return opened && opened->path == path; });
}

int32_t FolderBackend::SaveChange(OpenedDatabase* opened, PalmDatabase before) {
  opened->database.modificationDate = PalmNow();
  ++opened->database.modificationNumber;
  int32_t saved = HandheldFolder::Save(opened->path, opened->database);
  if (saved != kSmOk) opened->database = std::move(before);
  return saved;
}

uint8_t FolderBackend::FreeHandle() const {
  for (size_t handle = 1; handle <= kMaxOpenDatabases; ++handle) {
    if (!m_open[handle]) return static_cast<uint8_t>(handle);
  }
  return 0;
}
