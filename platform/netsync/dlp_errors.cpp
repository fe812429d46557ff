#include "dlp_errors.h"
