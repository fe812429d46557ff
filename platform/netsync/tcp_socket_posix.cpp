// TCP sockets on POSIX: non-blocking descriptors, every wait a poll() with a deadline.
#include "tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// 1: ready, 0: the deadline passed, -1: failure.
int WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int result = poll(&entry, 1, MillisecondsLeft(deadline));
    if (result > 0) return 1;
    if (result == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

bool MakeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Requests and answers are small and alternate: without this each could wait for a delayed ACK.
void SendAtOnce(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::string AddressText(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = "?";
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return text;
}

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

bool NetworkStartup(std::string*) {
  // A write to a closed connection must fail with EPIPE, not end the program.
  signal(SIGPIPE, SIG_IGN);
  return true;
}

std::unique_ptr<TcpStream> TcpStream::Connect(const std::string& host, uint16_t port, int timeoutMs,
                                              std::string* error) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int lookup = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (lookup != 0 || found == nullptr) {
    *error = "cannot resolve " + host + ": " + gai_strerror(lookup);
    return nullptr;
  }
  sockaddr_in address{};
  std::memcpy(&address, found->ai_addr, sizeof address);
  freeaddrinfo(found);

  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0 || !MakeNonBlocking(fd)) {
    *error = SystemError("cannot make a socket");
    if (fd >= 0) close(fd);
    return nullptr;
  }
  const std::string peer = AddressText(address) + ":" + std::to_string(port);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
    *error = SystemError("cannot connect to " + peer);
    close(fd);
    return nullptr;
  }
  const int ready = WaitFor(fd, POLLOUT, deadline);
  int failure = 0;
  socklen_t size = sizeof failure;
  if (ready <= 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) != 0 || failure != 0) {
    if (ready == 0) {
      *error = "no connection to " + peer + " within " + std::to_string(timeoutMs) + " ms";
    } else {
      errno = failure != 0 ? failure : errno;
      *error = SystemError("cannot connect to " + peer);
    }
    close(fd);
    return nullptr;
  }
  SendAtOnce(fd);
  return std::make_unique<TcpStream>(fd, peer);
}

TcpStream::TcpStream(NativeSocket socket, std::string peerText) : socket_(socket), peerText_(std::move(peerText)) {}

TcpStream::~TcpStream() {
  if (socket_ != kNoSocket) close(static_cast<int>(socket_));
}

bool TcpStream::Send(const uint8_t* data, size_t size) {
  const int fd = static_cast<int>(socket_);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kTcpSendTimeoutMs);
  size_t sent = 0;
  while (sent < size) {
    const ssize_t result = send(fd, data + sent, size - sent, MSG_NOSIGNAL);
    if (result > 0) {
      sent += static_cast<size_t>(result);
    } else if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (WaitFor(fd, POLLOUT, deadline) != 1) return false;
    } else if (result < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

StreamRead TcpStream::Receive(uint8_t* data, size_t size, int timeoutMs) {
  const int fd = static_cast<int>(socket_);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  size_t received = 0;
  while (received < size) {
    if (closed_) return StreamRead::kClosed;
    const ssize_t result = recv(fd, data + received, size - received, 0);
    if (result > 0) {
      received += static_cast<size_t>(result);
    } else if (result == 0) {
      return StreamRead::kClosed;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      const int ready = WaitFor(fd, POLLIN, deadline);
      if (ready == 0) return StreamRead::kTimedOut;
      if (ready < 0) return StreamRead::kFailed;
    } else if (errno != EINTR) {
      return errno == ECONNRESET ? StreamRead::kClosed : StreamRead::kFailed;
    }
  }
  return StreamRead::kOk;
}

void TcpStream::Close() {
  closed_ = true;
  shutdown(static_cast<int>(socket_), SHUT_RDWR);
}

TcpListener::~TcpListener() { Close(); }

bool TcpListener::Listen(const std::string& bindAddress, uint16_t port, std::string* error) {
  Close();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  const std::string wanted = bindAddress.empty() ? "0.0.0.0" : bindAddress;
  if (inet_pton(AF_INET, wanted.c_str(), &address.sin_addr) != 1) {
    *error = "not an IPv4 address: " + wanted;
    return false;
  }
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) {
    *error = SystemError("cannot make a socket");
    return false;
  }
  // A restarted server can take its port back while old connections linger in TIME_WAIT.
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0 ||
      !MakeNonBlocking(fd) || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    *error = SystemError("cannot listen on " + wanted + ":" + std::to_string(port));
    close(fd);
    return false;
  }
  socket_ = fd;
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
  const int fd = static_cast<int>(socket_);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const int ready = WaitFor(fd, POLLIN, deadline);
    if (ready == 0) return nullptr;
    if (ready < 0) {
      *error = SystemError("waiting for a connection");
      return nullptr;
    }
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int connection = accept(fd, reinterpret_cast<sockaddr*>(&peer), &size);
    if (connection < 0) {
      // The peer may have given up between poll and accept: wait on.
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED || errno == EINTR) continue;
      *error = SystemError("cannot accept a connection");
      return nullptr;
    }
    if (!MakeNonBlocking(connection)) {
      *error = SystemError("cannot set up a connection");
      close(connection);
      return nullptr;
    }
    SendAtOnce(connection);
    return std::make_unique<TcpStream>(connection, AddressText(peer) + ":" + std::to_string(ntohs(peer.sin_port)));
  }
}

void TcpListener::Close() {
  if (socket_ != kNoSocket) close(static_cast<int>(socket_));
  socket_ = kNoSocket;
}
