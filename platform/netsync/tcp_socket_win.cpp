// TCP sockets on Windows (Winsock 2): non-blocking sockets, every wait a select() with a
// deadline (select rather than WSAPoll, which Windows XP lacks).
#include "tcp_socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

enum class Direction { kRead, kWrite };

SOCKET Handle(NativeSocket socket) { return static_cast<SOCKET>(socket); }

// 1: ready, 0: the deadline passed, -1: failure. A failed connect shows in the except set.
int WaitFor(SOCKET socket, Direction direction, Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
  const long long wait = left > 0 ? left : 0;
  timeval timeout;
  timeout.tv_sec = static_cast<long>(wait / 1000000);
  timeout.tv_usec = static_cast<long>(wait % 1000000);
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(socket, &ready);
  fd_set failed;
  FD_ZERO(&failed);
  FD_SET(socket, &failed);
  const int result = select(0, direction == Direction::kRead ? &ready : nullptr,
                            direction == Direction::kWrite ? &ready : nullptr, &failed, &timeout);
  if (result == SOCKET_ERROR) return -1;
  if (result == 0) return 0;
  return FD_ISSET(socket, &failed) ? -1 : 1;
}

bool MakeNonBlocking(SOCKET socket) {
  u_long on = 1;
  return ioctlsocket(socket, FIONBIO, &on) == 0;
}

// Requests and answers are small and alternate: without this each could wait for a delayed ACK.
void SendAtOnce(SOCKET socket) {
  const BOOL on = TRUE;
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
}

std::string AddressText(const sockaddr_in& address) {
  const unsigned long value = ntohl(address.sin_addr.s_addr);
  char text[16];
  std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", value >> 24 & 0xFF, value >> 16 & 0xFF, value >> 8 & 0xFF,
                value & 0xFF);
  return text;
}

// Winsock (and wine) may not wake a select() when another thread shuts the socket down, so
// waits on a connection look at the Close flag at least this often.
constexpr auto kCloseCheckInterval = std::chrono::milliseconds(100);

// WaitFor in slices until the deadline or a Close; -1 also when closed.
int WaitUnlessClosed(SOCKET socket, Direction direction, Clock::time_point deadline, const std::atomic<bool>& closed) {
  for (;;) {
    if (closed) return -1;
    const Clock::time_point sliceEnd = std::min(deadline, Clock::now() + kCloseCheckInterval);
    const int ready = WaitFor(socket, direction, sliceEnd);
    if (ready != 0 || sliceEnd == deadline) return closed ? -1 : ready;
  }
}

std::string SocketError(const std::string& what) { return what + ": Winsock error " + std::to_string(WSAGetLastError()); }

}  // namespace

bool NetworkStartup(std::string* error) {
  WSADATA data;
  const int result = WSAStartup(MAKEWORD(2, 2), &data);
  if (result == 0) return true;
  *error = "cannot start Winsock: error " + std::to_string(result);
  return false;
}

std::unique_ptr<TcpStream> TcpStream::Connect(const std::string& host, uint16_t port, int timeoutMs,
                                              std::string* error) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr) {
    *error = SocketError("cannot resolve " + host);
    return nullptr;
  }
  sockaddr_in address{};
  memcpy(&address, found->ai_addr, sizeof address);
  freeaddrinfo(found);

  const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket == INVALID_SOCKET || !MakeNonBlocking(socket)) {
    *error = SocketError("cannot make a socket");
    if (socket != INVALID_SOCKET) closesocket(socket);
    return nullptr;
  }
  const std::string peer = AddressText(address) + ":" + std::to_string(port);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      WSAGetLastError() != WSAEWOULDBLOCK) {
    *error = SocketError("cannot connect to " + peer);
    closesocket(socket);
    return nullptr;
  }
  const int ready = WaitFor(socket, Direction::kWrite, deadline);
  if (ready != 1) {
    *error = ready == 0 ? "no connection to " + peer + " within " + std::to_string(timeoutMs) + " ms"
                        : "cannot connect to " + peer;
    closesocket(socket);
    return nullptr;
  }
  SendAtOnce(socket);
  return std::make_unique<TcpStream>(static_cast<NativeSocket>(socket), peer);
}

TcpStream::TcpStream(NativeSocket socket, std::string peerText) : socket_(socket), peerText_(std::move(peerText)) {}

TcpStream::~TcpStream() {
  if (socket_ != kNoSocket) closesocket(Handle(socket_));
}

