// Big-endian field writer and bounds-checked reader.
#include "byte_order.h"

#include <cstring>

void BigEndianWriter::Put8(uint8_t value) { bytes_.push_back(value); }

void BigEndianWriter::Put16(uint16_t value) {
  Put8(static_cast<uint8_t>(value >> 8));
  Put8(static_cast<uint8_t>(value));
}

void BigEndianWriter::Put32(uint32_t value) {
  Put16(static_cast<uint16_t>(value >> 16));
  Put16(static_cast<uint16_t>(value));
}

void BigEndianWriter::PutBytes(const uint8_t* data, size_t size) {
  bytes_.insert(bytes_.end(), data, data + size);
}

void BigEndianWriter::PutBytes(const std::vector<uint8_t>& data) {
  bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void BigEndianWriter::PutString(const std::string& text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  Put8(0);
}

bool BigEndianReader::Get8(uint8_t* value) {
  if (Remaining() < 1) return false;
  *value = data_[position_++];
  return true;
}

bool BigEndianReader::Get16(uint16_t* value) {
  if (Remaining() < 2) return false;
  *value = static_cast<uint16_t>(data_[position_] << 8 | data_[position_ + 1]);
  position_ += 2;
  return true;
}

bool BigEndianReader::Get32(uint32_t* value) {
  if (Remaining() < 4) return false;
  *value = static_cast<uint32_t>(data_[position_]) << 24 | static_cast<uint32_t>(data_[position_ + 1]) << 16 |
           static_cast<uint32_t>(data_[position_ + 2]) << 8 | data_[position_ + 3];
  position_ += 4;
  return true;
}

bool BigEndianReader::GetBytes(size_t count, std::vector<uint8_t>* bytes) {
  if (Remaining() < count) return false;
  bytes->assign(data_ + position_, data_ + position_ + count);
  position_ += count;
  return true;
}

bool BigEndianReader::GetCString(std::string* text) {
  const void* end = Remaining() == 0 ? nullptr : std::memchr(data_ + position_, 0, Remaining());
  if (end == nullptr) return false;
  const uint8_t* nul = static_cast<const uint8_t*>(end);
  text->assign(reinterpret_cast<const char*>(data_ + position_), reinterpret_cast<const char*>(nul));
  position_ = static_cast<size_t>(nul - data_) + 1;
  return true;
}

bool BigEndianReader::Skip(size_t count) {
  if (Remaining() < count) return false;
  position_ += count;
  return true;
}
