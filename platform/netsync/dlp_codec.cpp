#include "dlp_codec.h"
