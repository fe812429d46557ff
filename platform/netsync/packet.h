// NetSync packet framing: a 6-byte header (type, transaction id, 32-bit big-endian length)
// before every payload, both ways.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum : uint8_t { kPacketData = 1, kPacketTickle = 2 };

constexpr size_t kPacketHeaderSize = 6;
// The largest payload we accept; a larger claimed length is refused before any allocation.
// A record is at most 64 KiB, so a real DLP packet stays far below this.
constexpr uint32_t kMaxPacketPayload = 256 * 1024;

struct PacketHeader {
  uint8_t type = kPacketData;
  uint8_t xid = 0;
  uint32_t length = 0;
};

// False with a reason for a type other than data or tickle, or a length over kMaxPacketPayload.
bool DecodePacketHeader(const uint8_t bytes[kPacketHeaderSize], PacketHeader* header, std::string* error);
// Header and payload as sent on the wire.
std::vector<uint8_t> EncodePacket(uint8_t type, uint8_t xid, const std::vector<uint8_t>& payload);
