// Big-endian fields written into and read from network byte buffers, one field at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Appends big-endian fields to a growing buffer.
class BigEndianWriter {
 public:
  void Put8(uint8_t value);
  void Put16(uint16_t value);
  void Put32(uint32_t value);
  void PutBytes(const uint8_t* data, size_t size);
  void PutBytes(const std::vector<uint8_t>& data);
  // The string's bytes and a terminating NUL.
  void PutString(const std::string& text);

  // The bytes written so far; the writer starts empty again.
  std::vector<uint8_t> Take() {
    std::vector<uint8_t> taken;
    taken.swap(bytes_);
    return taken;
  }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads big-endian fields from a buffer it does not own; every getter returns false, and
// moves nothing, when the field would reach past the end.
class BigEndianReader {
 public:
  BigEndianReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit BigEndianReader(const std::vector<uint8_t>& data) : data_(data.data()), size_(data.size()) {}

  bool Get8(uint8_t* value);
  bool Get16(uint16_t* value);
  bool Get32(uint32_t* value);
  bool GetBytes(size_t count, std::vector<uint8_t>* bytes);
  // Bytes up to a NUL inside the buffer (the NUL is consumed, not stored); false without one.
  bool GetCString(std::string* text);
  bool Skip(size_t count);

  size_t Remaining() const { return size_ - position_; }
  size_t Position() const { return position_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};
