// Where the Sync Manager's database operations go: the handheld folder or a live handheld.
// The core has checked the arguments that both share (a registered conduit, non-null
// pointers, names of 1 to 31 bytes, card 0) before a call reaches a backend.
#pragma once

#include <cstdint>
#include <string>

#include "sync_manager.h"

class HandheldBackend {
 public:
  virtual ~HandheldBackend() = default;

  // What the register-conduit trace line says about the handheld, e.g. folder="...".
  virtual std::string TraceText() const = 0;
  virtual int32_t Open(const std::string& name, uint8_t* dbHandle, int32_t mode) = 0;
  // info->name is a valid name; flags fit 16 bits.
  virtual int32_t Create(NewDatabaseInfo* info) = 0;
  virtual int32_t Close(uint8_t dbHandle) = 0;
  virtual int32_t Delete(const std::string& name) = 0;
  // record->dataSize fits record->bufferSize, data holds that many bytes, category is 0 to 15.
  virtual int32_t Write(RecordTransfer* record, const uint8_t* data) = 0;
  // buffer holds record->bufferSize bytes (it may be null when that is 0). A record longer
  // than the buffer is answered differently: the folder copies what fits and answers 0 with
  // dataSize the whole record's size; the live backend learns the size from the first piece
  // and answers kSmErrTooLarge before copying anything. The tests of each hold it to its way.
  virtual int32_t Read(RecordTransfer* record, uint8_t* buffer) = 0;
  virtual int32_t Clear(uint8_t dbHandle) = 0;
  virtual int32_t Count(uint8_t dbHandle, uint16_t* count) = 0;
  // The conduit unregisters: what it left open is let go.
  virtual void Release() = 0;
};
