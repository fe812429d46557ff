// The simulated handheld's databases as DLP sees them: the .pdb files of a folder, the open
// handles and the answer (a DLP error code) to each database request. Portable; it knows
// nothing of bytes on the wire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dlp_functions.h"
#include "open_folder_databases.h"

class HandheldDatabases {
 public:
  explicit HandheldDatabases(std::string folder) : m_databases(std::move(folder)) {}

  static constexpr size_t kMaxOpenDatabases = OpenFolderDatabases::kMaxOpenDatabases;
  // What a Palm OS 4/5 handheld reports as its largest record, and refuses to write beyond.
  static constexpr uint32_t kLargestRecord = 0xFFE1;
  // Databases in one ReadDBList answer when the desktop asks for several.
  static constexpr size_t kDatabasesPerAnswer = 8;

  // The folder's valid databases, numbered from 0 in file-name order; all are RAM databases.
  // A listing from index 0 reads the folder; the pages after it come from that reading
  // unless a database was created, deleted or changed since.
  uint16_t ReadDbList(const DlpDbListRequest& request, DlpDbListPage* page);
  uint16_t OpenDb(const DlpOpenDbRequest& request, uint8_t* handle);
  // The new database is written at once (with no records) and left open for reading and writing.
  uint16_t CreateDb(const DlpCreateDbRequest& request, uint8_t* handle);
  uint16_t CloseDb(const DlpCloseDbRequest& request);
  uint16_t DeleteDb(const DlpDeleteDbRequest& request);
  uint16_t ReadOpenDbInfo(uint8_t handle, uint16_t* recordCount) const;
  // record->size is the whole record's size; record->data the piece asked for.
  uint16_t ReadRecord(const DlpReadRecordRequest& request, DlpRecord* record) const;
  // Record id 0 gets a fresh id; an id the database holds is replaced in place; another id is
  // added as it is.
  uint16_t WriteRecord(const DlpWriteRecordRequest& request, uint32_t* recordId);
  uint16_t DeleteRecord(const DlpDeleteRecordRequest& request);

  size_t OpenCount() const;

 private:
  // Writes a changed database; on failure puts the one before the change back.
  uint16_t SaveChange(OpenedDatabase* opened, PalmDatabase before);

  OpenFolderDatabases m_databases;
  std::vector<DlpDbInfo> m_listing;  // the valid databases of the last reading of the folder
  bool m_listingHeld = false;        // false until a reading, and after each change
};
