// handheld: a simulated Palm handheld that HotSyncs with a desktop over TCP, answering its
// requests from a folder of .pdb files. Exit 0: the desktop ended the sync normally;
// 1: the sync failed; 2: bad usage.
#include <cstdio>
#include <string>
#include <vector>

#include "dlp_functions.h"
#include "folder_files.h"
#include "handheld_options.h"
#include "handheld_session.h"
#include "packet_link.h"
#include "tcp_socket.h"
#include "terminal_text.h"
#include "user_info_file.h"

namespace {

constexpr int kConnectTimeoutMs = 10000;

const char kUsage[] =
    "usage: handheld sync --folder DIR [--host H] [--port N] [--user NAME]\n"
    "                     [--cancel-conduit] [--drop-at N|FUNCTION:N] [--silent-at N|FUNCTION:N]\n";

const char* StatusText(uint16_t status) {
  switch (status) {
    case kDlpSyncNormal:
      return "normal";
    case kDlpSyncOutOfMemory:
      return "out of memory";
    case kDlpSyncCancelled:
      return "cancelled by the user";
    case kDlpSyncOtherError:
      return "other error";
    case kDlpSyncIncompatible:
      return "incompatible";
    default:
      return "unknown status";
  }
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "handheld: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty() || arguments[0] != "sync") {
    std::fputs(kUsage, stderr);
    return 2;
  }
  HandheldOptions options;
  std::string error;
  if (!ParseHandheldOptions(std::vector<std::string>(arguments.begin() + 1, arguments.end()), &options, &error)) {
    std::fprintf(stderr, "handheld: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (!IsFolder(options.folder)) {
    std::fprintf(stderr, "handheld: \"%s\" is not a folder\n", options.folder.c_str());
    return 2;
  }
  DlpUserInfo user = LoadUserInfo(options.folder);
  if (!options.user.empty()) user.userName = options.user;
  std::string userName = EscapedShiftJis(user.userName);

  if (!NetworkStartup(&error)) return Fail(error);
  std::string desktop = options.host + ":" + std::to_string(options.port);
  std::unique_ptr<TcpStream> stream = TcpStream::Connect(options.host, options.port, kConnectTimeoutMs, &error);
  if (!stream) return Fail("cannot reach the desktop at " + desktop + ": " + error);
  PacketLink link(*stream);
  SessionResult result = HandheldSession(link, options, std::move(user)).Run();
  stream->Close();

  std::string summary = "handheld: \"" + userName + "\" with " + desktop + ", " + std::to_string(result.requests) +
                        " requests, ";
  if (!result.endOfSync) {
    std::printf("%sfailed\n", summary.c_str());
    return Fail(result.failure);
  }
  std::printf("%sended by the desktop: %s\n", summary.c_str(), StatusText(result.status));
  // The handheld that cancelled the sync itself expects the desktop to say so.
  bool expected = result.status == kDlpSyncNormal || (options.cancelConduit && result.status == kDlpSyncCancelled);
  if (!expected) return Fail(std::string("the desktop ended the sync with status ") + StatusText(result.status));
  return 0;
}
