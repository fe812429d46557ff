// A connection that carries bytes both ways (a TCP socket, or memory in tests), with every
// wait bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

enum class StreamRead { kOk, kClosed, kTimedOut, kFailed };

// "closed", "timed out", ... for messages.
const char* StreamReadText(StreamRead result);

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // All the bytes or false (the peer is gone, or did not take them within a bound).
  virtual bool Send(const uint8_t* data, size_t size) = 0;
  // Exactly `size` bytes within `timeoutMs` in total, or the reason it could not.
  virtual StreamRead Receive(uint8_t* data, size_t size, int timeoutMs) = 0;
  // Ends the connection both ways; safe from another thread (a waiting Receive returns).
  virtual void Close() = 0;
};

// One end of a connection held in memory; the pair's ends talk to each other. For tests
// and for feeding recorded bytes to a reader.
class MemoryStream : public ByteStream {
 public:
  struct Channel;
  static std::pair<std::unique_ptr<MemoryStream>, std::unique_ptr<MemoryStream>> MakePair();
  MemoryStream(std::shared_ptr<Channel> incoming, std::shared_ptr<Channel> outgoing);
  ~MemoryStream() override;

  bool Send(const uint8_t* data, size_t size) override;
  StreamRead Receive(uint8_t* data, size_t size, int timeoutMs) override;
  // The peer reads what was already sent, then sees the end.
  void Close() override;

 private:
  std::shared_ptr<Channel> incoming_;
  std::shared_ptr<Channel> outgoing_;
};
