// The handheld's side of a session: each request parsed, answered from the folder, and
// answered with the error code of the DLP table when it cannot be done.
#include "handheld_session.h"

#include <chrono>
#include <cstdio>

#include "dlp_errors.h"
#include "dlp_server.h"
#include "folder_files.h"
#include "handshake.h"
#include "log_file.h"
#include "user_info_file.h"

namespace {

// Palm OS 5.0, release build; DLP 1.2 compatible down to 1.0.
constexpr uint32_t kRomVersion = 0x05003000;
constexpr DlpVersion kHandheldDlpVersion = {1, 2};
constexpr DlpVersion kCompatibleDlpVersion = {1, 0};

// A request whose arguments the parser refused: none where some are needed, else a wrong size.
DlpResponse Refused(const DlpRequest& request) {
  return MakeErrorResponse(request.function,
                           request.arguments.empty() ? kDlpErrArgumentMissing : kDlpErrArgumentSize);
}

}  // namespace

HandheldSession::HandheldSession(PacketLink& link, const HandheldOptions& options, DlpUserInfo user, int waitMs)
    : m_link(link), m_options(options), m_user(std::move(user)), m_waitMs(waitMs), m_databases(options.folder) {}

SessionResult HandheldSession::Run() {
  SessionResult result;
  std::string error;
  if (FailsHere(m_options.dropAt, 0, 0, 0) || FailsHere(m_options.silentAt, 0, 0, 0)) {
    m_link.SendPacket(kPacketData, kHandheldFirstXid,
                      std::vector<uint8_t>(std::begin(kHandshakePacket1), std::end(kHandshakePacket1)));
    FailAsAsked(0, 0, 0, &result);
    return result;
  }
  if (!HandshakeAsHandheld(m_link, m_waitMs, &error)) {
    result.failure = "handshake: " + error;
    return result;
  }
  // The handheld's own log shows the last session, as a Palm's does.
  ReplaceFileSafely(JoinPath(m_options.folder, kSyncLogFileName), {});
  for (;;) {
    uint8_t xid = 0;
    DlpRequest request;
    const RequestRead read = ReceiveRequest(m_link, m_waitMs, &xid, &request, &error);
    if (read == RequestRead::kFailed) {
      result.failure = "waiting for the desktop's next request: " + error;
      return result;
    }
    // Counted before it is decoded, so a fault can be asked for at an undecodable request too.
    const uint8_t function = request.function;
    ++result.requests;
    if (FailAsAsked(function, result.requests, ++m_functionCounts[function], &result)) return result;
    const DlpResponse response =
        read == RequestRead::kOk ? Answer(request, &result) : MakeErrorResponse(function, kDlpErrBadWrapper);
    if (!SendResponse(m_link, xid, response)) {
      result.failure = "could not send the answer to " + DlpFunctionName(function);
      return result;
    }
    if (result.endOfSync) return result;
  }
}

bool HandheldSession::FailAsAsked(uint8_t function, unsigned sessionCount, unsigned functionCount,
                                  SessionResult* result) {
  std::string where = sessionCount == 0 ? "in the handshake"
                                        : "at request " + std::to_string(sessionCount) + " (" +
                                              DlpFunctionName(function) + ")";
  if (FailsHere(m_options.dropAt, function, sessionCount, functionCount)) {
    m_link.Stream().Close();
    result->failure = "dropped the connection " + where + ", as --drop-at asked";
    return true;
  }
  if (FailsHere(m_options.silentAt, function, sessionCount, functionCount)) {
    WaitSilently();
    result->failure = "went silent " + where + ", as --silent-at asked";
    return true;
  }
  return false;
}

void HandheldSession::WaitSilently() {
  // Whatever arrives is dropped; the wait ends when the desktop gives up or the bound passes.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHandheldSilenceMs);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    uint8_t byte;
    if (m_link.Stream().Receive(&byte, 1, static_cast<int>(left.count())) != StreamRead::kOk) break;
  }
  m_link.Stream().Close();
}

DlpResponse HandheldSession::Answer(const DlpRequest& request, SessionResult* result) {
  std::string error;
  switch (request.function) {
    case kDlpReadSysInfo:
      return AnswerSysInfo(request);
    case kDlpReadUserInfo:
      if (!ParseReadUserInfoRequest(request, &error)) return Refused(request);
      return MakeReadUserInfoResponse(m_user);
    case kDlpWriteUserInfo:
      return AnswerWriteUserInfo(request);
    case kDlpOpenConduit:
      if (!ParseOpenConduitRequest(request, &error)) return Refused(request);
      return m_options.cancelConduit ? MakeErrorResponse(request.function, kDlpErrCancelSync)
                                     : MakeOpenConduitResponse();
    case kDlpReadDBList:
    case kDlpOpenDB:
    case kDlpCreateDB:
    case kDlpCloseDB:
    case kDlpDeleteDB:
    case kDlpReadOpenDBInfo:
      return AnswerDatabaseRequest(request);
    case kDlpReadRecord:
    case kDlpWriteRecord:
    case kDlpDeleteRecord:
      return AnswerRecordRequest(request);
    case kDlpAddSyncLogEntry:
      return AnswerSyncLogEntry(request);
    case kDlpEndOfSync:
      return AnswerEndOfSync(request, result);
    default:
      return MakeErrorResponse(request.function, kDlpErrIllegalRequest);
  }
}

