// NetSync packet header: encoding, and decoding that refuses what we never accept.
#include "packet.h"

#include <algorithm>

namespace {

void EncodePacketHeader(const PacketHeader& header, uint8_t out[kPacketHeaderSize]) {
  out[0] = header.type;
  out[1] = header.xid;
  out[2] = static_cast<uint8_t>(header.length >> 24);
  out[3] = static_cast<uint8_t>(header.length >> 16);
  out[4] = static_cast<uint8_t>(header.length >> 8);
  out[5] = static_cast<uint8_t>(header.length);
}

}  // namespace

bool DecodePacketHeader(const uint8_t bytes[kPacketHeaderSize], PacketHeader* header, std::string* error) {
  PacketHeader decoded;
  decoded.type = bytes[0];
  decoded.xid = bytes[1];
  decoded.length = static_cast<uint32_t>(bytes[2]) << 24 | static_cast<uint32_t>(bytes[3]) << 16 |
                   static_cast<uint32_t>(bytes[4]) << 8 | bytes[5];
  if (decoded.type != kPacketData && decoded.type != kPacketTickle) {
    *error = "packet type " + std::to_string(decoded.type) + " is not a NetSync data or tickle packet";
    return false;
  }
  if (decoded.length > kMaxPacketPayload) {
    *error = "packet claims " + std::to_string(decoded.length) + " bytes, more than the " +
             std::to_string(kMaxPacketPayload) + " accepted";
    return false;
  }
  *header = decoded;
  return true;
}

std::vector<uint8_t> EncodePacket(uint8_t type, uint8_t xid, const std::vector<uint8_t>& payload) {
  PacketHeader header;
  header.type = type;
  header.xid = xid;
  header.length = static_cast<uint32_t>(payload.size());
  std::vector<uint8_t> bytes(kPacketHeaderSize + payload.size());
  EncodePacketHeader(header, bytes.data());
  std::copy(payload.begin(), payload.end(), bytes.begin() + kPacketHeaderSize);
  return bytes;
}
