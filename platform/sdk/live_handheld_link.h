// How the host lends SYNC20.dll a handheld connected over the network: a plain C callback
// that carries one DLP request to the handheld and brings back its answer. Exported by name
// (SmAttachLiveHandheld), for hosts only; conduits never import it.
#pragma once

#include <cstdint>

extern "C" {

// Sends request (size bytes, one DLP request) and waits for the handheld's answer; puts its
// bytes in response (capacity bytes) and their count in *responseSize. Answers 0, or a
// non-zero code when the link failed (closed, silent, garbage, an answer beyond capacity):
// the connection is then lost for good.
typedef int32_t (*LiveHandheldExchange)(void* context, const uint8_t* request, uint32_t size, uint8_t* response,
                                         uint32_t capacity, uint32_t* responseSize);

struct LiveHandheldLink {
  void* context;
  LiveHandheldExchange exchange;
};

#ifdef _WIN32
// Sends the conduit's database operations to this handheld from the next register-conduit on;
// null goes back to the handheld folder (and makes a conduit still registered fail with
// kSmErrLinkLost). The link is copied; its context must live until it is detached.
void SmAttachLiveHandheld(const LiveHandheldLink* link);
#endif
}
