// One HotSync with a handheld connected over the network: handshake, what the handheld is,
// its databases, the conduit over the live handheld, the log to the handheld, the end.
#pragma once

#include <string>

#include "conduit_run.h"
#include "live_handheld_link.h"
#include "packet_link.h"

// How SYNC20.dll (the one the conduit uses, loaded by the host) takes a live handheld.
using AttachLiveHandheldFunction = void (*)(const LiveHandheldLink* link);

struct ServedSession {
  std::string user;      // the handheld's user name (Shift-JIS), "" before it is known
  std::string activity;  // what the conduit did (Shift-JIS names)
  std::string result;    // "completed", "cancelled on the handheld", or what went wrong
  bool completed = false;  // the session reached EndOfSync
};

struct ServeSettings {
  ConduitSetup conduit;
  std::string logPath;  // the session's own HotSync log file
  AttachLiveHandheldFunction attach = nullptr;
  int answerTimeoutMs = 0;
};

// Runs the session over link; every line the conduit logged is printed and sent to the handheld.
// Closing the link's stream from another thread (Ctrl-C) makes every later step fail at once.
ServedSession ServeHandheld(PacketLink& link, const ServeSettings& settings);
