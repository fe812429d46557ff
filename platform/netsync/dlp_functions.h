// Every DLP function a HotSync session uses, as plain values: the desktop makes requests and
// parses responses, the handheld parses requests and makes responses. Parse functions check
// the function code, the argument ids and every length against what arrived.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dlp_codec.h"

enum DlpFunction : uint8_t {
  kDlpReadUserInfo = 0x10,
  kDlpWriteUserInfo = 0x11,
  kDlpReadSysInfo = 0x12,
  kDlpReadDBList = 0x16,
  kDlpOpenDB = 0x17,
  kDlpCreateDB = 0x18,
  kDlpCloseDB = 0x19,
  kDlpDeleteDB = 0x1A,
  kDlpReadRecord = 0x20,
  kDlpWriteRecord = 0x21,
  kDlpDeleteRecord = 0x22,
  kDlpAddSyncLogEntry = 0x2A,
  kDlpReadOpenDBInfo = 0x2B,
  kDlpOpenConduit = 0x2E,
  kDlpEndOfSync = 0x2F,
};

// "ReadDBList", ... for messages; "function 0x.." for others.
std::string DlpFunctionName(uint8_t function);

// An answer carrying only an error code, no arguments.
DlpResponse MakeErrorResponse(uint8_t function, uint16_t error);

// year 0 = no date. 8 bytes on the wire: year (16-bit), month, day, hour, minute, second, pad.
struct DlpDate {
  uint16_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
};
bool operator==(const DlpDate& a, const DlpDate& b);

struct DlpVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
};

// --- ReadSysInfo ---------------------------------------------------------------------------
constexpr DlpVersion kDesktopDlpVersion = {1, 4};
struct DlpSysInfo {
  uint32_t romVersion = 0;
  uint32_t locale = 0;
  std::vector<uint8_t> productId;
  bool hasDlpVersion = false;  // argument 0x21, sent by DLP 1.2 and later
  DlpVersion dlpVersion;
  DlpVersion compatibleVersion;
  uint32_t largestRecord = 0;
};
DlpRequest MakeReadSysInfoRequest(DlpVersion desktopVersion);
// A request without the version argument (older desktops) gives 0.0.
bool ParseReadSysInfoRequest(const DlpRequest& request, DlpVersion* desktopVersion, std::string* error);
DlpResponse MakeReadSysInfoResponse(const DlpSysInfo& info);
bool ParseReadSysInfoResponse(const DlpResponse& response, DlpSysInfo* info, std::string* error);

// --- ReadUserInfo / WriteUserInfo ------------------------------------------------------------
struct DlpUserInfo {
  uint32_t userId = 0;
  uint32_t viewerId = 0;
  uint32_t lastSyncPc = 0;
  DlpDate lastSuccessfulSync;
  DlpDate lastSync;
  std::string userName;           // without its NUL; at most 254 bytes are sent
  std::vector<uint8_t> password;  // as the handheld keeps it
};
DlpRequest MakeReadUserInfoRequest();
bool ParseReadUserInfoRequest(const DlpRequest& request, std::string* error);
DlpResponse MakeReadUserInfoResponse(const DlpUserInfo& info);
bool ParseReadUserInfoResponse(const DlpResponse& response, DlpUserInfo* info, std::string* error);

// Which fields of a DlpUserInfoUpdate the handheld takes.
enum : uint8_t {
  kDlpUserModifiedUserId = 0x80,
  kDlpUserModifiedSyncPc = 0x40,
  kDlpUserModifiedSyncDate = 0x20,
  kDlpUserModifiedName = 0x10,
  kDlpUserModifiedViewerId = 0x08,
};
struct DlpUserInfoUpdate {
  uint32_t userId = 0;
  uint32_t viewerId = 0;
  uint32_t lastSyncPc = 0;
  DlpDate lastSync;
  uint8_t modifiedFlags = 0;
  std::string userName;  // without its NUL; at most 254 bytes are sent
};
DlpRequest MakeWriteUserInfoRequest(const DlpUserInfoUpdate& update);
bool ParseWriteUserInfoRequest(const DlpRequest& request, DlpUserInfoUpdate* update, std::string* error);
DlpResponse MakeWriteUserInfoResponse();
bool ParseWriteUserInfoResponse(const DlpResponse& response, std::string* error);

