#include "byte_stream.h"
