// Whole packets over a byte stream: one sender at a time, tickles skipped on receipt.
#include "packet_link.h"

#include <chrono>

namespace {

std::string WaitText(int timeoutMs) {
  if (timeoutMs % 1000 == 0) return std::to_string(timeoutMs / 1000) + " s";
  return std::to_string(timeoutMs) + " ms";
}

std::string ReadFailure(StreamRead result, int timeoutMs) {
  if (result == StreamRead::kTimedOut) return "nothing from the peer within " + WaitText(timeoutMs);
  return StreamReadText(result);
}

bool OnlyTickles(int overallMs, std::string* error) {
  *error = "only tickles from the peer for " + WaitText(overallMs) + ", no answer";
  return false;
}

}  // namespace

bool PacketLink::SendPacket(uint8_t type, uint8_t xid, const std::vector<uint8_t>& payload) {
  const std::vector<uint8_t> bytes = EncodePacket(type, xid, payload);
  std::lock_guard<std::mutex> hold(sendLock_);
  return stream_.Send(bytes.data(), bytes.size());
}

// A tickle answers nothing, so its xid means nothing; 0 is an xid no desktop packet carries.
bool PacketLink::SendTickle() { return SendPacket(kPacketTickle, 0, {}); }

bool PacketLink::ReceivePacket(int timeoutMs, PacketHeader* header, std::vector<uint8_t>* payload,
                               std::string* error, int overallMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(overallMs);
  for (;;) {
    int waitMs = timeoutMs;
    bool cutByOverall = false;
    if (overallMs > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return OnlyTickles(overallMs, error);
      if (left < waitMs) {
        waitMs = static_cast<int>(left);
        cutByOverall = true;
      }
    }
    uint8_t headerBytes[kPacketHeaderSize];
    StreamRead result = stream_.Receive(headerBytes, kPacketHeaderSize, waitMs);
    if (result == StreamRead::kTimedOut && cutByOverall) return OnlyTickles(overallMs, error);
    if (result != StreamRead::kOk) {
      *error = ReadFailure(result, timeoutMs);
      return false;
    }
    PacketHeader decoded;
    if (!DecodePacketHeader(headerBytes, &decoded, error)) return false;
    // The length is at most kMaxPacketPayload here, so this allocation is bounded.
    std::vector<uint8_t> bytes(decoded.length);
    if (decoded.length > 0) {
      result = stream_.Receive(bytes.data(), bytes.size(), timeoutMs);
      if (result != StreamRead::kOk) {
        *error = ReadFailure(result, timeoutMs) + " inside a packet of " + std::to_string(decoded.length) + " bytes";
        return false;
      }
    }
    // A tickle only shows the peer is alive: wait again, the full time (within overallMs). Its payload (none is
    // expected) is read and dropped so the stream stays in step.
    if (decoded.type == kPacketTickle) continue;
    *header = decoded;
    *payload = std::move(bytes);
    return true;
  }
}