// --- OpenConduit (error kDlpErrCancelSync: the user cancelled on the handheld) ---------------
DlpRequest MakeOpenConduitRequest();
bool ParseOpenConduitRequest(const DlpRequest& request, std::string* error);
DlpResponse MakeOpenConduitResponse();
bool ParseOpenConduitResponse(const DlpResponse& response, std::string* error);

// --- ReadDBList (error kDlpErrNotFound: no database at or after the start index) -------------
enum : uint8_t {
  kDlpDbListRam = 0x80,
  kDlpDbListRom = 0x40,
  kDlpDbListMultiple = 0x20,  // several databases per answer
};
enum : uint8_t { kDlpDbListMore = 0x80 };  // in the answer's flags
struct DlpDbListRequest {
  uint8_t flags = kDlpDbListRam | kDlpDbListMultiple;
  uint8_t card = 0;
  uint16_t startIndex = 0;
};
struct DlpDbInfo {
  uint8_t miscFlags = 0;
  uint16_t attributes = 0;
  uint32_t type = 0;
  uint32_t creator = 0;
  uint16_t version = 0;
  uint32_t modificationNumber = 0;
  DlpDate created;
  DlpDate modified;
  DlpDate backedUp;
  uint16_t index = 0;
  std::string name;  // without its NUL
};
// Fixed part of one database entry before its name.
constexpr size_t kDlpDbInfoFixedSize = 44;
struct DlpDbListPage {
  uint16_t lastIndex = 0;
  bool more = false;
  std::vector<DlpDbInfo> databases;
};
DlpRequest MakeReadDbListRequest(const DlpDbListRequest& request);
bool ParseReadDbListRequest(const DlpRequest& request, DlpDbListRequest* out, std::string* error);
// At most 255 databases a page (the count is one byte); each entry's name is cut to fit the
// entry's 1-byte size (Palm names have 31 bytes at most).
DlpResponse MakeReadDbListResponse(const DlpDbListPage& page);
bool ParseReadDbListResponse(const DlpResponse& response, DlpDbListPage* page, std::string* error);

// --- OpenDB ----------------------------------------------------------------------------------
enum : uint8_t {
  kDlpOpenRead = 0x80,
  kDlpOpenWrite = 0x40,
  kDlpOpenExclusive = 0x20,
  kDlpOpenShowSecret = 0x10,
};
struct DlpOpenDbRequest {
  uint8_t card = 0;
  uint8_t mode = kDlpOpenRead;
  std::string name;
};
DlpRequest MakeOpenDbRequest(const DlpOpenDbRequest& request);
bool ParseOpenDbRequest(const DlpRequest& request, DlpOpenDbRequest* out, std::string* error);
DlpResponse MakeOpenDbResponse(uint8_t handle);
bool ParseOpenDbResponse(const DlpResponse& response, uint8_t* handle, std::string* error);

// --- CreateDB (the new database is open) ----------------------------------------------------
struct DlpCreateDbRequest {
  uint32_t creator = 0;
  uint32_t type = 0;
  uint8_t card = 0;
  uint16_t attributes = 0;
  uint16_t version = 0;
  std::string name;
};
DlpRequest MakeCreateDbRequest(const DlpCreateDbRequest& request);
bool ParseCreateDbRequest(const DlpRequest& request, DlpCreateDbRequest* out, std::string* error);
DlpResponse MakeCreateDbResponse(uint8_t handle);
bool ParseCreateDbResponse(const DlpResponse& response, uint8_t* handle, std::string* error);

// --- CloseDB ---------------------------------------------------------------------------------
struct DlpCloseDbRequest {
  bool all = false;  // close every open database (argument 0x21, no data)
  uint8_t handle = 0;
};
DlpRequest MakeCloseDbRequest(const DlpCloseDbRequest& request);
bool ParseCloseDbRequest(const DlpRequest& request, DlpCloseDbRequest* out, std::string* error);
DlpResponse MakeCloseDbResponse();
bool ParseCloseDbResponse(const DlpResponse& response, std::string* error);

// --- DeleteDB (error kDlpErrNotFound when there is none) ------------------------------------
struct DlpDeleteDbRequest {
  uint8_t card = 0;
  std::string name;
};
DlpRequest MakeDeleteDbRequest(const DlpDeleteDbRequest& request);
bool ParseDeleteDbRequest(const DlpRequest& request, DlpDeleteDbRequest* out, std::string* error);
DlpResponse MakeDeleteDbResponse();
bool ParseDeleteDbResponse(const DlpResponse& response, std::string* error);

