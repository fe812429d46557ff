// The database requests of DLP over the handheld folder. Every change is written at once to
// a new file that then replaces the old one; a failed write leaves file and memory as they were.
#include "handheld_databases.h"

#include <algorithm>
#include <ctime>

#include "dlp_errors.h"
#include "folder_files.h"
#include "palm_dates.h"
#include "sync_manager.h"

namespace {

// A database name: 1 to 31 bytes (the codec has already found its NUL).
bool ValidName(const std::string& name) { return !name.empty() && name.size() < kPalmNameSize; }

uint32_t PalmNow() { return static_cast<uint32_t>(std::time(nullptr)) + kPalmEpochOffset; }

// The folder's answers in DLP terms.
uint16_t FindError(int32_t result) { return result == kSmErrNotFound ? kDlpErrNotFound : kDlpErrSystem; }

uint16_t LoadError(int32_t result) {
  switch (result) {
    case kSmErrNotFound:
      return kDlpErrNotFound;
    case kSmErrCorrupt:
    case kSmErrTooLarge:
      return kDlpErrCannotOpen;
    default:
      return kDlpErrSystem;
  }
}

uint16_t SaveError(int32_t result) {
  switch (result) {
    case kSmErrTooLarge:
      return kDlpErrNotEnoughSpace;
    case kSmErrBadArgument:
      return kDlpErrParameter;
    default:
      return kDlpErrSystem;
  }
}

DlpDbInfo InfoOf(const PalmDatabase& db, uint16_t index) {
  DlpDbInfo info;
  info.miscFlags = 0x40;  // RAM-based
  info.attributes = db.attributes;
  info.type = db.type;
  info.creator = db.creator;
  info.version = db.version;
  info.modificationNumber = db.modificationNumber;
  info.created = DlpDateFromPalmSeconds(db.creationDate);
  info.modified = DlpDateFromPalmSeconds(db.modificationDate);
  info.backedUp = DlpDateFromPalmSeconds(db.backupDate);
  info.index = index;
  info.name = db.name;
  return info;
}

}  // namespace

uint16_t HandheldDatabases::ReadDbList(const DlpDbListRequest& request, DlpDbListPage* page) const {
  if (request.card != 0 || !(request.flags & kDlpDbListRam)) return kDlpErrNotFound;  // no ROM databases here
  std::vector<ListedDatabase> listed;
  if (!m_folder.List(&listed)) return kDlpErrSystem;
  listed.erase(std::remove_if(listed.begin(), listed.end(),
                              [](const ListedDatabase& l) { return l.error != PalmDbError::kOk; }),
               listed.end());
  if (request.startIndex >= listed.size()) return kDlpErrNotFound;
  size_t wanted = (request.flags & kDlpDbListMultiple) ? kDatabasesPerAnswer : 1;
  size_t end = std::min(listed.size(), request.startIndex + wanted);
  page->databases.clear();
  for (size_t index = request.startIndex; index < end; ++index) {
    page->databases.push_back(InfoOf(listed[index].database, static_cast<uint16_t>(index)));
  }
  page->lastIndex = static_cast<uint16_t>(end - 1);
  page->more = end < listed.size();
  return kDlpOk;
}

uint16_t HandheldDatabases::OpenDb(const DlpOpenDbRequest& request, uint8_t* handle) {
  if (!ValidName(request.name) || !(request.mode & (kDlpOpenRead | kDlpOpenWrite))) return kDlpErrParameter;
  if (request.card != 0) return kDlpErrNotFound;
  std::string path;
  int32_t found = m_folder.Find(request.name, &path);
  if (found != kSmOk) return FindError(found);
  if (IsOpen(path)) return kDlpErrDatabaseOpen;
  uint8_t free = FreeHandle();
  if (free == 0) return kDlpErrTooManyOpen;
  auto opened = std::make_unique<OpenedDatabase>();
  int32_t loaded = HandheldFolder::Load(path, &opened->database);
  if (loaded != kSmOk) return LoadError(loaded);
  if ((request.mode & kDlpOpenWrite) && (opened->database.attributes & kPalmDbReadOnly)) return kDlpErrReadOnly;
  opened->mode = request.mode;
  opened->path = path;
  m_open[free] = std::move(opened);
  *handle = free;
  return kDlpOk;
}

