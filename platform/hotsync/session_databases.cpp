// Building the session's database list.
#include "session_databases.h"

#include <algorithm>
#include <cstring>

std::vector<HandheldDatabaseEntry> ConduitDatabases(const std::vector<DatabaseSummary>& databases) {
  std::vector<const DatabaseSummary*> chosen;
  for (const DatabaseSummary& db : databases) {
    if (db.creator == kConduitCreator) chosen.push_back(&db);
  }
  std::sort(chosen.begin(), chosen.end(), [](const DatabaseSummary* a, const DatabaseSummary* b) { return a->name < b->name; });
  std::vector<HandheldDatabaseEntry> entries;
  for (const DatabaseSummary* db : chosen) {
    HandheldDatabaseEntry entry = {};
    entry.creator = db->creator;
    entry.type = db->type;
    entry.attributes = db->attributes;
    std::memcpy(entry.name, db->name.data(), std::min(db->name.size(), sizeof entry.name - 1));
    entry.recordCount = db->recordCount;
    entries.push_back(entry);
  }
  return entries;
}

std::vector<HandheldDatabaseEntry> SessionDatabases(const std::vector<ListedDatabase>& listed) {
  std::vector<DatabaseSummary> valid;
  for (const ListedDatabase& entry : listed) {
    if (entry.error != PalmDbError::kOk) continue;
    const PalmDatabase& db = entry.database;
    valid.push_back({db.creator, db.type, db.attributes, db.name, static_cast<uint16_t>(db.records.size())});
  }
  return ConduitDatabases(valid);
}
