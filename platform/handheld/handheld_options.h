// The command line of the simulated handheld: "handheld sync --folder DIR [options]".
// Portable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "netsync_port.h"

// Where --drop-at or --silent-at acts: the n-th request of the session, or the n-th request
// of one DLP function; "0" means in the handshake, right after the handheld's first packet.
struct FailurePoint {
  bool set = false;
  uint8_t function = 0;  // 0: any request
  unsigned count = 0;
};

struct HandheldOptions {
  std::string folder;
  std::string host = "127.0.0.1";
  uint16_t port = kNetSyncPort;
  std::string user;  // empty: the kept one
  bool cancelConduit = false;
  FailurePoint dropAt;
  FailurePoint silentAt;
};

// arguments: what follows "sync". False with a reason on a bad or missing option.
bool ParseHandheldOptions(const std::vector<std::string>& arguments, HandheldOptions* options, std::string* error);

// "N" or "FUNCTION:N" (FUNCTION as named in DlpFunctionName, e.g. WriteRecord:2).
bool ParseFailurePoint(const std::string& text, FailurePoint* point, std::string* error);

// Whether the request that is the session's sessionCount-th and the functionCount-th of its
// function is where point acts.
bool FailsHere(const FailurePoint& point, uint8_t function, unsigned sessionCount, unsigned functionCount);
