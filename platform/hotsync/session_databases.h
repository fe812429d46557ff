// Which handheld databases a session lists for the conduit, and in what order. Portable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "handheld_folder.h"
#include "session_record.h"

// What the session list needs to know of one handheld database, wherever it was read.
struct DatabaseSummary {
  uint32_t creator;
  uint32_t type;
  uint16_t attributes;
  std::string name;
  uint16_t recordCount;
};

// The databases of the conduit's creator, ordered by name byte by byte (so the first entry,
// the one the conduit retrieves, is always the same for the same handheld).
std::vector<HandheldDatabaseEntry> ConduitDatabases(const std::vector<DatabaseSummary>& databases);

// The same for the valid databases of the handheld folder.
std::vector<HandheldDatabaseEntry> SessionDatabases(const std::vector<ListedDatabase>& listed);
