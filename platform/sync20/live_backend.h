// A live handheld behind the Sync Manager: each database operation becomes one DLP request
// (or, for a large record, a few) carried by the host's link. Handles are the handheld's.
// Once the link fails, every later operation fails at once with kSmErrLinkLost.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "dlp_codec.h"
#include "handheld_backend.h"
#include "live_handheld_link.h"

// The largest piece of a record asked for in one ReadRecord: some handhelds fail on one read
// of a record near their largest size (0xFFE1).
constexpr uint16_t kLiveReadPiece = 0x8000;

class LiveBackend : public HandheldBackend {
 public:
  explicit LiveBackend(const LiveHandheldLink& link);

  std::string TraceText() const override { return "handheld=live"; }
  int32_t Open(const std::string& name, uint8_t* dbHandle, int32_t mode) override;
  int32_t Create(NewDatabaseInfo* info) override;
  int32_t Close(uint8_t dbHandle) override;
  int32_t Delete(const std::string& name) override;
  int32_t Write(RecordTransfer* record, const uint8_t* data) override;
  int32_t Read(RecordTransfer* record, uint8_t* buffer) override;
  int32_t Clear(uint8_t dbHandle) override;
  int32_t Count(uint8_t dbHandle, uint16_t* count) override;
  // Closes what the conduit left open on the handheld.
  void Release() override;

  // The host took its link back: nothing more goes through it.
  void Disconnect() { m_lost = true; }

 private:
  // Carries request and decodes its answer. kSmOk, the answer's DLP error as a kSm code, or
  // kSmErrLinkLost (the link failed, or the answer is not one to this request).
  int32_t Call(const DlpRequest& request, DlpResponse* response);
  // An answer whose arguments do not parse: the handheld is not to be trusted further.
  int32_t Garbled();

  LiveHandheldLink m_link;
  bool m_lost = false;
  std::vector<uint8_t> m_answer;  // room for the largest packet the host accepts
  std::set<uint8_t> m_open;       // handles the conduit opened and has not closed
};
