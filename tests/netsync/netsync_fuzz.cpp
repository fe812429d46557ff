// libFuzzer target over every decoder of bytes from the network: the packet header, DLP
// requests and responses, every Parse function, and a packet link reading the bytes as a
// stream. Any input gives a value or a clear error; what parses re-encodes and parses again.
#include <cstdlib>
#include <string>
#include <vector>

#include "byte_stream.h"
#include "dlp_codec.h"
#include "dlp_functions.h"
#include "handshake.h"
#include "packet.h"
#include "packet_link.h"

namespace {

const uint8_t kFunctions[] = {kDlpReadUserInfo, kDlpWriteUserInfo,   kDlpReadSysInfo,    kDlpReadDBList,
                              kDlpOpenDB,       kDlpCreateDB,        kDlpCloseDB,        kDlpDeleteDB,
                              kDlpReadRecord,   kDlpWriteRecord,     kDlpDeleteRecord,   kDlpAddSyncLogEntry,
                              kDlpReadOpenDBInfo, kDlpOpenConduit,   kDlpEndOfSync};

void Require(bool condition) {
  if (!condition) std::abort();
}

// Every request parser; each must stop at a clear error or give a value.
void ParseAsEveryRequest(const DlpRequest& request) {
  std::string error;
  DlpVersion version;
  DlpUserInfoUpdate update;
  DlpDbListRequest list;
  DlpOpenDbRequest open;
  DlpCreateDbRequest create;
  DlpCloseDbRequest close;
  DlpDeleteDbRequest remove;
  uint8_t handle = 0;
  DlpReadRecordRequest read;
  DlpWriteRecordRequest write;
  DlpDeleteRecordRequest erase;
  std::string text;
  DlpEndOfSyncRequest end;
  ParseReadSysInfoRequest(request, &version, &error);
  ParseReadUserInfoRequest(request, &error);
  if (ParseWriteUserInfoRequest(request, &update, &error)) {
    DlpUserInfoUpdate again;
    Require(ParseWriteUserInfoRequest(MakeWriteUserInfoRequest(update), &again, &error));
    Require(again.userName == update.userName && again.lastSync == update.lastSync);
  }
  ParseOpenConduitRequest(request, &error);
  ParseReadDbListRequest(request, &list, &error);
  if (ParseOpenDbRequest(request, &open, &error)) {
    DlpOpenDbRequest again;
    Require(ParseOpenDbRequest(MakeOpenDbRequest(open), &again, &error) && again.name == open.name);
  }
  ParseCreateDbRequest(request, &create, &error);
  ParseCloseDbRequest(request, &close, &error);
  ParseDeleteDbRequest(request, &remove, &error);
  ParseReadOpenDbInfoRequest(request, &handle, &error);
  ParseReadRecordRequest(request, &read, &error);
  if (ParseWriteRecordRequest(request, &write, &error)) {
    DlpWriteRecordRequest again;
    Require(ParseWriteRecordRequest(MakeWriteRecordRequest(write), &again, &error) && again.data == write.data);
  }
  ParseDeleteRecordRequest(request, &erase, &error);
  ParseAddSyncLogEntryRequest(request, &text, &error);
  ParseEndOfSyncRequest(request, &end, &error);
}

void ParseAsEveryResponse(const DlpResponse& response) {
  std::string error;
  DlpSysInfo sys;
  DlpUserInfo user;
  DlpDbListPage page;
  uint8_t handle = 0;
  uint16_t count = 0;
  DlpRecord record;
  uint32_t id = 0;
  ParseReadSysInfoResponse(response, &sys, &error);
  if (ParseReadUserInfoResponse(response, &user, &error)) {
    DlpUserInfo again;
    Require(ParseReadUserInfoResponse(MakeReadUserInfoResponse(user), &again, &error));
    Require(again.userName == user.userName && again.password == user.password);
  }
  ParseWriteUserInfoResponse(response, &error);
  ParseOpenConduitResponse(response, &error);
  if (ParseReadDbListResponse(response, &page, &error)) {
    DlpDbListPage again;
    Require(ParseReadDbListResponse(MakeReadDbListResponse(page), &again, &error));
    Require(again.databases.size() == page.databases.size());
    for (size_t i = 0; i < page.databases.size(); ++i) Require(again.databases[i].name == page.databases[i].name);
  }
  ParseOpenDbResponse(response, &handle, &error);
  ParseCreateDbResponse(response, &handle, &error);
  ParseCloseDbResponse(response, &error);
  ParseDeleteDbResponse(response, &error);
  ParseReadOpenDbInfoResponse(response, &count, &error);
  if (ParseReadRecordResponse(response, &record, &error)) Require(record.data.size() <= record.size);
  ParseWriteRecordResponse(response, &id, &error);
  ParseDeleteRecordResponse(response, &error);
  ParseAddSyncLogEntryResponse(response, &error);
  ParseEndOfSyncResponse(response, &error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (size >= kPacketHeaderSize) {
    PacketHeader header;
    if (DecodePacketHeader(data, &header, &error)) Require(header.length <= kMaxPacketPayload);
  }

  // The arguments are read under every function code, so each parser meets every layout.
  DlpRequest request;
  if (DecodeDlpRequest(data, size, &request, &error)) {
    const std::vector<uint8_t> again = EncodeDlpRequest(request);
    DlpRequest reread;
    Require(DecodeDlpRequest(again.data(), again.size(), &reread, &error));
    Require(reread.arguments.size() == request.arguments.size());
    for (uint8_t function : kFunctions) {
      request.function = function;
      ParseAsEveryRequest(request);
    }
  }
  DlpResponse response;
  if (DecodeDlpResponse(data, size, &response, &error)) {
    ParseAsEveryResponse(response);
    response.error = 0;
    for (uint8_t function : kFunctions) {
      response.function = function;
      ParseAsEveryResponse(response);
    }
  }

  // The same bytes as a stream from a peer: packets until the bytes run out.
  auto pair = MemoryStream::MakePair();
  pair.second->Send(data, size);
  pair.second->Close();
  PacketLink link(*pair.first);
  PacketHeader header;
  std::vector<uint8_t> payload;
  while (link.ReceivePacket(0, &header, &payload, &error)) {
    Require(header.type == kPacketData && payload.size() == header.length);
    DlpResponse answer;
    DecodeDlpResponse(payload.data(), payload.size(), &answer, &error);
  }
  auto handheld = MemoryStream::MakePair();
  handheld.second->Send(data, size);
  handheld.second->Close();
  PacketLink desktop(*handheld.first);
  HandshakeAsDesktop(desktop, 0, &error);
  return 0;
}