uint16_t HandheldDatabases::CreateDb(const DlpCreateDbRequest& request, uint8_t* handle) {
  if (!ValidName(request.name) || request.card != 0) return kDlpErrParameter;
  if (request.attributes & kPalmDbResource) return kDlpErrNotSupported;  // a .pdb holds records only
  std::string existing;
  int32_t found = m_folder.Find(request.name, &existing);
  if (found == kSmOk) return kDlpErrAlreadyExists;
  if (found != kSmErrNotFound) return FindError(found);
  uint8_t free = FreeHandle();
  if (free == 0) return kDlpErrTooManyOpen;
  auto opened = std::make_unique<OpenedDatabase>();
  PalmDatabase& db = opened->database;
  db.name = request.name;
  db.attributes = request.attributes;
  db.version = request.version;
  db.creationDate = db.modificationDate = PalmNow();
  db.type = request.type;
  db.creator = request.creator;
  opened->mode = kDlpOpenRead | kDlpOpenWrite;
  opened->path = m_folder.PathForNew(request.name);
  int32_t saved = HandheldFolder::Save(opened->path, db);
  if (saved != kSmOk) return SaveError(saved);
  m_open[free] = std::move(opened);
  *handle = free;
  return kDlpOk;
}

uint16_t HandheldDatabases::CloseDb(const DlpCloseDbRequest& request) {
  if (request.all) {
    for (auto& opened : m_open) opened.reset();
    return kDlpOk;
  }
  if (Opened(request.handle) == nullptr) return kDlpErrParameter;
  m_open[request.handle].reset();
  return kDlpOk;
}

uint16_t HandheldDatabases::DeleteDb(const DlpDeleteDbRequest& request) {
  if (!ValidName(request.name)) return kDlpErrParameter;
  if (request.card != 0) return kDlpErrNotFound;
  std::string path;
  int32_t found = m_folder.Find(request.name, &path);
  if (found != kSmOk) return FindError(found);
  if (IsOpen(path)) return kDlpErrDatabaseOpen;
  return RemoveFile(path) ? kDlpOk : kDlpErrSystem;
}

uint16_t HandheldDatabases::ReadOpenDbInfo(uint8_t handle, uint16_t* recordCount) const {
  const OpenedDatabase* opened = Opened(handle);
  if (opened == nullptr) return kDlpErrParameter;
  *recordCount = static_cast<uint16_t>(opened->database.records.size());
  return kDlpOk;
}

uint16_t HandheldDatabases::ReadRecord(const DlpReadRecordRequest& request, DlpRecord* record) const {
  const OpenedDatabase* opened = Opened(request.handle);
  if (opened == nullptr) return kDlpErrParameter;
  const std::vector<PalmRecord>& records = opened->database.records;
  size_t index = request.index;
  if (request.byId) {
    auto held = std::find_if(records.begin(), records.end(),
                             [&](const PalmRecord& r) { return r.uniqueId == request.recordId; });
    index = static_cast<size_t>(held - records.begin());
  }
  if (index >= records.size()) return kDlpErrNotFound;
  const PalmRecord& found = records[index];
  // A record put in the folder by another tool may be longer than DLP's 16-bit size.
  if (found.data.size() > 0xFFFF) return kDlpErrLimitExceeded;
  if (request.offset > found.data.size()) return kDlpErrParameter;
  size_t length = std::min<size_t>(found.data.size() - request.offset, request.maxLength);
  record->id = found.uniqueId;
  record->index = static_cast<uint16_t>(index);
  record->size = static_cast<uint16_t>(found.data.size());
  record->attributes = found.attributes & ~kPalmRecordCategoryMask;
  record->category = found.attributes & kPalmRecordCategoryMask;
  record->data.assign(found.data.begin() + request.offset, found.data.begin() + request.offset + length);
  return kDlpOk;
}

