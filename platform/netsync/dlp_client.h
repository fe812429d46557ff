// The desktop's side of DLP: one request out, its answer back, each wait bounded; after a
// transport failure every later call fails at once with the first reason.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "dlp_codec.h"
#include "packet_link.h"

// How long the desktop waits for a handheld's answer.
constexpr int kDlpAnswerTimeoutMs = 30000;

class DlpClient {
 public:
  // Numbers its packets with link.Xids(), after the handshake's.
  explicit DlpClient(PacketLink& link, int answerTimeoutMs = kDlpAnswerTimeoutMs)
      : link_(link), answerTimeoutMs_(answerTimeoutMs) {}

  // True when an answer to this request arrived (its error may be a DLP error: see
  // response->error). False on a timeout (answerTimeoutMs of silence, or kDesktopTickleWaits
  // times that of tickles alone), a closed connection, an answer with another xid or function,
  // or bytes that do not decode; the client is then Broken().
  bool Call(const DlpRequest& request, DlpResponse* response, std::string* error);
  // The same with encoded bytes (the request's first byte is its function): the handheld's
  // answer as it sent it, and decoded when `decoded` is given.
  bool Exchange(const std::vector<uint8_t>& request, std::vector<uint8_t>* response, std::string* error,
                DlpResponse* decoded = nullptr);

  // Thread-safe: a watch thread may break the client while another thread calls.
  bool Broken() const;
  std::string BrokenReason() const;
  // Breaks the client for a failure seen outside it; the first reason is kept.
  void MarkBroken(const std::string& reason);
  void SetAnswerTimeout(int timeoutMs) { answerTimeoutMs_ = timeoutMs; }

 private:
  // Sends one request and takes its answer, bytes and decoded; breaks the client on failure.
  bool Transact(const std::vector<uint8_t>& request, uint8_t function, std::vector<uint8_t>* responseBytes,
                DlpResponse* response, std::string* error);
  bool Break(const std::string& reason, std::string* error);

  PacketLink& link_;
  int answerTimeoutMs_;
  mutable std::mutex stateLock_;
  std::string brokenReason_;  // empty while the client works
};
