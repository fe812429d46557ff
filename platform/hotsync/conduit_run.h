// What `hotsync sync` and `hotsync serve` share: choosing the conduit, its action, fault plan
// and trace from the command's options, and one call of its OpenConduit over a session record.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "command_options.h"
#include "session_record.h"

struct ConduitSetup {
  std::string conduit;  // full path of the conduit library
  int32_t action = 0;
  bool actionGiven = false;  // --action: the kept action is neither used nor used up
  std::string faults;        // the fault plan's text, "" for none
  std::string trace;         // full path of the trace file, "" for none
};

// --conduit, --action, --fault (repeats) and --trace.
std::vector<OptionRule> ConduitOptionRules();

// The setup the options ask for. 0, or the exit code with the reason in *error: 2 for bad
// usage, 1 when no conduit is registered.
int ReadConduitSetup(std::map<std::string, std::vector<std::string>>& options, ConduitSetup* setup, std::string* error);

struct ConduitOutcome {
  bool ran = false;     // false: the library could not be loaded or has no OpenConduit (see problem)
  int32_t result = 0;   // what OpenConduit returned
  std::string problem;
};

// Names the log file (emptied first), the fault plan and the trace for the services, loads the
// conduit, calls OpenConduit with a session record listing entries, unloads it, and uses up a
// kept next-only action. With announce, prints which conduit runs before the call.
ConduitOutcome RunConduit(const ConduitSetup& setup, const std::vector<HandheldDatabaseEntry>& entries,
                          const std::string& logPath, bool announce);

// The log file's bytes (Shift-JIS lines with time stamps), "" when there is none.
std::string LogFileText(const std::string& path);

// A path made absolute.
std::string FullPath(const std::string& path);
