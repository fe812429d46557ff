// Choosing and running the conduit of a session.
#include "conduit_run.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "configure_command.h"
#include "fault_plan.h"
#include "folder_files.h"
#include "registered_conduit.h"

namespace {

using OpenConduitFunction = int32_t (*)(void* progress, HotSyncSessionRecord* record);

}  // namespace

std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return length == 0 || length >= MAX_PATH ? path : std::string(full, length);
}

std::string LogFileText(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, 16 * 1024 * 1024, &bytes) != FileRead::kOk) return "";
  return std::string(bytes.begin(), bytes.end());
}

std::vector<OptionRule> ConduitOptionRules() {
  return {{"--conduit", false}, {"--action", false}, {"--fault", true}, {"--trace", false}};
}

int ReadConduitSetup(std::map<std::string, std::vector<std::string>>& options, ConduitSetup* setup, std::string* error) {
  // Without --action, the session gets the action kept from `hotsync configure`.
  setup->action = KeptActionForSync();
  setup->actionGiven = options.count("--action") > 0;
  if (setup->actionGiven) {
    const std::string& text = options["--action"][0];
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || text.empty() || value < INT32_MIN || value > INT32_MAX) {
      *error = "--action needs a number";
      return 2;
    }
    setup->action = static_cast<int32_t>(value);
  }
  setup->faults.clear();
  for (const std::string& rule : options["--fault"]) setup->faults += (setup->faults.empty() ? "" : ",") + rule;
  FaultPlan plan;
  std::string why;
  if (!plan.Parse(setup->faults, &why)) {
    *error = "bad --fault: " + why;
    return 2;
  }
  setup->trace = options.count("--trace") ? FullPath(options["--trace"][0]) : "";
  // Without --conduit, the session runs the conduit registered for the handheld's creator.
  if (options.count("--conduit")) {
    setup->conduit = FullPath(options["--conduit"][0]);
  } else if (FindRegisteredConduit("ZHMQ", &setup->conduit, &why) != RegisteredConduit::kFound) {
    *error = why + "; no conduit runs";
    return 1;
  }
  return 0;
}

ConduitOutcome RunConduit(const ConduitSetup& setup, const std::vector<HandheldDatabaseEntry>& entries,
                          const std::string& logPath, bool announce) {
  ConduitOutcome outcome;
  DeleteFileA(logPath.c_str());
  SetEnvironmentVariableA("MARBELO_LOG", logPath.c_str());
  SetEnvironmentVariableA("MARBELO_FAULTS", setup.faults.empty() ? nullptr : setup.faults.c_str());
  SetEnvironmentVariableA("MARBELO_TRACE", setup.trace.empty() ? nullptr : setup.trace.c_str());

  std::vector<HandheldDatabaseEntry> held = entries;
  std::vector<HandheldDatabaseEntry*> list;
  for (HandheldDatabaseEntry& entry : held) list.push_back(&entry);
  list.push_back(nullptr);
  HotSyncSessionRecord record = {};
  record.action = setup.action;
  record.databaseList = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(list.data()));

  HMODULE library = LoadLibraryA(setup.conduit.c_str());
  if (library == nullptr) {
    outcome.problem = "cannot load the conduit " + setup.conduit + " (error " + std::to_string(GetLastError()) + ")";
    return outcome;
  }
  auto openConduit = reinterpret_cast<OpenConduitFunction>(reinterpret_cast<void*>(GetProcAddress(library, "OpenConduit")));
  if (openConduit == nullptr) {
    FreeLibrary(library);
    outcome.problem = setup.conduit + " has no OpenConduit";
    return outcome;
  }
  if (announce) {
    std::printf("hotsync: session of %s, action %ld, %u database(s) of ZHMQ listed\n", setup.conduit.c_str(),
                static_cast<long>(setup.action), static_cast<unsigned>(entries.size()));
  }
  // The progress argument stands for HotSync Manager's own window object; conduits only
  // check that there is one.
  int progress = 0;
  outcome.result = openConduit(&progress, &record);
  outcome.ran = true;
  FreeLibrary(library);
  if (!setup.actionGiven) KeptActionUsed();
  return outcome;
}
