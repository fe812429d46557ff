// The opening handshake. Checked: each handheld packet's length and its first two bytes (they
// say it is a NetSync handheld at this step, not some other program on the port). Not
// checked: the handheld's xids and its device-specific bytes, which differ between devices
// and which no desktop interprets.
#include "handshake.h"

#include <cstdio>

namespace {

std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }

std::string Hex2(const std::vector<uint8_t>& payload) {
  char text[16];
  if (payload.size() < 2) return "too short";
  std::snprintf(text, sizeof text, "%02x %02x", payload[0], payload[1]);
  return text;
}

// Receives handshake packet `number` and checks its size and first two bytes; tickles count as
// life for at most overallMs (0: no limit).
bool ExpectPacket(PacketLink& link, int timeoutMs, int overallMs, int number, size_t size, uint8_t first,
                  uint8_t second, uint8_t* xid, std::string* error) {
  PacketHeader header;
  std::vector<uint8_t> payload;
  std::string why;
  if (!link.ReceivePacket(timeoutMs, &header, &payload, &why, overallMs)) {
    *error = "handshake packet " + std::to_string(number) + ": " + why;
    return false;
  }
  if (payload.size() != size) {
    *error = "handshake packet " + std::to_string(number) + " has " + std::to_string(payload.size()) +
             " bytes, not " + std::to_string(size);
    return false;
  }
  if (payload[0] != first || payload[1] != second) {
    *error = "handshake packet " + std::to_string(number) + " begins " + Hex2(payload) + ", not a NetSync peer";
    return false;
  }
  *xid = header.xid;
  return true;
}

bool Send(PacketLink& link, int number, uint8_t xid, const uint8_t* data, size_t size, std::string* error) {
  if (link.SendPacket(kPacketData, xid, Bytes(data, size))) return true;
  *error = "handshake packet " + std::to_string(number) + ": the connection failed while sending";
  return false;
}

}  // namespace

bool HandshakeAsDesktop(PacketLink& link, int timeoutMs, std::string* error) {
  const int overallMs = kDesktopTickleWaits * timeoutMs;
  uint8_t xid = 0;
  return ExpectPacket(link, timeoutMs, overallMs, 1, sizeof kHandshakePacket1, 0x90, 0x01, &xid, error) &&
         Send(link, 2, link.Xids().Next(), kHandshakePacket2, sizeof kHandshakePacket2, error) &&
         ExpectPacket(link, timeoutMs, overallMs, 3, sizeof kHandshakePacket3, 0x92, 0x01, &xid, error) &&
         Send(link, 4, link.Xids().Next(), kHandshakePacket4, sizeof kHandshakePacket4, error) &&
         ExpectPacket(link, timeoutMs, overallMs, 5, sizeof kHandshakePacket5, 0x93, 0x00, &xid, error);
}

bool HandshakeAsHandheld(PacketLink& link, int timeoutMs, std::string* error) {
  uint8_t xid = 0;
  return Send(link, 1, kHandheldFirstXid, kHandshakePacket1, sizeof kHandshakePacket1, error) &&
         ExpectPacket(link, timeoutMs, 0, 2, sizeof kHandshakePacket2, 0x12, 0x01, &xid, error) &&
         Send(link, 3, xid, kHandshakePacket3, sizeof kHandshakePacket3, error) &&
         ExpectPacket(link, timeoutMs, 0, 4, sizeof kHandshakePacket4, 0x13, 0x01, &xid, error) &&
         Send(link, 5, xid, kHandshakePacket5, sizeof kHandshakePacket5, error);
}
