// The desktop's transaction numbering: 1 to 0xFE, then 1 again (0 and 0xFF are never used).
#include "xid.h"

uint8_t DesktopXids::Next() {
  last_ = last_ >= 0xFE ? 1 : static_cast<uint8_t>(last_ + 1);
  return last_;
}
