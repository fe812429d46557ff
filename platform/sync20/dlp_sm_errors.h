// Which Sync Manager error code a live handheld's DLP error becomes. Portable.
#pragma once

#include <cstdint>

// A DLP error (non-zero) as the kSm code that means the same to a conduit, or kSmErrRefused.
int32_t SmErrorFromDlp(uint16_t dlpError);
