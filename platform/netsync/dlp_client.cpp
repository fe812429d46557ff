// The desktop's DLP calls: numbered, bounded, checked against the request they answer.
#include "dlp_client.h"

#include "dlp_functions.h"

bool DlpClient::Call(const DlpRequest& request, DlpResponse* response, std::string* error) {
  std::vector<uint8_t> responseBytes;
  return Transact(EncodeDlpRequest(request), request.function, &responseBytes, response, error);
}

bool DlpClient::Exchange(const std::vector<uint8_t>& request, std::vector<uint8_t>* response, std::string* error,
                         DlpResponse* decoded) {
  // Bytes from our own caller that are no request are its fault, not the connection's.
  DlpRequest decodedRequest;
  if (!DecodeDlpRequest(request.data(), request.size(), &decodedRequest, error)) return false;
  DlpResponse answer;
  return Transact(request, decodedRequest.function, response, decoded != nullptr ? decoded : &answer, error);
}

bool DlpClient::Transact(const std::vector<uint8_t>& request, uint8_t function, std::vector<uint8_t>* responseBytes,
                         DlpResponse* response, std::string* error) {
  {
    std::lock_guard<std::mutex> hold(stateLock_);
    if (!brokenReason_.empty()) {
      *error = brokenReason_;
      return false;
    }
  }
  const std::string name = DlpFunctionName(function);
  const uint8_t xid = link_.Xids().Next();
  if (!link_.SendPacket(kPacketData, xid, request)) {
    return Break(name + ": the connection failed while sending the request", error);
  }
  PacketHeader header;
  std::vector<uint8_t> payload;
  std::string why;
  if (!link_.ReceivePacket(answerTimeoutMs_, &header, &payload, &why, kDesktopTickleWaits * answerTimeoutMs_)) {
    return Break(name + ": " + why, error);
  }
  if (header.xid != xid) {
    return Break(name + ": the answer carries xid " + std::to_string(header.xid) + ", not " + std::to_string(xid),
                 error);
  }
  DlpResponse decoded;
  if (!DecodeDlpResponse(payload.data(), payload.size(), &decoded, &why)) return Break(name + ": " + why, error);
  if (decoded.function != function) {
    return Break(name + ": the answer is to " + DlpFunctionName(decoded.function), error);
  }
  *responseBytes = std::move(payload);
  *response = std::move(decoded);
  return true;
}

bool DlpClient::Broken() const {
  std::lock_guard<std::mutex> hold(stateLock_);
  return !brokenReason_.empty();
}

std::string DlpClient::BrokenReason() const {
  std::lock_guard<std::mutex> hold(stateLock_);
  return brokenReason_;
}

void DlpClient::MarkBroken(const std::string& reason) {
  std::lock_guard<std::mutex> hold(stateLock_);
  if (brokenReason_.empty()) brokenReason_ = reason;
}

bool DlpClient::Break(const std::string& reason, std::string* error) {
  MarkBroken(reason);
  *error = reason;
  return false;
}
