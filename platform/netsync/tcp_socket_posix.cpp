#include "tcp_socket.h"
