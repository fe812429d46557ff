// Palm database dates (seconds since 1904-01-01, the handheld's own clock) as DLP dates.
// Portable.
#pragma once

#include <cstdint>

#include "dlp_functions.h"

// 0 (never) gives the DLP "no date", year 0.
DlpDate DlpDateFromPalmSeconds(uint32_t seconds);
