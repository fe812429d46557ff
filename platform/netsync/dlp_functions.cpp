#include "dlp_functions.h"
