#include "dlp_server.h"
