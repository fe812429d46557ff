// Texts of stream results, and the in-memory connection used by tests and the fuzz target.
#include "byte_stream.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

const char* StreamReadText(StreamRead result) {
  switch (result) {
    case StreamRead::kOk: return "received";
    case StreamRead::kClosed: return "the peer closed the connection";
    case StreamRead::kTimedOut: return "no data from the peer in time";
    case StreamRead::kFailed: return "the connection failed";
  }
  return "the connection failed";
}

// Bytes going one way between the two ends.
struct MemoryStream::Channel {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<uint8_t> bytes;
  bool writerClosed = false;
  bool readerClosed = false;
};

std::pair<std::unique_ptr<MemoryStream>, std::unique_ptr<MemoryStream>> MemoryStream::MakePair() {
  auto aToB = std::make_shared<Channel>();
  auto bToA = std::make_shared<Channel>();
  return {std::make_unique<MemoryStream>(bToA, aToB), std::make_unique<MemoryStream>(aToB, bToA)};
}

MemoryStream::MemoryStream(std::shared_ptr<Channel> incoming, std::shared_ptr<Channel> outgoing)
    : incoming_(std::move(incoming)), outgoing_(std::move(outgoing)) {}

MemoryStream::~MemoryStream() { Close(); }

bool MemoryStream::Send(const uint8_t* data, size_t size) {
  std::lock_guard<std::mutex> hold(outgoing_->lock);
  if (outgoing_->writerClosed || outgoing_->readerClosed) return false;
  outgoing_->bytes.insert(outgoing_->bytes.end(), data, data + size);
  outgoing_->changed.notify_all();
  return true;
}

StreamRead MemoryStream::Receive(uint8_t* data, size_t size, int timeoutMs) {
  std::unique_lock<std::mutex> hold(incoming_->lock);
  const bool ready = incoming_->changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
    return incoming_->readerClosed || incoming_->writerClosed || incoming_->bytes.size() >= size;
  });
  if (incoming_->readerClosed) return StreamRead::kClosed;
  if (incoming_->bytes.size() >= size) {
    for (size_t i = 0; i < size; ++i) data[i] = incoming_->bytes[i];
    incoming_->bytes.erase(incoming_->bytes.begin(), incoming_->bytes.begin() + static_cast<long>(size));
    return StreamRead::kOk;
  }
  return ready ? StreamRead::kClosed : StreamRead::kTimedOut;
}

void MemoryStream::Close() {
  {
    std::lock_guard<std::mutex> hold(incoming_->lock);
    incoming_->readerClosed = true;
    incoming_->changed.notify_all();
  }
  std::lock_guard<std::mutex> hold(outgoing_->lock);
  outgoing_->writerClosed = true;
  outgoing_->changed.notify_all();
}
