// The steps of a served HotSync, in the order a handheld expects them.
#include "serve_session.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "dlp_errors.h"
#include "dlp_functions.h"
#include "handshake.h"
#include "hotsync_log_lines.h"
#include "host_paths.h"
#include "live_database_list.h"
#include "live_link.h"
#include "session_databases.h"

namespace {

DlpDate Now() {
  std::time_t now = std::time(nullptr);
  std::tm local = *std::localtime(&now);
  DlpDate date;
  date.year = static_cast<uint16_t>(local.tm_year + 1900);
  date.month = static_cast<uint8_t>(local.tm_mon + 1);
  date.day = static_cast<uint8_t>(local.tm_mday);
  date.hour = static_cast<uint8_t>(local.tm_hour);
  date.minute = static_cast<uint8_t>(local.tm_min);
  date.second = static_cast<uint8_t>(local.tm_sec);
  return date;
}

// The failure of a step as the session's result: the lost link's reason, or the answer's error.
std::string StepFailure(const LiveLink& live, const char* step, const DlpResponse& response) {
  if (live.Lost()) return "connection lost (" + live.LostReason() + ")";
  return std::string(step) + " answered error " + std::to_string(response.error) + " (" +
         DlpErrorText(response.error) + ")";
}

// Sends each line the conduit logged to the handheld's HotSync log and prints it.
void DeliverLog(LiveLink& live, const std::string& logPath) {
  for (const std::string& line : HotSyncLogLines(LogFileText(logPath))) {
    PrintRaw("  log: " + ConsoleText(line) + "\n");
    DlpResponse response;
    if (!live.Lost()) live.Call(MakeAddSyncLogEntryRequest(line + "\n"), &response);
  }
}

}  // namespace

ServedSession ServeHandheld(PacketLink& link, const ServeSettings& settings) {
  ServedSession session;
  session.activity = "nothing sent or retrieved";
  std::string error;
  if (!HandshakeAsDesktop(link, settings.answerTimeoutMs, &error)) {
    session.result = "handshake failed (" + error + ")";
    return session;
  }
  LiveLink live(link, settings.answerTimeoutMs);
  live.StartWatch();

  DlpResponse response;
  if (!live.Call(MakeReadSysInfoRequest(kDesktopDlpVersion), &response) || response.error != kDlpOk) {
    session.result = StepFailure(live, "ReadSysInfo", response);
    return session;
  }
  DlpUserInfo user;
  if (!live.Call(MakeReadUserInfoRequest(), &response) || response.error != kDlpOk ||
      !ParseReadUserInfoResponse(response, &user, &error)) {
    session.result = error.empty() ? StepFailure(live, "ReadUserInfo", response) : "ReadUserInfo: " + error;
    return session;
  }
  session.user = user.userName;

  std::vector<DatabaseSummary> databases;
  if (!ReadHandheldDatabases(live, &databases, &error)) {
    session.result = live.Lost() ? "connection lost (" + live.LostReason() + ")" : error;
    return session;
  }

  uint16_t endStatus = kDlpSyncNormal;
  if (!live.Call(MakeOpenConduitRequest(), &response)) {
    session.result = "connection lost (" + live.LostReason() + ")";
    return session;
  }
  if (response.error == kDlpErrCancelSync) {
    session.activity = "cancelled on the handheld";
    session.result = "cancelled on the handheld";
    endStatus = kDlpSyncCancelled;
  } else if (response.error != kDlpOk) {
    session.result = StepFailure(live, "OpenConduit", response);
    endStatus = kDlpSyncOtherError;
  } else {
    LiveHandheldLink forConduit = live.ForSyncManager();
    settings.attach(&forConduit);
    ConduitOutcome outcome = RunConduit(settings.conduit, ConduitDatabases(databases), settings.logPath, false);
    settings.attach(nullptr);
    session.activity = live.Activity().Summary();
    if (!outcome.ran) {
      session.result = outcome.problem;
      endStatus = kDlpSyncOtherError;
    }
    DeliverLog(live, settings.logPath);
  }

  DlpUserInfoUpdate update;
  update.lastSync = Now();
  update.modifiedFlags = kDlpUserModifiedSyncDate;
  if (!live.Lost()) live.Call(MakeWriteUserInfoRequest(update), &response);
  if (!live.Lost()) live.Call(MakeEndOfSyncRequest(DlpEndOfSyncRequest{endStatus}), &response);
  if (live.Lost()) {
    session.result = "connection lost (" + live.LostReason() + ")";
    return session;
  }
  session.completed = true;
  if (session.result.empty()) session.result = "completed";
  return session;
}
