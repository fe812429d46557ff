// The database requests of DLP over the handheld folder. Every change is written at once to
// a new file that then replaces the old one; a failed write leaves file and memory as they were.
#include "handheld_database_service.h"

#include <algorithm>

#include "dlp_errors.h"
#include "folder_files.h"
#include "palm_dates.h"
#include "sync_manager.h"

namespace {

// A database name: 1 to 31 bytes (the codec has already found its NUL).
bool ValidName(const std::string& name) { return !name.empty() && name.size() < kPalmNameSize; }

// The open table keeps DLP's mode byte as it is: its read and write bits are the Sync Manager's.
static_assert(int{kDlpOpenRead} == int{kSmModeRead} && int{kDlpOpenWrite} == int{kSmModeWrite});

// The folder's answers in DLP terms: to finding, opening and deleting a database...
uint16_t FolderError(int32_t result) {
  switch (result) {
    case kSmOk:
      return kDlpOk;
    case kSmErrNotFound:
      return kDlpErrNotFound;
    case kSmErrBusy:
      return kDlpErrDatabaseOpen;
    case kSmErrTooManyOpen:
      return kDlpErrTooManyOpen;
    case kSmErrReadOnly:
      return kDlpErrReadOnly;
    case kSmErrExists:
      return kDlpErrAlreadyExists;
    case kSmErrCorrupt:
    case kSmErrTooLarge:  // a file too large to load
      return kDlpErrCannotOpen;
    default:
      return kDlpErrSystem;
  }
}

// ...and to writing one.
uint16_t SaveError(int32_t result) {
  switch (result) {
    case kSmErrTooLarge:
      return kDlpErrNotEnoughSpace;
    case kSmErrBadArgument:
      return kDlpErrParameter;
    default:
      return FolderError(result);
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


uint16_t HandheldDatabases::ReadDbList(const DlpDbListRequest& request, DlpDbListPage* page) {
  if (request.card != 0 || !(request.flags & kDlpDbListRam)) return kDlpErrNotFound;  // no ROM databases here
  if (request.startIndex == 0 || !m_listingHeld) {
    std::vector<ListedDatabase> listed;
    if (!m_databases.Folder().List(&listed)) return kDlpErrSystem;
    m_listing.clear();
    for (const ListedDatabase& l : listed) {
      if (l.error == PalmDbError::kOk) m_listing.push_back(InfoOf(l.database, static_cast<uint16_t>(m_listing.size())));
    }
    m_listingHeld = true;
  }
  if (request.startIndex >= m_listing.size()) return kDlpErrNotFound;
  size_t wanted = (request.flags & kDlpDbListMultiple) ? kDatabasesPerAnswer : 1;
  size_t end = std::min(m_listing.size(), request.startIndex + wanted);
  page->databases.assign(m_listing.begin() + request.startIndex, m_listing.begin() + end);
  page->lastIndex = static_cast<uint16_t>(end - 1);
  page->more = end < m_listing.size();
  return kDlpOk;
}

uint16_t HandheldDatabases::OpenDb(const DlpOpenDbRequest& request, uint8_t* handle) {
  if (!ValidName(request.name) || !(request.mode & (kDlpOpenRead | kDlpOpenWrite))) return kDlpErrParameter;
  if (request.card != 0) return kDlpErrNotFound;
  return FolderError(m_databases.Open(request.name, request.mode, handle));
}

uint16_t HandheldDatabases::CreateDb(const DlpCreateDbRequest& request, uint8_t* handle) {
  if (!ValidName(request.name) || request.card != 0) return kDlpErrParameter;
  if (request.attributes & kPalmDbResource) return kDlpErrNotSupported;  // a .pdb holds records only
  m_listingHeld = false;
  PalmDatabase header;
  header.name = request.name;
  header.attributes = request.attributes;
  header.version = request.version;
  header.type = request.type;
  header.creator = request.creator;
  return SaveError(m_databases.Create(std::move(header), handle));
}

uint16_t HandheldDatabases::CloseDb(const DlpCloseDbRequest& request) {
  if (request.all) {
    m_databases.CloseAll();
    return kDlpOk;
  }
  return m_databases.Close(request.handle) == kSmOk ? kDlpOk : kDlpErrParameter;
}

uint16_t HandheldDatabases::DeleteDb(const DlpDeleteDbRequest& request) {
  if (!ValidName(request.name)) return kDlpErrParameter;
  if (request.card != 0) return kDlpErrNotFound;
  m_listingHeld = false;
  return FolderError(m_databases.Delete(request.name));
}

uint16_t HandheldDatabases::ReadOpenDbInfo(uint8_t handle, uint16_t* recordCount) const {
  const OpenedDatabase* opened = m_databases.Opened(handle);
  if (opened == nullptr) return kDlpErrParameter;
  *recordCount = static_cast<uint16_t>(opened->database.records.size());
  return kDlpOk;
}

uint16_t HandheldDatabases::ReadRecord(const DlpReadRecordRequest& request, DlpRecord* record) const {
  const OpenedDatabase* opened = m_databases.Opened(request.handle);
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
  OpenedDatabase* opened = m_databases.Opened(request.handle);
  if (opened == nullptr) return kDlpErrParameter;
  if (!(opened->mode & kDlpOpenWrite)) return kDlpErrReadOnly;
  if (request.category > kPalmRecordCategoryMask || request.recordId > kPalmMaxUniqueId) return kDlpErrParameter;
  if (request.data.size() > kLargestRecord) return kDlpErrLimitExceeded;
  PalmDatabase& db = opened->database;
  uint32_t id = request.recordId;
  if (id == 0 && OpenFolderDatabases::FreshRecordId(db, &id) != kSmOk) return kDlpErrLimitExceeded;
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
  OpenedDatabase* opened = m_databases.Opened(request.handle);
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

size_t HandheldDatabases::OpenCount() const { return m_databases.OpenCount(); }

uint16_t HandheldDatabases::SaveChange(OpenedDatabase* opened, PalmDatabase before) {
  m_listingHeld = false;  // its modification date and number change
  return SaveError(m_databases.SaveChange(opened, std::move(before)));
}
