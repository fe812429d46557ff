// Whole NetSync packets over a ByteStream: sends from any thread, receives that skip tickles.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "byte_stream.h"
#include "packet.h"
#include "xid.h"

// How many silence timeouts the desktop waits for one answer while the handheld only tickles:
// generous for a slow handheld, yet a peer that tickles and never answers is given up.
constexpr int kDesktopTickleWaits = 10;

class PacketLink {
 public:
  explicit PacketLink(ByteStream& stream) : stream_(stream) {}

  // Thread-safe: each packet goes out whole under a lock. LiveLink already sends one packet at
  // a time (its watch thread tickles only while no request is in flight); the lock keeps any
  // other caller from interleaving bytes.
  bool SendPacket(uint8_t type, uint8_t xid, const std::vector<uint8_t>& payload);
  bool SendTickle();
  // The next data packet. A tickle is a sign of life: it is skipped and the wait of timeoutMs
  // starts again, but never past overallMs from the call (0: no overall limit). False with a
  // reason on a timeout, a closed or failed connection, a packet type other than data/tickle,
  // or a length over kMaxPacketPayload (refused before allocating).
  bool ReceivePacket(int timeoutMs, PacketHeader* header, std::vector<uint8_t>* payload, std::string* error,
                     int overallMs = 0);

  // The desktop's numbering, shared by the handshake and the DLP client on this link.
  DesktopXids& Xids() { return xids_; }
  ByteStream& Stream() { return stream_; }

 private:
  ByteStream& stream_;
  std::mutex sendLock_;
  DesktopXids xids_;
};
