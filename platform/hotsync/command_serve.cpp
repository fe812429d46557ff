// `hotsync serve`: a network HotSync server. Listens for handhelds and runs one whole HotSync
// with each, one at a time (a handheld that connects meanwhile waits in the listen backlog).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "command_options.h"
#include "conduit_run.h"
#include "dlp_client.h"
#include "host_paths.h"
#include "hotsync_commands.h"
#include "netsync_port.h"
#include "serve_session.h"
#include "tcp_socket.h"

namespace {

const char kUsage[] =
    "usage: hotsync serve [--port N] [--bind ADDR] [--once] [--conduit PATH] [--action N] [--fault op:n:code]... "
    "[--trace FILE]\n";

constexpr int kAcceptPollMs = 500;
// How long Ctrl-C waits for a session to end before the process ends anyway (the conduit may
// be waiting for its user).
constexpr DWORD kStopGraceMs = 3000;

// What Ctrl-C reaches from the console's own thread.
std::mutex g_currentLock;
TcpStream* g_current = nullptr;  // the session's connection, under g_currentLock
volatile LONG g_stop = 0;
HANDLE g_finished = nullptr;

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  InterlockedExchange(&g_stop, 1);
  {
    std::lock_guard<std::mutex> current(g_currentLock);
    if (g_current != nullptr) g_current->Close();
  }
  if (WaitForSingleObject(g_finished, kStopGraceMs) != WAIT_OBJECT_0) {
    std::printf("hotsync serve: stopped while the conduit of the current session was still running\n");
    std::fflush(stdout);
    ExitProcess(1);
  }
  return TRUE;
}

int Refuse(const std::string& why) {
  std::fprintf(stderr, "hotsync serve: %s\n%s", why.c_str(), kUsage);
  return 2;
}

bool ParsePort(const std::string& text, uint16_t* port) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 1 || value > 0xFFFF) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

// The session's own log file, in "serve-logs" beside hotsync.exe.
std::string SessionLogPath(unsigned session) {
  std::string folder = HostFolder() + "\\serve-logs";
  CreateDirectoryA(folder.c_str(), nullptr);
  SYSTEMTIME now;
  GetLocalTime(&now);
  char name[64];
  std::snprintf(name, sizeof name, "\\%04u%02u%02u-%02u%02u%02u-%u.log", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond, session);
  return folder + name;
}

// SYNC20.dll as the conduit will find it: the one beside hotsync.exe, loaded first.
AttachLiveHandheldFunction LoadAttach(std::string* error) {
  HMODULE sync = LoadLibraryA((HostFolder() + "\\SYNC20.dll").c_str());
  if (sync == nullptr) sync = LoadLibraryA("SYNC20.dll");
  if (sync == nullptr) {
    *error = "cannot load SYNC20.dll (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  auto attach =
      reinterpret_cast<AttachLiveHandheldFunction>(reinterpret_cast<void*>(GetProcAddress(sync, "SmAttachLiveHandheld")));
  if (attach == nullptr) *error = "SYNC20.dll cannot take a live handheld (no SmAttachLiveHandheld)";
  return attach;
}

void PrintSession(const std::string& peer, const ServedSession& session) {
  std::string who = session.user.empty() ? "a handheld" : "\"" + ConsoleText(session.user) + "\"";
  PrintRaw("hotsync serve: " + who + " from " + peer + ": " + ConsoleText(session.activity) + "; " +
           ConsoleText(session.result) + "\n");
}

int Serve(TcpListener& listener, const ServeSettings& base, bool once) {
  unsigned sessions = 0;
  while (InterlockedCompareExchange(&g_stop, 0, 0) == 0) {
    std::string error;
    std::unique_ptr<TcpStream> stream = listener.Accept(kAcceptPollMs, &error);
    if (!stream) {
      if (!error.empty()) {
        std::printf("hotsync serve: a connection failed (%s)\n", error.c_str());
        std::fflush(stdout);
        Sleep(kAcceptPollMs);
      }
      continue;
    }
    {
      std::lock_guard<std::mutex> current(g_currentLock);
      g_current = stream.get();
    }
    std::printf("hotsync serve: handheld connected from %s\n", stream->PeerText().c_str());
    std::fflush(stdout);
    ServeSettings settings = base;
    settings.logPath = SessionLogPath(++sessions);
    PacketLink link(*stream);
    ServedSession session = ServeHandheld(link, settings);
    {
      std::lock_guard<std::mutex> current(g_currentLock);
      g_current = nullptr;
    }
    stream->Close();
    PrintSession(stream->PeerText(), session);
    std::fflush(stdout);
    if (once) return session.completed ? 0 : 1;
  }
  std::printf("hotsync serve: stopped\n");
  return 0;
}

}  // namespace

int RunServeCommand(const std::vector<std::string>& arguments) {
  // --once is the one option without a value.
  std::vector<std::string> valued;
  bool once = false;
  for (const std::string& argument : arguments) {
    if (argument == "--once") {
      once = true;
    } else {
      valued.push_back(argument);
    }
  }
  std::map<std::string, std::vector<std::string>> options;
  std::string error;
  std::vector<OptionRule> rules = ConduitOptionRules();
  rules.push_back({"--port", false});
  rules.push_back({"--bind", false});
  if (!ParseCommandOptions(valued, rules, &options, &error)) return Refuse(error);
  uint16_t port = kNetSyncPort;
  if (options.count("--port") && !ParsePort(options["--port"][0], &port)) return Refuse("--port needs a number from 1 to 65535");
  std::string bind = options.count("--bind") ? options["--bind"][0] : "";
  ServeSettings settings;
  int refused = ReadConduitSetup(options, &settings.conduit, &error);
  if (refused == 2) return Refuse(error);
  if (refused != 0) {
    std::fprintf(stderr, "hotsync serve: %s\n", error.c_str());
    return refused;
  }
  settings.attach = LoadAttach(&error);
  if (settings.attach == nullptr) {
    std::fprintf(stderr, "hotsync serve: %s\n", error.c_str());
    return 1;
  }
  settings.answerTimeoutMs = kDlpAnswerTimeoutMs;
  if (!NetworkStartup(&error)) {
    std::fprintf(stderr, "hotsync serve: %s\n", error.c_str());
    return 1;
  }
  TcpListener listener;
  if (!listener.Listen(bind, port, &error)) {
    std::fprintf(stderr, "hotsync serve: %s\n", error.c_str());
    return 1;
  }
  g_finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  std::printf("listening on %s:%u\n", listener.BoundAddress().c_str(), static_cast<unsigned>(listener.BoundPort()));
  std::fflush(stdout);
  int result = Serve(listener, settings, once);
  listener.Close();
  std::fflush(stdout);
  SetEvent(g_finished);
  return result;
}
