// The TCP port a desktop listens on for network HotSync, and a handheld connects to.
#pragma once

#include <cstdint>

constexpr uint16_t kNetSyncPort = 14238;
