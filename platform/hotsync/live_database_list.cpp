// ReadDBList until the handheld says there is no more, then the counts the conduit's list shows.
#include "live_database_list.h"

#include "dlp_errors.h"
#include "dlp_functions.h"
#include "session_record.h"

namespace {

// A handheld holds at most a few thousand databases; a list that keeps going is garbage.
constexpr size_t kMaxListedDatabases = 0x10000;

// The record count of a database, 0 when it cannot be opened (busy, say).
uint16_t RecordCount(LiveLink& live, const std::string& name) {
  DlpOpenDbRequest open;
  open.mode = kDlpOpenRead;
  open.name = name;
  DlpResponse response;
  uint8_t handle = 0;
  std::string error;
  if (!live.Call(MakeOpenDbRequest(open), &response) || !ParseOpenDbResponse(response, &handle, &error)) return 0;
  uint16_t count = 0;
  if (!live.Call(MakeReadOpenDbInfoRequest(handle), &response) ||
      !ParseReadOpenDbInfoResponse(response, &count, &error)) {
    count = 0;
  }
  DlpCloseDbRequest close;
  close.handle = handle;
  live.Call(MakeCloseDbRequest(close), &response);
  return count;
}

}  // namespace

bool ReadHandheldDatabases(LiveLink& live, std::vector<DatabaseSummary>* databases, std::string* error) {
  databases->clear();
  DlpDbListRequest request;
  for (;;) {
    DlpResponse response;
    if (!live.Call(MakeReadDbListRequest(request), &response)) return false;
    if (response.error == kDlpErrNotFound) break;  // no database at or after the start index
    DlpDbListPage page;
    if (response.error != kDlpOk) {
      *error = "ReadDBList answered error " + std::to_string(response.error) + " (" + DlpErrorText(response.error) + ")";
      return false;
    }
    if (!ParseReadDbListResponse(response, &page, error)) return false;
    for (const DlpDbInfo& db : page.databases) {
      databases->push_back({db.creator, db.type, db.attributes, db.name, 0});
    }
    // Each page must move on, or the list would never end.
    if (!page.more || page.databases.empty() || page.lastIndex < request.startIndex || page.lastIndex == 0xFFFF) break;
    if (databases->size() > kMaxListedDatabases) {
      *error = "ReadDBList: the handheld lists more than " + std::to_string(kMaxListedDatabases) + " databases";
      return false;
    }
    request.startIndex = static_cast<uint16_t>(page.lastIndex + 1);
  }
  for (DatabaseSummary& db : *databases) {
    if (db.creator == kConduitCreator) db.recordCount = RecordCount(live, db.name);
    if (live.Lost()) return false;
  }
  return true;
}
