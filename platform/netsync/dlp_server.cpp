// The handheld's side of DLP: requests in, answers out with the request's xid.
#include "dlp_server.h"

RequestRead ReceiveRequest(PacketLink& link, int timeoutMs, uint8_t* xid, DlpRequest* request, std::string* error) {
  PacketHeader header;
  std::vector<uint8_t> payload;
  if (!link.ReceivePacket(timeoutMs, &header, &payload, error)) return RequestRead::kFailed;
  if (payload.empty()) {
    *error = "the desktop sent an empty packet";
    return RequestRead::kFailed;
  }
  *xid = header.xid;
  if (!DecodeDlpRequest(payload.data(), payload.size(), request, error)) {
    request->function = payload[0];
    request->arguments.clear();
    return RequestRead::kUndecodable;
  }
  return RequestRead::kOk;
}

bool SendResponse(PacketLink& link, uint8_t xid, const DlpResponse& response) {
  return link.SendPacket(kPacketData, xid, EncodeDlpResponse(response));
}
