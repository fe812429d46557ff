// `hotsync sync`: one HotSync session of one conduit over the handheld folder, then its log.
#include <windows.h>

#include <cstdio>
#include <map>

#include "command_options.h"
#include "conduit_run.h"
#include "folder_files.h"
#include "host_paths.h"
#include "hotsync_commands.h"
#include "session_databases.h"

namespace {

const char kUsage[] =
    "usage: hotsync sync [--conduit PATH] [--handheld DIR] [--action N] [--fault op:n:code]... [--trace FILE]\n";

int Refuse(const std::string& why) {
  std::fprintf(stderr, "hotsync sync: %s\n%s", why.c_str(), kUsage);
  return 2;
}

}  // namespace

int RunSyncCommand(const std::vector<std::string>& arguments) {
  std::map<std::string, std::vector<std::string>> options;
  std::string error;
  std::vector<OptionRule> rules = ConduitOptionRules();
  rules.push_back({"--handheld", false});
  if (!ParseCommandOptions(arguments, rules, &options, &error)) return Refuse(error);
  ConduitSetup setup;
  int refused = ReadConduitSetup(options, &setup, &error);
  if (refused == 2) return Refuse(error);
  if (refused != 0) {
    std::fprintf(stderr, "hotsync sync: %s\n", error.c_str());
    return refused;
  }

  std::string handheld = HandheldFolderPath(options.count("--handheld") ? options["--handheld"][0] : "");
  if (!IsFolder(handheld) && !CreateDirectoryA(handheld.c_str(), nullptr)) {
    std::fprintf(stderr, "hotsync sync: cannot make the handheld folder %s\n", handheld.c_str());
    return 1;
  }
  SetEnvironmentVariableA("MARBELO_HANDHELD", handheld.c_str());
  // Settled before the listing, so that a finished leftover is listed to the conduit too.
  HandheldFolder folder(handheld);
  folder.SettleInterruptedSaves();
  std::vector<ListedDatabase> listed;
  if (!folder.List(&listed)) {
    std::fprintf(stderr, "hotsync sync: cannot read the handheld folder %s\n", handheld.c_str());
    return 1;
  }
  // The session's log lies beside the handheld folder and starts empty at each session.
  std::string log = handheld + ".log";
  ConduitOutcome outcome = RunConduit(setup, SessionDatabases(listed), log, true);
  if (!outcome.ran) {
    std::fprintf(stderr, "hotsync sync: %s\n", outcome.problem.c_str());
    return 1;
  }
  std::printf("hotsync: OpenConduit returned %ld\n--- HotSync log ---\n", static_cast<long>(outcome.result));
  PrintRaw(Utf8FromShiftJis(LogFileText(log)));
  std::printf("--- end of log ---\n");
  return outcome.result == 0 ? 0 : 1;
}
