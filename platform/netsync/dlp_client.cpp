#include "dlp_client.h"
