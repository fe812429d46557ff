#include "byte_order.h"
