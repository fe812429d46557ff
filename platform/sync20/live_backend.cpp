// The database operations as DLP requests to a live handheld.
#include "live_backend.h"

#include <algorithm>
#include <cstring>

#include "dlp_functions.h"
#include "dlp_sm_errors.h"
#include "packet.h"
#include "palm_database.h"

LiveBackend::LiveBackend(const LiveHandheldLink& link) : m_link(link), m_answer(kMaxPacketPayload) {}

int32_t LiveBackend::Call(const DlpRequest& request, DlpResponse* response) {
  if (m_lost) return kSmErrLinkLost;
  std::vector<uint8_t> bytes = EncodeDlpRequest(request);
  uint32_t answered = 0;
  int32_t failed = m_link.exchange(m_link.context, bytes.data(), static_cast<uint32_t>(bytes.size()),
                                   m_answer.data(), static_cast<uint32_t>(m_answer.size()), &answered);
  std::string error;
  if (failed != 0 || answered > m_answer.size() || !DecodeDlpResponse(m_answer.data(), answered, response, &error) ||
      response->function != request.function) {
    m_lost = true;
    return kSmErrLinkLost;
  }
  return response->error == 0 ? kSmOk : SmErrorFromDlp(response->error);
}

int32_t LiveBackend::Garbled() {
  m_lost = true;
  return kSmErrLinkLost;
}

int32_t LiveBackend::Open(const std::string& name, uint8_t* dbHandle, int32_t mode) {
  DlpOpenDbRequest open;
  open.mode = static_cast<uint8_t>(mode);
  open.name = name;
  DlpResponse response;
  int32_t result = Call(MakeOpenDbRequest(open), &response);
  if (result != kSmOk) return result;
  std::string error;
  if (!ParseOpenDbResponse(response, dbHandle, &error)) return Garbled();
  m_open.insert(*dbHandle);
  return kSmOk;
}

int32_t LiveBackend::Create(NewDatabaseInfo* info) {
  DlpCreateDbRequest create;
  create.creator = info->creator;
  create.type = info->type;
  create.attributes = static_cast<uint16_t>(info->flags);
  create.version = info->version;
  create.name.assign(info->name, strnlen(info->name, sizeof info->name));
  DlpResponse response;
  int32_t result = Call(MakeCreateDbRequest(create), &response);
  if (result != kSmOk) return result;
  std::string error;
  uint8_t handle = 0;
  if (!ParseCreateDbResponse(response, &handle, &error)) return Garbled();
  info->dbHandle = handle;
  m_open.insert(handle);
  return kSmOk;
}

int32_t LiveBackend::Close(uint8_t dbHandle) {
  DlpCloseDbRequest close;
  close.handle = dbHandle;
  DlpResponse response;
  int32_t result = Call(MakeCloseDbRequest(close), &response);
  if (result == kSmOk) m_open.erase(dbHandle);
  return result;
}

int32_t LiveBackend::Delete(const std::string& name) {
  DlpDeleteDbRequest remove;
  remove.name = name;
  DlpResponse response;
  return Call(MakeDeleteDbRequest(remove), &response);
}

int32_t LiveBackend::Write(RecordTransfer* record, const uint8_t* data) {
  DlpWriteRecordRequest write;
  write.handle = record->dbHandle;
  write.attributes = record->attributes & ~kPalmRecordCategoryMask;
  write.category = static_cast<uint8_t>(record->category);
  write.data.assign(data, data + record->dataSize);
  DlpResponse response;
  int32_t result = Call(MakeWriteRecordRequest(write), &response);
  if (result != kSmOk) return result;
  std::string error;
  uint32_t id = 0;
  if (!ParseWriteRecordResponse(response, &id, &error)) return Garbled();
  record->recordId = id;
  return kSmOk;
}

int32_t LiveBackend::Read(RecordTransfer* record, uint8_t* buffer) {
  DlpReadRecordRequest ask;
  ask.handle = record->dbHandle;
  ask.index = record->index;
  ask.maxLength = kLiveReadPiece;
  DlpRecord first;
  uint32_t received = 0;
  do {
    ask.offset = static_cast<uint16_t>(received);
    DlpResponse response;
    int32_t result = Call(MakeReadRecordRequest(ask), &response);
    if (result != kSmOk) return result;
    DlpRecord piece;
    std::string error;
    if (!ParseReadRecordResponse(response, &piece, &error)) return Garbled();
    if (received == 0) {
      first = piece;
      // The whole size comes with the first piece: what does not fit is refused before any copy.
      if (first.size > record->bufferSize) return kSmErrTooLarge;
    } else if (piece.size != first.size || piece.id != first.id) {
      return Garbled();
    }
    // Each piece must bring bytes, and only bytes that lie inside the record.
    if (piece.data.size() > first.size - received || (piece.data.empty() && received < first.size)) return Garbled();
    if (!piece.data.empty()) std::memcpy(buffer + received, piece.data.data(), piece.data.size());
    received += static_cast<uint32_t>(piece.data.size());
  } while (received < first.size);
  record->recordId = first.id;
  record->index = first.index;
  record->attributes = first.attributes & ~kPalmRecordCategoryMask;
  record->category = first.category & kPalmRecordCategoryMask;
  record->dataSize = first.size;
  return kSmOk;
}

int32_t LiveBackend::Clear(uint8_t dbHandle) {
  DlpDeleteRecordRequest clear;
  clear.handle = dbHandle;
  clear.all = true;
  DlpResponse response;
  return Call(MakeDeleteRecordRequest(clear), &response);
}

int32_t LiveBackend::Count(uint8_t dbHandle, uint16_t* count) {
  DlpResponse response;
  int32_t result = Call(MakeReadOpenDbInfoRequest(dbHandle), &response);
  if (result != kSmOk) return result;
  std::string error;
  if (!ParseReadOpenDbInfoResponse(response, count, &error)) return Garbled();
  return kSmOk;
}

void LiveBackend::Release() {
  if (m_lost || m_open.empty()) return;
  DlpCloseDbRequest closeAll;
  closeAll.all = true;
  DlpResponse response;
  Call(MakeCloseDbRequest(closeAll), &response);
  m_open.clear();
}
