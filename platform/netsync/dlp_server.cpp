// The handheld's side of DLP: requests in, answers out with the request's xid.
#include "dlp_server.h"

bool ReceiveRequest(PacketLink& link, int timeoutMs, uint8_t* xid, DlpRequest* request, std::string* error) {
  PacketHeader header;
  std::vector<uint8_t> payload;
  if (!link.ReceivePacket(timeoutMs, &header, &payload, error)) return false;
  if (!DecodeDlpRequest(payload.data(), payload.size(), request, error)) return false;
  *xid = header.xid;
  return true;
}

bool SendResponse(PacketLink& link, uint8_t xid, const DlpResponse& response) {
  return link.SendPacket(kPacketData, xid, EncodeDlpResponse(response));
}
