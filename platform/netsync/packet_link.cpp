#include "packet_link.h"
