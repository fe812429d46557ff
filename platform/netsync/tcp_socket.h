// TCP connections for network HotSync: a listener and a stream, both with bounded waits.
// One header; tcp_socket_posix.cpp and tcp_socket_win.cpp implement it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "byte_stream.h"

// A socket handle of either platform (a POSIX descriptor or a Winsock SOCKET).
using NativeSocket = std::intptr_t;
constexpr NativeSocket kNoSocket = -1;

// Once per process before any socket: WSAStartup on Windows, SIGPIPE ignored on POSIX.
bool NetworkStartup(std::string* error);

class TcpStream : public ByteStream {
 public:
  // Null with a reason when no connection is made within timeoutMs.
  static std::unique_ptr<TcpStream> Connect(const std::string& host, uint16_t port, int timeoutMs,
                                            std::string* error);
  TcpStream(NativeSocket socket, std::string peerText);
  ~TcpStream() override;
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  // Waits at most kTcpSendTimeoutMs for the peer to take the bytes.
  bool Send(const uint8_t* data, size_t size) override;
  StreamRead Receive(uint8_t* data, size_t size, int timeoutMs) override;
  // Shuts the connection down; the handle is released by the destructor.
  void Close() override;

  // The peer's address and port, "192.168.1.33:50012".
  const std::string& PeerText() const { return peerText_; }

 private:
  NativeSocket socket_;
  std::string peerText_;
  std::atomic<bool> closed_{false};  // set by Close, seen by a wait on another thread
};

// How long a send may wait for a peer that does not read.
constexpr int kTcpSendTimeoutMs = 30000;

class TcpListener {
 public:
  TcpListener() = default;
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // bindAddress: a dotted IPv4 address, or "" / "0.0.0.0" for every address; port 0 lets the
  // system choose (see BoundPort).
  bool Listen(const std::string& bindAddress, uint16_t port, std::string* error);
  // The next connection, or null: *error empty when nobody connected within timeoutMs,
  // else the reason.
  std::unique_ptr<TcpStream> Accept(int timeoutMs, std::string* error);
  void Close();

  std::string BoundAddress() const { return boundAddress_; }
  uint16_t BoundPort() const { return boundPort_; }

 private:
  NativeSocket socket_ = kNoSocket;
  std::string boundAddress_;
  uint16_t boundPort_ = 0;
};
