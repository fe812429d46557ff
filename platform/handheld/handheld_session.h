// One network HotSync from the handheld's side: the handshake, then an answer to every DLP
// request of the desktop until EndOfSync, the connection's end or a failure. Portable.
#pragma once

#include <cstdint>
#include <string>

#include "dlp_functions.h"
#include "handheld_database_service.h"
#include "handheld_options.h"
#include "packet_link.h"

// How long the handheld waits for the desktop's next packet (a tickle starts the wait again).
constexpr int kHandheldWaitMs = 30000;
// How long --silent-at keeps the connection open without answering, at most.
constexpr int kHandheldSilenceMs = 60000;

constexpr const char* kSyncLogFileName = "HotSync.log";

struct SessionResult {
  bool endOfSync = false;  // the desktop ended the session with EndOfSync
  uint16_t status = 0;     // its status
  unsigned requests = 0;   // DLP requests received
  std::string failure;     // why the session broke off, when it did
};

class HandheldSession {
 public:
  // user: the handheld's user record (kept in the folder again as the desktop changes it).
  HandheldSession(PacketLink& link, const HandheldOptions& options, DlpUserInfo user, int waitMs = kHandheldWaitMs);

  SessionResult Run();

 private:
  DlpResponse Answer(const DlpRequest& request, SessionResult* result);
  // --drop-at / --silent-at: ends the session as asked; true when it did.
  bool FailAsAsked(uint8_t function, unsigned sessionCount, unsigned functionCount, SessionResult* result);
  void WaitSilently();
  DlpResponse AnswerSysInfo(const DlpRequest& request);
  DlpResponse AnswerWriteUserInfo(const DlpRequest& request);
  DlpResponse AnswerSyncLogEntry(const DlpRequest& request);
  DlpResponse AnswerEndOfSync(const DlpRequest& request, SessionResult* result);
  DlpResponse AnswerDatabaseRequest(const DlpRequest& request);
  DlpResponse AnswerRecordRequest(const DlpRequest& request);

  PacketLink& m_link;
  const HandheldOptions& m_options;
  DlpUserInfo m_user;
  int m_waitMs;
  HandheldDatabases m_databases;
  unsigned m_functionCounts[256] = {};
};