uint16_t HandheldDatabases::WriteRecord(const DlpWriteRecordRequest& request, uint32_t* recordId) {
  OpenedDatabase* opened = Opened(request.handle);
  if (opened == nullptr) return kDlpErrParameter;
  if (!(opened->mode & kDlpOpenWrite)) return kDlpErrReadOnly;
  if (request.category > kPalmRecordCategoryMask || request.recordId > kPalmMaxUniqueId) return kDlpErrParameter;
  if (request.data.size() > kLargestRecord) return kDlpErrLimitExceeded;
  PalmDatabase& db = opened->database;
  uint32_t id = request.recordId;
  if (id == 0) {
    id = std::max<uint32_t>(db.uniqueIdSeed, 1);
    for (const PalmRecord& r : db.records) id = std::max(id, r.uniqueId + 1);
    if (id > kPalmMaxUniqueId) return kDlpErrLimitExceeded;
  }
  auto held = std::find_if(db.records.begin(), db.records.end(), [&](const PalmRecord& r) { return r.uniqueId == id; });
  if (held == db.records.end() && db.records.size() >= kPalmMaxRecords) return kDlpErrNotEnoughSpace;
  PalmRecord written;
  written.attributes = static_cast<uint8_t>((request.attributes & ~kPalmRecordCategoryMask) | request.category);
  written.uniqueId = id;
  written.data = request.data;
  PalmDatabase before = db;
  if (held != db.records.end()) {
    *held = std::move(written);
  } else {
    db.records.push_back(std::move(written));
  }
  db.uniqueIdSeed = std::max(db.uniqueIdSeed, id + 1);
  uint16_t saved = SaveChange(opened, std::move(before));
  if (saved == kDlpOk) *recordId = id;
  return saved;
}

uint16_t HandheldDatabases::DeleteRecord(const DlpDeleteRecordRequest& request) {
  OpenedDatabase* opened = Opened(request.handle);
  if (opened == nullptr) return kDlpErrParameter;
  if (!(opened->mode & kDlpOpenWrite)) return kDlpErrReadOnly;
  std::vector<PalmRecord>& records = opened->database.records;
  PalmDatabase before = opened->database;
  if (request.all) {
    records.clear();
  } else {
    auto held = std::find_if(records.begin(), records.end(),
                             [&](const PalmRecord& r) { return r.uniqueId == request.recordId; });
    if (held == records.end()) return kDlpErrNotFound;
    records.erase(held);
  }
  return SaveChange(opened, std::move(before));
}

size_t HandheldDatabases::OpenCount() const {
  return static_cast<size_t>(std::count_if(m_open.begin(), m_open.end(), [](const auto& o) { return o != nullptr; }));
}

const HandheldDatabases::OpenedDatabase* HandheldDatabases::Opened(uint8_t handle) const {
  if (handle == 0 || handle > kMaxOpenDatabases) return nullptr;
  return m_open[handle].get();
}

HandheldDatabases::OpenedDatabase* HandheldDatabases::Opened(uint8_t handle) {
  if (handle == 0 || handle > kMaxOpenDatabases) return nullptr;
  return m_open[handle].get();
}

bool HandheldDatabases::IsOpen(const std::string& path) const {
  return std::any_of(m_open.begin(), m_open.end(), [&](const auto& opened) { return opened && opened->path == path; });
}

uint8_t HandheldDatabases::FreeHandle() const {
  for (size_t handle = 1; handle <= kMaxOpenDatabases; ++handle) {
    if (!m_open[handle]) return static_cast<uint8_t>(handle);
  }
  return 0;
}

uint16_t HandheldDatabases::SaveChange(OpenedDatabase* opened, PalmDatabase before) {
  opened->database.modificationDate = PalmNow();
  ++opened->database.modificationNumber;
  int32_t saved = HandheldFolder::Save(opened->path, opened->database);
  if (saved == kSmOk) return kDlpOk;
  opened->database = std::move(before);
  return SaveError(saved);
}
