// Transaction ids: the handheld opens with 0xFF; the desktop numbers its packets 1 to 0xFE
// and starts again at 1; an answer carries the xid of the packet it answers.
#pragma once

#include <cstdint>

constexpr uint8_t kHandheldFirstXid = 0xFF;

// The desktop's numbering of the packets it sends.
class DesktopXids {
 public:
  // 1, 2, ... 0xFE, 1, ...
  uint8_t Next();

 private:
  uint8_t last_ = 0;
};
