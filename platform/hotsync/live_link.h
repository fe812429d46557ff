// The host's end of a live handheld: every DLP request of the session (the host's own and
// the conduit's, through SYNC20.dll's callback) goes through here one at a time; a watch thread
// sends a tickle when nothing has gone out for a while and notices a connection that is gone.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dlp_client.h"
#include "live_handheld_link.h"
#include "packet_link.h"
#include "session_activity.h"

// How long the link may stay quiet before the watch thread sends a tickle.
constexpr int kTickleIntervalMs = 5000;

class LiveLink {
 public:
  LiveLink(PacketLink& link, int answerTimeoutMs);
  ~LiveLink();
  LiveLink(const LiveLink&) = delete;
  LiveLink& operator=(const LiveLink&) = delete;

  // A request of the host's own. False when the link is lost (see LostReason); a DLP error
  // is an answer (response->error).
  bool Call(const DlpRequest& request, DlpResponse* response);

  // What SYNC20.dll calls for the conduit; counted in Activity().
  LiveHandheldLink ForSyncManager();

  void StartWatch();
  void StopWatch();

  // The client's broken state: the first failure of a request, of a tickle, or an answer too
  // large for the Sync Manager.
  bool Lost() const;
  std::string LostReason() const;

  const SessionActivity& Activity() const { return m_activity; }

 private:
  static int32_t ExchangeForSyncManager(void* context, const uint8_t* request, uint32_t size, uint8_t* response,
                                        uint32_t capacity, uint32_t* responseSize);
  int32_t ConduitExchange(const uint8_t* request, uint32_t size, uint8_t* response, uint32_t capacity,
                          uint32_t* responseSize);
  // Call() for encoded bytes: the answer as the handheld sent it, and decoded.
  bool Exchange(const std::vector<uint8_t>& request, std::vector<uint8_t>* answer, DlpResponse* decoded);
  void Watch();
  void TickleWhenQuiet();

  PacketLink& m_link;
  DlpClient m_client;
  SessionActivity m_activity;
  std::mutex m_inFlight;  // held while a request waits for its answer
  std::chrono::steady_clock::time_point m_lastSent;  // under m_inFlight
  std::mutex m_state;
  std::condition_variable m_wake;
  bool m_stopWatch = false;  // under m_state
  std::thread m_watch;
};