// --- ReadOpenDBInfo --------------------------------------------------------------------------
DlpRequest MakeReadOpenDbInfoRequest(uint8_t handle);
bool ParseReadOpenDbInfoRequest(const DlpRequest& request, uint8_t* handle, std::string* error);
DlpResponse MakeReadOpenDbInfoResponse(uint16_t recordCount);
bool ParseReadOpenDbInfoResponse(const DlpResponse& response, uint16_t* recordCount, std::string* error);

// --- ReadRecord ------------------------------------------------------------------------------
constexpr uint16_t kDlpReadWholeRecord = 0xFFFF;  // as maxLength: everything from offset
struct DlpReadRecordRequest {
  bool byId = false;  // by record id (argument 0x20) instead of by index (argument 0x21)
  uint8_t handle = 0;
  uint16_t index = 0;
  uint32_t recordId = 0;
  uint16_t offset = 0;
  uint16_t maxLength = kDlpReadWholeRecord;
};
struct DlpRecord {
  uint32_t id = 0;
  uint16_t index = 0;
  uint16_t size = 0;  // the record's whole size; data holds the piece asked for
  uint8_t attributes = 0;
  uint8_t category = 0;
  std::vector<uint8_t> data;
};
DlpRequest MakeReadRecordRequest(const DlpReadRecordRequest& request);
bool ParseReadRecordRequest(const DlpRequest& request, DlpReadRecordRequest* out, std::string* error);
DlpResponse MakeReadRecordResponse(const DlpRecord& record);
// Also refuses data longer than the record's size.
bool ParseReadRecordResponse(const DlpResponse& response, DlpRecord* record, std::string* error);

// --- WriteRecord -----------------------------------------------------------------------------
constexpr uint8_t kDlpWriteRecordFlags = 0x80;  // the flags byte desktops send
// The argument's fields before the record's bytes: handle, flags, id, attributes, category.
constexpr size_t kDlpWriteRecordFixedSize = 8;
struct DlpWriteRecordRequest {
  uint8_t handle = 0;
  uint32_t recordId = 0;  // 0: the handheld assigns one
  uint8_t attributes = 0;
  uint8_t category = 0;
  std::vector<uint8_t> data;
};
DlpRequest MakeWriteRecordRequest(const DlpWriteRecordRequest& request);
bool ParseWriteRecordRequest(const DlpRequest& request, DlpWriteRecordRequest* out, std::string* error);
DlpResponse MakeWriteRecordResponse(uint32_t recordId);
bool ParseWriteRecordResponse(const DlpResponse& response, uint32_t* recordId, std::string* error);

// --- DeleteRecord ----------------------------------------------------------------------------
constexpr uint8_t kDlpDeleteAllRecords = 0x80;  // in the flags byte
struct DlpDeleteRecordRequest {
  uint8_t handle = 0;
  bool all = false;
  uint32_t recordId = 0;
};
DlpRequest MakeDeleteRecordRequest(const DlpDeleteRecordRequest& request);
bool ParseDeleteRecordRequest(const DlpRequest& request, DlpDeleteRecordRequest* out, std::string* error);
DlpResponse MakeDeleteRecordResponse();
bool ParseDeleteRecordResponse(const DlpResponse& response, std::string* error);

// --- AddSyncLogEntry -------------------------------------------------------------------------
DlpRequest MakeAddSyncLogEntryRequest(const std::string& text);
bool ParseAddSyncLogEntryRequest(const DlpRequest& request, std::string* text, std::string* error);
DlpResponse MakeAddSyncLogEntryResponse();
bool ParseAddSyncLogEntryResponse(const DlpResponse& response, std::string* error);

// --- EndOfSync -------------------------------------------------------------------------------
enum DlpSyncStatus : uint16_t {
  kDlpSyncNormal = 0,
  kDlpSyncOutOfMemory = 1,
  kDlpSyncCancelled = 2,
  kDlpSyncOtherError = 3,
  kDlpSyncIncompatible = 4,
};
struct DlpEndOfSyncRequest {
  uint16_t status = kDlpSyncNormal;
};
DlpRequest MakeEndOfSyncRequest(const DlpEndOfSyncRequest& request);
bool ParseEndOfSyncRequest(const DlpRequest& request, DlpEndOfSyncRequest* out, std::string* error);
DlpResponse MakeEndOfSyncResponse();
bool ParseEndOfSyncResponse(const DlpResponse& response, std::string* error);
