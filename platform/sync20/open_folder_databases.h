// The databases of the handheld folder opened under handles, kept alike for the Sync Manager's
// folder backend and the simulated network handheld: at most 16 open at a time, each change
// saved at once. Answers are Sync Manager codes; each user puts its own checks and codes
// around them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "handheld_folder.h"

struct OpenedDatabase {
  int32_t mode;  // kSmModeRead and kSmModeWrite bits
  std::string path;
  PalmDatabase database;
};

class OpenFolderDatabases {
 public:
  // Settles the saves a killed session left half done before anything is read.
  explicit OpenFolderDatabases(std::string folder);

  static constexpr size_t kMaxOpenDatabases = 16;

  const HandheldFolder& Folder() const { return m_folder; }

  // Loads the database of that name under a free handle (1 and up): 0, kSmErrBusy (open
  // already), kSmErrTooManyOpen, kSmErrReadOnly (a read-only database asked for writing), or
  // what finding or loading it answered.
  int32_t Open(const std::string& name, int32_t mode, uint8_t* handle);
  // Writes a new database of header's name, attributes, version, type and creator, dated now
  // and with no records, and leaves it open for reading and writing: 0, kSmErrExists,
  // kSmErrTooManyOpen, or what finding or saving answered.
  int32_t Create(PalmDatabase header, uint8_t* handle);
  // 0, or kSmErrBadHandle for a handle not open.
  int32_t Close(uint8_t handle);
  // Every change is on disk already; what is open is simply let go.
  void CloseAll();
  // Removes the file of a database that is not open: 0, kSmErrBusy, kSmErrIo, or what finding
  // it answered.
  int32_t Delete(const std::string& name);

  // The open database of a handle, or null.
  OpenedDatabase* Opened(uint8_t handle);
  const OpenedDatabase* Opened(uint8_t handle) const;
  // Saves a changed database, dated now and counted as one more change; on failure puts the
  // one before the change back and answers what saving answered.
  int32_t SaveChange(OpenedDatabase* opened, PalmDatabase before);
  size_t OpenCount() const;

  // The id for a new record: beyond the database's seed and every id it holds. 0, or
  // kSmErrTooLarge when that passes the 24 bits of an id.
  static int32_t FreshRecordId(const PalmDatabase& database, uint32_t* id);

 private:
  // Whether the database at path is open under some handle.
  bool IsOpen(const std::string& path) const;
  // A free handle (1 and up), or 0 when all are taken.
  uint8_t FreeHandle() const;

  HandheldFolder m_folder;
  std::array<std::unique_ptr<OpenedDatabase>, kMaxOpenDatabases + 1> m_open;  // [0] unused
};
