// The handheld's side of DLP: take the desktop's next request, answer with its xid.
#pragma once

#include <cstdint>
#include <string>

#include "dlp_codec.h"
#include "packet_link.h"

enum class RequestRead {
  kOk,           // *xid and *request hold the request
  kUndecodable,  // a packet that is no DLP request: *xid and request->function (its first
                 // byte) are set, so it can be answered (kDlpErrBadWrapper); *error says why
  kFailed,       // a transport failure or an empty packet; *error says which
};

// The next request within timeoutMs of silence (tickles count as life). An unknown function
// code is not an error here (answer it with MakeErrorResponse(function, kDlpErrIllegalRequest)).
RequestRead ReceiveRequest(PacketLink& link, int timeoutMs, uint8_t* xid, DlpRequest* request, std::string* error);
// The answer, carrying the xid of the request it answers.
bool SendResponse(PacketLink& link, uint8_t xid, const DlpResponse& response);
