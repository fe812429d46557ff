#include "xid.h"
