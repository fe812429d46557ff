// The open-database table over the handheld folder: finding, loading, creating and saving.
#include "open_folder_databases.h"

#include <algorithm>

#include "folder_files.h"
#include "sync_manager.h"

OpenFolderDatabases::OpenFolderDatabases(std::string folder) : m_folder(std::move(folder)) {
  m_folder.SettleInterruptedSaves();
}

int32_t OpenFolderDatabases::Open(const std::string& name, int32_t mode, uint8_t* handle) {
  std::string path;
  int32_t found = m_folder.Find(name, &path);
  if (found != kSmOk) return found;
  if (IsOpen(path)) return kSmErrBusy;
  uint8_t free = FreeHandle();
  if (free == 0) return kSmErrTooManyOpen;
  auto opened = std::make_unique<OpenedDatabase>();
  int32_t loaded = HandheldFolder::Load(path, &opened->database);
  if (loaded != kSmOk) return loaded;
  if ((mode & kSmModeWrite) && (opened->database.attributes & kPalmDbReadOnly)) return kSmErrReadOnly;
  opened->mode = mode;
  opened->path = path;
  m_open[free] = std::move(opened);
  *handle = free;
  return kSmOk;
}

int32_t OpenFolderDatabases::Create(PalmDatabase header, uint8_t* handle) {
  std::string existing;
  int32_t found = m_folder.Find(header.name, &existing);
  if (found == kSmOk) return kSmErrExists;
  if (found != kSmErrNotFound) return found;
  uint8_t free = FreeHandle();
  if (free == 0) return kSmErrTooManyOpen;
  auto opened = std::make_unique<OpenedDatabase>();
  opened->database = std::move(header);
  opened->database.creationDate = opened->database.modificationDate = PalmNow();
  opened->mode = kSmModeRead | kSmModeWrite;
  opened->path = m_folder.PathForNew(opened->database.name);
  int32_t saved = HandheldFolder::Save(opened->path, opened->database);
  if (saved != kSmOk) return saved;
  m_open[free] = std::move(opened);
  *handle = free;
  return kSmOk;
}

int32_t OpenFolderDatabases::Close(uint8_t handle) {
  if (Opened(handle) == nullptr) return kSmErrBadHandle;
  m_open[handle].reset();
  return kSmOk;
}

void OpenFolderDatabases::CloseAll() {
  for (auto& opened : m_open) opened.reset();
}

int32_t OpenFolderDatabases::Delete(const std::string& name) {
  std::string path;
  int32_t found = m_folder.Find(name, &path);
  if (found != kSmOk) return found;
  if (IsOpen(path)) return kSmErrBusy;
  return RemoveFile(path) ? kSmOk : kSmErrIo;
}

OpenedDatabase* OpenFolderDatabases::Opened(uint8_t handle) {
  if (handle == 0 || handle > kMaxOpenDatabases) return nullptr;
  return m_open[handle].get();
}

const OpenedDatabase* OpenFolderDatabases::Opened(uint8_t handle) const {
  if (handle == 0 || handle > kMaxOpenDatabases) return nullptr;
  return m_open[handle].get();
}

int32_t OpenFolderDatabases::SaveChange(OpenedDatabase* opened, PalmDatabase before) {
  opened->database.modificationDate = PalmNow();
  ++opened->database.modificationNumber;
  int32_t saved = HandheldFolder::Save(opened->path, opened->database);
  if (saved != kSmOk) opened->database = std::move(before);
  return saved;
}

size_t OpenFolderDatabases::OpenCount() const {
  return static_cast<size_t>(std::count_if(m_open.begin(), m_open.end(), [](const auto& o) { return o != nullptr; }));
}

int32_t OpenFolderDatabases::FreshRecordId(const PalmDatabase& database, uint32_t* id) {
  uint32_t fresh = std::max<uint32_t>(database.uniqueIdSeed, 1);
  for (const PalmRecord& r : database.records) fresh = std::max(fresh, r.uniqueId + 1);
  if (fresh > kPalmMaxUniqueId) return kSmErrTooLarge;
  *id = fresh;
  return kSmOk;
}

bool OpenFolderDatabases::IsOpen(const std::string& path) const {
  return std::any_of(m_open.begin(), m_open.end(), [&](const auto& opened) { return opened && opened->path == path; });
}

uint8_t OpenFolderDatabases::FreeHandle() const {
  for (size_t handle = 1; handle <= kMaxOpenDatabases; ++handle) {
    if (!m_open[handle]) return static_cast<uint8_t>(handle);
  }
  return 0;
}
