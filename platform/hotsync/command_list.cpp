// `hotsync list`: every database of the handheld folder, or why a file is not one.
#include <cstdio>
#include <map>

#include "command_options.h"
#include "folder_files.h"
#include "handheld_folder.h"
#include "host_paths.h"
#include "hotsync_commands.h"
#include "terminal_text.h"

int RunListCommand(const std::vector<std::string>& arguments) {
  std::map<std::string, std::vector<std::string>> options;
  std::string error;
  if (!ParseCommandOptions(arguments, {{"--handheld", false}}, &options, &error)) {
    std::fprintf(stderr, "hotsync list: %s\nusage: hotsync list [--handheld DIR]\n", error.c_str());
    return 2;
  }
  std::string folder = HandheldFolderPath(options.count("--handheld") ? options["--handheld"][0] : "");
  if (!IsFolder(folder)) {
    std::fprintf(stderr, "hotsync list: there is no handheld folder %s yet; the first hotsync sync makes it\n",
                 folder.c_str());
    return 1;
  }
  HandheldFolder handheld(folder);
  handheld.SettleInterruptedSaves();
  std::vector<ListedDatabase> databases;
  if (!handheld.List(&databases)) {
    std::fprintf(stderr, "hotsync list: cannot read the handheld folder %s\n", folder.c_str());
    return 1;
  }
  // Names come from files anyone may have put there: escaped, never raw to the terminal.
  std::string out;
  char details[128];
  for (const ListedDatabase& listed : databases) {
    if (listed.error != PalmDbError::kOk) {
      out += EscapedShiftJis(listed.fileName) + ": not a valid database (" + PalmDbErrorText(listed.error) + ")\n";
      continue;
    }
    const PalmDatabase& db = listed.database;
    std::snprintf(details, sizeof details, " creator=%s type=%s attributes=0x%04X records=%u\n",
                  FourCharText(db.creator).c_str(), FourCharText(db.type).c_str(), db.attributes,
                  static_cast<unsigned>(db.records.size()));
    out += "\"" + EscapedShiftJis(db.name) + "\"" + details;
  }
  out = Utf8FromShiftJis(out);
  PrintRaw(out);
  return 0;
}