bool TcpStream::Send(const uint8_t* data, size_t size) {
  const SOCKET socket = Handle(socket_);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kTcpSendTimeoutMs);
  size_t sent = 0;
  while (sent < size) {
    const int chunk = static_cast<int>(size - sent > 0x10000 ? 0x10000 : size - sent);
    const int result = send(socket, reinterpret_cast<const char*>(data + sent), chunk, 0);
    if (result > 0) {
      sent += static_cast<size_t>(result);
    } else if (result == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
      if (WaitUnlessClosed(socket, Direction::kWrite, deadline, closed_) != 1) return false;
    } else {
      return false;
    }
  }
  return true;
}

StreamRead TcpStream::Receive(uint8_t* data, size_t size, int timeoutMs) {
  const SOCKET socket = Handle(socket_);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  size_t received = 0;
  while (received < size) {
    const int chunk = static_cast<int>(size - received > 0x10000 ? 0x10000 : size - received);
    const int result = recv(socket, reinterpret_cast<char*>(data + received), chunk, 0);
    if (result > 0) {
      received += static_cast<size_t>(result);
    } else if (result == 0) {
      return StreamRead::kClosed;
    } else if (WSAGetLastError() == WSAEWOULDBLOCK) {
      const int ready = WaitUnlessClosed(socket, Direction::kRead, deadline, closed_);
      if (closed_) return StreamRead::kClosed;
      if (ready == 0) return StreamRead::kTimedOut;
      if (ready < 0) return StreamRead::kFailed;
    } else {
      const int failure = WSAGetLastError();
      return failure == WSAECONNRESET || failure == WSAESHUTDOWN || failure == WSAECONNABORTED ? StreamRead::kClosed
                                                                                               : StreamRead::kFailed;
    }
  }
  return StreamRead::kOk;
}

void TcpStream::Close() {
  closed_ = true;
  shutdown(Handle(socket_), SD_BOTH);
}

TcpListener::~TcpListener() { Close(); }

bool TcpListener::Listen(const std::string& bindAddress, uint16_t port, std::string* error) {
  Close();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  const std::string wanted = bindAddress.empty() ? "0.0.0.0" : bindAddress;
  address.sin_addr.s_addr = inet_addr(wanted.c_str());
  if (address.sin_addr.s_addr == INADDR_NONE && wanted != "255.255.255.255") {
    *error = "not an IPv4 address: " + wanted;
    return false;
  }
  const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket == INVALID_SOCKET) {
    *error = SocketError("cannot make a socket");
    return false;
  }
  // No SO_REUSEADDR: on Windows it would let a second server take a port already in use.
  int size = sizeof address;
  if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(socket, 4) != 0 ||
      !MakeNonBlocking(socket) || getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    *error = SocketError("cannot listen on " + wanted + ":" + std::to_string(port));
    closesocket(socket);
    return false;
  }
  socket_ = static_cast<NativeSocket>(socket);
  boundAddress_ = AddressText(address);
  boundPort_ = ntohs(address.sin_port);
  return true;
}

std::unique_ptr<TcpStream> TcpListener::Accept(int timeoutMs, std::string* error) {
  error->clear();
  if (socket_ == kNoSocket) {
    *error = "not listening";
    return nullptr;
  }
  const SOCKET socket = Handle(socket_);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const int ready = WaitFor(socket, Direction::kRead, deadline);
    if (ready == 0) return nullptr;
    if (ready < 0) {
      *error = SocketError("waiting for a connection");
      return nullptr;
    }
    sockaddr_in peer{};
    int size = sizeof peer;
    const SOCKET connection = accept(socket, reinterpret_cast<sockaddr*>(&peer), &size);
    if (connection == INVALID_SOCKET) {
      // The peer may have given up between select and accept: wait on.
      const int failure = WSAGetLastError();
      if (failure == WSAEWOULDBLOCK || failure == WSAECONNRESET) continue;
      *error = SocketError("cannot accept a connection");
      return nullptr;
    }
    // An accepted socket inherits the listener's non-blocking mode.
    SendAtOnce(connection);
    return std::make_unique<TcpStream>(static_cast<NativeSocket>(connection),
                                       AddressText(peer) + ":" + std::to_string(ntohs(peer.sin_port)));
  }
}

void TcpListener::Close() {
  if (socket_ != kNoSocket) closesocket(Handle(socket_));
  socket_ = kNoSocket;
}
