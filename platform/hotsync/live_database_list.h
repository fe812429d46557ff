// The live handheld's RAM databases, read with ReadDBList page by page, with the record count
// of each database of the conduit's creator (as the folder handheld's list has them).
#pragma once

#include <string>
#include <vector>

#include "live_link.h"
#include "session_databases.h"

// False with a reason when the link is lost or the handheld answers what no list can be.
bool ReadHandheldDatabases(LiveLink& live, std::vector<DatabaseSummary>* databases, std::string* error);
