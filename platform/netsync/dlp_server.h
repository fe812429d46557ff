// The handheld's side of DLP: take the desktop's next request, answer with its xid.
#pragma once

#include <cstdint>
#include <string>

#include "dlp_codec.h"
#include "packet_link.h"

// The next request within timeoutMs of silence (tickles count as life). False with a reason on
// a transport failure or bytes that are no DLP request; an unknown function code is not an
// error here (answer it with MakeErrorResponse(function, kDlpErrIllegalRequest)).
bool ReceiveRequest(PacketLink& link, int timeoutMs, uint8_t* xid, DlpRequest* request, std::string* error);
// The answer, carrying the xid of the request it answers.
bool SendResponse(PacketLink& link, uint8_t xid, const DlpResponse& response);