DlpResponse HandheldSession::AnswerSysInfo(const DlpRequest& request) {
  std::string error;
  DlpVersion desktop;
  if (!ParseReadSysInfoRequest(request, &desktop, &error)) return Refused(request);
  DlpSysInfo info;
  info.romVersion = kRomVersion;
  info.productId = {0, 0, 0, 0};
  info.hasDlpVersion = true;
  info.dlpVersion = kHandheldDlpVersion;
  info.compatibleVersion = kCompatibleDlpVersion;
  info.largestRecord = HandheldDatabases::kLargestRecord;
  return MakeReadSysInfoResponse(info);
}

DlpResponse HandheldSession::AnswerWriteUserInfo(const DlpRequest& request) {
  std::string error;
  DlpUserInfoUpdate update;
  if (!ParseWriteUserInfoRequest(request, &update, &error)) return Refused(request);
  DlpUserInfo changed = m_user;
  ApplyUserInfoUpdate(update, &changed);
  if (!SaveUserInfo(m_options.folder, changed)) return MakeErrorResponse(request.function, kDlpErrSystem);
  m_user = changed;
  return MakeWriteUserInfoResponse();
}

DlpResponse HandheldSession::AnswerSyncLogEntry(const DlpRequest& request) {
  std::string error, text;
  if (!ParseAddSyncLogEntryRequest(request, &text, &error)) return Refused(request);
  // Desktops end each entry with a line feed; the log file gives every entry its own line.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!AppendLogEntryNow(JoinPath(m_options.folder, kSyncLogFileName), text.c_str())) {
    return MakeErrorResponse(request.function, kDlpErrSystem);
  }
  return MakeAddSyncLogEntryResponse();
}

DlpResponse HandheldSession::AnswerEndOfSync(const DlpRequest& request, SessionResult* result) {
  std::string error;
  DlpEndOfSyncRequest end;
  if (!ParseEndOfSyncRequest(request, &end, &error)) return Refused(request);
  result->endOfSync = true;
  result->status = end.status;
  if (end.status == kDlpSyncNormal && m_user.lastSync.year != 0) m_user.lastSuccessfulSync = m_user.lastSync;
  // The session is over either way; a record that cannot be kept is only reported.
  if (!SaveUserInfo(m_options.folder, m_user)) {
    std::fprintf(stderr, "handheld: could not write %s in %s\n", kUserInfoFileName, m_options.folder.c_str());
  }
  return MakeEndOfSyncResponse();
}

DlpResponse HandheldSession::AnswerDatabaseRequest(const DlpRequest& request) {
  std::string error;
  uint16_t result = kDlpOk;
  switch (request.function) {
    case kDlpReadDBList: {
      DlpDbListRequest asked;
      DlpDbListPage page;
      if (!ParseReadDbListRequest(request, &asked, &error)) return Refused(request);
      result = m_databases.ReadDbList(asked, &page);
      if (result == kDlpOk) return MakeReadDbListResponse(page);
      break;
    }
    case kDlpOpenDB: {
      DlpOpenDbRequest asked;
      uint8_t handle = 0;
      if (!ParseOpenDbRequest(request, &asked, &error)) return Refused(request);
      result = m_databases.OpenDb(asked, &handle);
      if (result == kDlpOk) return MakeOpenDbResponse(handle);
      break;
    }
    case kDlpCreateDB: {
      DlpCreateDbRequest asked;
      uint8_t handle = 0;
      if (!ParseCreateDbRequest(request, &asked, &error)) return Refused(request);
      result = m_databases.CreateDb(asked, &handle);
      if (result == kDlpOk) return MakeCreateDbResponse(handle);
      break;
    }
    case kDlpCloseDB: {
      DlpCloseDbRequest asked;
      if (!ParseCloseDbRequest(request, &asked, &error)) return Refused(request);
      result = m_databases.CloseDb(asked);
      if (result == kDlpOk) return MakeCloseDbResponse();
      break;
    }
    case kDlpDeleteDB: {
      DlpDeleteDbRequest asked;
      if (!ParseDeleteDbRequest(request, &asked, &error)) return Refused(request);
      result = m_databases.DeleteDb(asked);
      if (result == kDlpOk) return MakeDeleteDbResponse();
      break;
    }
    default: {  // kDlpReadOpenDBInfo
      uint8_t handle = 0;
      uint16_t count = 0;
      if (!ParseReadOpenDbInfoRequest(request, &handle, &error)) return Refused(request);
      result = m_databases.ReadOpenDbInfo(handle, &count);
      if (result == kDlpOk) return MakeReadOpenDbInfoResponse(count);
      break;
    }
  }
  return MakeErrorResponse(request.function, result);
}

DlpResponse HandheldSession::AnswerRecordRequest(const DlpRequest& request) {
  std::string error;
  uint16_t result = kDlpOk;
  switch (request.function) {
    case kDlpReadRecord: {
      DlpReadRecordRequest asked;
      DlpRecord record;
      if (!ParseReadRecordRequest(request, &asked, &error)) return Refused(request);
      result = m_databases.ReadRecord(asked, &record);
      if (result == kDlpOk) return MakeReadRecordResponse(record);
      break;
    }
    case kDlpWriteRecord: {
      DlpWriteRecordRequest asked;
      uint32_t id = 0;
      if (!ParseWriteRecordRequest(request, &asked, &error)) return Refused(request);
      result = m_databases.WriteRecord(asked, &id);
      if (result == kDlpOk) return MakeWriteRecordResponse(id);
      break;
    }
    default: {  // kDlpDeleteRecord
      DlpDeleteRecordRequest asked;
      if (!ParseDeleteRecordRequest(request, &asked, &error)) return Refused(request);
      result = m_databases.DeleteRecord(asked);
      if (result == kDlpOk) return MakeDeleteRecordResponse();
      break;
    }
  }
  return MakeErrorResponse(request.function, result);
}
