// Requests and answers of each DLP function, built and read field by field. Readers accept
// bytes after the fields they know (newer devices append fields) but nothing short of them.
#include "dlp_functions.h"

#include <algorithm>
#include <cstdio>

#include "byte_order.h"
#include "dlp_errors.h"

namespace {

constexpr uint8_t kArg1 = kDlpFirstArgument;
constexpr uint8_t kArg2 = kDlpFirstArgument + 1;
// A length byte counts the NUL, so a name sent with one has at most 254 bytes.
constexpr size_t kMaxShortName = 254;

DlpRequest Request(uint8_t function, std::vector<DlpArgument> arguments = {}) {
  DlpRequest request;
  request.function = function;
  request.arguments = std::move(arguments);
  return request;
}

DlpResponse Response(uint8_t function, std::vector<DlpArgument> arguments = {}) {
  DlpResponse response;
  response.function = function;
  response.arguments = std::move(arguments);
  return response;
}

DlpArgument Argument(uint8_t id, BigEndianWriter& out) { return DlpArgument{id, out.Take()}; }

void PutDate(BigEndianWriter& out, const DlpDate& date) {
  out.Put16(date.year);
  out.Put8(date.month);
  out.Put8(date.day);
  out.Put8(date.hour);
  out.Put8(date.minute);
  out.Put8(date.second);
  out.Put8(0);
}

bool GetDate(BigEndianReader& in, DlpDate* date) {
  return in.Get16(&date->year) && in.Get8(&date->month) && in.Get8(&date->day) && in.Get8(&date->hour) &&
         in.Get8(&date->minute) && in.Get8(&date->second) && in.Skip(1);
}

std::string Truncated(const std::string& text, size_t size) { return text.substr(0, std::min(text.size(), size)); }

// A name given with a length that counts its NUL (0 = no name).
void PutCountedName(BigEndianWriter& out, const std::string& name) {
  const std::string sent = Truncated(name, kMaxShortName);
  out.Put8(sent.empty() ? 0 : static_cast<uint8_t>(sent.size() + 1));
}

void PutCountedNameBytes(BigEndianWriter& out, const std::string& name) {
  const std::string sent = Truncated(name, kMaxShortName);
  if (!sent.empty()) out.PutString(sent);
}

// `length` bytes that must end in the name's NUL.
bool GetCountedName(BigEndianReader& in, uint8_t length, std::string* name) {
  std::vector<uint8_t> bytes;
  if (!in.GetBytes(length, &bytes)) return false;
  if (length == 0) {
    name->clear();
    return true;
  }
  if (bytes.back() != 0) return false;
  BigEndianReader text(bytes);
  return text.GetCString(name);
}

bool Fail(std::string* error, const std::string& text) {
  *error = text;
  return false;
}

bool CheckRequest(const DlpRequest& request, uint8_t function, std::string* error) {
  if (request.function == function) return true;
  return Fail(error, "expected a request of " + DlpFunctionName(function) + ", got " + DlpFunctionName(request.function));
}

// The answer is to this function and reports success.
bool CheckResponse(const DlpResponse& response, uint8_t function, std::string* error) {
  if (response.function != function) {
    return Fail(error, "expected an answer of " + DlpFunctionName(function) + ", got " + DlpFunctionName(response.function));
  }
  if (response.error != kDlpOk) {
    return Fail(error, DlpFunctionName(function) + " failed on the handheld: " + DlpErrorText(response.error) +
                           " (" + std::to_string(response.error) + ")");
  }
  return true;
}

std::string ArgumentText(uint8_t function, uint8_t id) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02x", id);
  return DlpFunctionName(function) + " argument " + text;
}

// The argument with this id, or null and a message.
const DlpArgument* Require(const std::vector<DlpArgument>& arguments, uint8_t function, uint8_t id,
                           std::string* error) {
  const DlpArgument* argument = FindArgument(arguments, id);
  if (argument == nullptr) *error = ArgumentText(function, id) + " is missing";
  return argument;
}

bool TooShort(uint8_t function, const DlpArgument& argument, std::string* error) {
  return Fail(error, ArgumentText(function, argument.id) + " is too short (" + std::to_string(argument.data.size()) +
                         " bytes)");
}

bool NoNul(uint8_t function, const DlpArgument& argument, std::string* error) {
  return Fail(error, ArgumentText(function, argument.id) + " has a name without its NUL");
}

// An answer to `function` whose only argument is one number of `size` bytes.
bool ParseNumberResponse(const DlpResponse& response, uint8_t function, int size, uint32_t* value,
                         std::string* error) {
  if (!CheckResponse(response, function, error)) return false;
  const DlpArgument* argument = Require(response.arguments, function, kArg1, error);
  if (argument == nullptr) return false;
  BigEndianReader in(argument->data);
  uint8_t value8 = 0;
  uint16_t value16 = 0;
  const bool ok = size == 1 ? in.Get8(&value8) : size == 2 ? in.Get16(&value16) : in.Get32(value);
  if (!ok) return TooShort(function, *argument, error);
  if (size == 1) *value = value8;
  if (size == 2) *value = value16;
  return true;
}

// A request to `function` whose first argument starts with a handle.
bool ParseHandleRequest(const DlpRequest& request, uint8_t function, uint8_t* handle, std::string* error) {
  if (!CheckRequest(request, function, error)) return false;
  const DlpArgument* argument = Require(request.arguments, function, kArg1, error);
  if (argument == nullptr) return false;
  BigEndianReader in(argument->data);
  return in.Get8(handle) || TooShort(function, *argument, error);
}

DlpRequest HandleRequest(uint8_t function, uint8_t handle) {
  BigEndianWriter out;
  out.Put8(handle);
  return Request(function, {Argument(kArg1, out)});
}

}  // namespace

std::string DlpFunctionName(uint8_t function) {
  switch (function) {
    case kDlpReadUserInfo: return "ReadUserInfo";
    case kDlpWriteUserInfo: return "WriteUserInfo";
    case kDlpReadSysInfo: return "ReadSysInfo";
    case kDlpReadDBList: return "ReadDBList";
    case kDlpOpenDB: return "OpenDB";
    case kDlpCreateDB: return "CreateDB";
    case kDlpCloseDB: return "CloseDB";
    case kDlpDeleteDB: return "DeleteDB";
    case kDlpReadRecord: return "ReadRecord";
    case kDlpWriteRecord: return "WriteRecord";
    case kDlpDeleteRecord: return "DeleteRecord";
    case kDlpAddSyncLogEntry: return "AddSyncLogEntry";
    case kDlpReadOpenDBInfo: return "ReadOpenDBInfo";
    case kDlpOpenConduit: return "OpenConduit";
    case kDlpEndOfSync: return "EndOfSync";
  }
  char text[24];
  std::snprintf(text, sizeof text, "function 0x%02x", function);
  return text;
}

DlpResponse MakeErrorResponse(uint8_t function, uint16_t error) {
  DlpResponse response = Response(function);
  response.error = error;
  return response;
}

bool operator==(const DlpDate& a, const DlpDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second;
}

// --- ReadSysInfo ---

DlpRequest MakeReadSysInfoRequest(DlpVersion desktopVersion) {
  BigEndianWriter out;
  out.Put16(desktopVersion.major);
  out.Put16(desktopVersion.minor);
  return Request(kDlpReadSysInfo, {Argument(kArg1, out)});
}

bool ParseReadSysInfoRequest(const DlpRequest& request, DlpVersion* desktopVersion, std::string* error) {
  if (!CheckRequest(request, kDlpReadSysInfo, error)) return false;
  *desktopVersion = DlpVersion{};
  const DlpArgument* argument = FindArgument(request.arguments, kArg1);
  if (argument == nullptr) return true;
  BigEndianReader in(argument->data);
  return (in.Get16(&desktopVersion->major) && in.Get16(&desktopVersion->minor)) ||
         TooShort(kDlpReadSysInfo, *argument, error);
}

DlpResponse MakeReadSysInfoResponse(const DlpSysInfo& info) {
  BigEndianWriter out;
  out.Put32(info.romVersion);
  out.Put32(info.locale);
  out.Put8(0);
  const size_t productSize = std::min<size_t>(info.productId.size(), 0xFF);
  out.Put8(static_cast<uint8_t>(productSize));
  out.PutBytes(info.productId.data(), productSize);
  std::vector<DlpArgument> arguments = {Argument(kArg1, out)};
  if (info.hasDlpVersion) {
    out.Put16(info.dlpVersion.major);
    out.Put16(info.dlpVersion.minor);
    out.Put16(info.compatibleVersion.major);
    out.Put16(info.compatibleVersion.minor);
    out.Put32(info.largestRecord);
    arguments.push_back(Argument(kArg2, out));
  }
  return Response(kDlpReadSysInfo, std::move(arguments));
}

bool ParseReadSysInfoResponse(const DlpResponse& response, DlpSysInfo* info, std::string* error) {
  if (!CheckResponse(response, kDlpReadSysInfo, error)) return false;
  const DlpArgument* first = Require(response.arguments, kDlpReadSysInfo, kArg1, error);
  if (first == nullptr) return false;
  DlpSysInfo parsed;
  BigEndianReader in(first->data);
  uint8_t productSize = 0;
  if (!(in.Get32(&parsed.romVersion) && in.Get32(&parsed.locale) && in.Skip(1) && in.Get8(&productSize) &&
        in.GetBytes(productSize, &parsed.productId))) {
    return TooShort(kDlpReadSysInfo, *first, error);
  }
  if (const DlpArgument* second = FindArgument(response.arguments, kArg2)) {
    BigEndianReader versions(second->data);
    if (!(versions.Get16(&parsed.dlpVersion.major) && versions.Get16(&parsed.dlpVersion.minor) &&
          versions.Get16(&parsed.compatibleVersion.major) && versions.Get16(&parsed.compatibleVersion.minor) &&
          versions.Get32(&parsed.largestRecord))) {
      return TooShort(kDlpReadSysInfo, *second, error);
    }
    parsed.hasDlpVersion = true;
  }
  *info = std::move(parsed);
  return true;
}

// --- ReadUserInfo ---

DlpRequest MakeReadUserInfoRequest() { return Request(kDlpReadUserInfo); }

bool ParseReadUserInfoRequest(const DlpRequest& request, std::string* error) {
  return CheckRequest(request, kDlpReadUserInfo, error);
}

DlpResponse MakeReadUserInfoResponse(const DlpUserInfo& info) {
  BigEndianWriter out;
  out.Put32(info.userId);
  out.Put32(info.viewerId);
  out.Put32(info.lastSyncPc);
  PutDate(out, info.lastSuccessfulSync);
  PutDate(out, info.lastSync);
  PutCountedName(out, info.userName);
  const size_t passwordSize = std::min<size_t>(info.password.size(), 0xFF);
  out.Put8(static_cast<uint8_t>(passwordSize));
  PutCountedNameBytes(out, info.userName);
  out.PutBytes(info.password.data(), passwordSize);
  return Response(kDlpReadUserInfo, {Argument(kArg1, out)});
}

bool ParseReadUserInfoResponse(const DlpResponse& response, DlpUserInfo* info, std::string* error) {
  if (!CheckResponse(response, kDlpReadUserInfo, error)) return false;
  const DlpArgument* argument = Require(response.arguments, kDlpReadUserInfo, kArg1, error);
  if (argument == nullptr) return false;
  DlpUserInfo parsed;
  BigEndianReader in(argument->data);
  uint8_t nameSize = 0;
  uint8_t passwordSize = 0;
  if (!(in.Get32(&parsed.userId) && in.Get32(&parsed.viewerId) && in.Get32(&parsed.lastSyncPc) &&
        GetDate(in, &parsed.lastSuccessfulSync) && GetDate(in, &parsed.lastSync) && in.Get8(&nameSize) &&
        in.Get8(&passwordSize)) ||
      in.Remaining() < static_cast<size_t>(nameSize) + passwordSize) {
    return TooShort(kDlpReadUserInfo, *argument, error);
  }
  if (!GetCountedName(in, nameSize, &parsed.userName)) return NoNul(kDlpReadUserInfo, *argument, error);
  in.GetBytes(passwordSize, &parsed.password);
  *info = std::move(parsed);
  return true;
}

// --- WriteUserInfo ---

DlpRequest MakeWriteUserInfoRequest(const DlpUserInfoUpdate& update) {
  BigEndianWriter out;
  out.Put32(update.userId);
  out.Put32(update.viewerId);
  out.Put32(update.lastSyncPc);
  PutDate(out, update.lastSync);
  out.Put8(update.modifiedFlags);
  PutCountedName(out, update.userName);
  PutCountedNameBytes(out, update.userName);
  return Request(kDlpWriteUserInfo, {Argument(kArg1, out)});
}

bool ParseWriteUserInfoRequest(const DlpRequest& request, DlpUserInfoUpdate* update, std::string* error) {
  if (!CheckRequest(request, kDlpWriteUserInfo, error)) return false;
  const DlpArgument* argument = Require(request.arguments, kDlpWriteUserInfo, kArg1, error);
  if (argument == nullptr) return false;
  DlpUserInfoUpdate parsed;
  BigEndianReader in(argument->data);
  uint8_t nameSize = 0;
  if (!(in.Get32(&parsed.userId) && in.Get32(&parsed.viewerId) && in.Get32(&parsed.lastSyncPc) &&
        GetDate(in, &parsed.lastSync) && in.Get8(&parsed.modifiedFlags) && in.Get8(&nameSize)) ||
      in.Remaining() < nameSize) {
    return TooShort(kDlpWriteUserInfo, *argument, error);
  }
  if (!GetCountedName(in, nameSize, &parsed.userName)) return NoNul(kDlpWriteUserInfo, *argument, error);
  *update = std::move(parsed);
  return true;
}

DlpResponse MakeWriteUserInfoResponse() { return Response(kDlpWriteUserInfo); }

bool ParseWriteUserInfoResponse(const DlpResponse& response, std::string* error) {
  return CheckResponse(response, kDlpWriteUserInfo, error);
}

// --- OpenConduit ---

DlpRequest MakeOpenConduitRequest() { return Request(kDlpOpenConduit); }

bool ParseOpenConduitRequest(const DlpRequest& request, std::string* error) {
  return CheckRequest(request, kDlpOpenConduit, error);
}

DlpResponse MakeOpenConduitResponse() { return Response(kDlpOpenConduit); }

bool ParseOpenConduitResponse(const DlpResponse& response, std::string* error) {
  return CheckResponse(response, kDlpOpenConduit, error);
}

// --- ReadDBList ---

DlpRequest MakeReadDbListRequest(const DlpDbListRequest& request) {
  BigEndianWriter out;
  out.Put8(request.flags);
  out.Put8(request.card);
  out.Put16(request.startIndex);
  return Request(kDlpReadDBList, {Argument(kArg1, out)});
}

bool ParseReadDbListRequest(const DlpRequest& request, DlpDbListRequest* out, std::string* error) {
  if (!CheckRequest(request, kDlpReadDBList, error)) return false;
  const DlpArgument* argument = Require(request.arguments, kDlpReadDBList, kArg1, error);
  if (argument == nullptr) return false;
  BigEndianReader in(argument->data);
  return (in.Get8(&out->flags) && in.Get8(&out->card) && in.Get16(&out->startIndex)) ||
         TooShort(kDlpReadDBList, *argument, error);
}

DlpResponse MakeReadDbListResponse(const DlpDbListPage& page) {
  BigEndianWriter out;
  out.Put16(page.lastIndex);
  out.Put8(page.more ? kDlpDbListMore : 0);
  const size_t count = std::min<size_t>(page.databases.size(), 0xFF);
  out.Put8(static_cast<uint8_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const DlpDbInfo& info = page.databases[i];
    // The entry's size byte counts itself, the fixed fields, the name and its NUL.
    const std::string name = Truncated(info.name, 0xFF - kDlpDbInfoFixedSize - 1);
    out.Put8(static_cast<uint8_t>(kDlpDbInfoFixedSize + name.size() + 1));
    out.Put8(info.miscFlags);
    out.Put16(info.attributes);
    out.Put32(info.type);
    out.Put32(info.creator);
    out.Put16(info.version);
    out.Put32(info.modificationNumber);
    PutDate(out, info.created);
    PutDate(out, info.modified);
    PutDate(out, info.backedUp);
    out.Put16(info.index);
    out.PutString(name);
  }
  return Response(kDlpReadDBList, {Argument(kArg1, out)});
}

bool ParseReadDbListResponse(const DlpResponse& response, DlpDbListPage* page, std::string* error) {
  if (!CheckResponse(response, kDlpReadDBList, error)) return false;
  const DlpArgument* argument = Require(response.arguments, kDlpReadDBList, kArg1, error);
  if (argument == nullptr) return false;
  DlpDbListPage parsed;
  BigEndianReader in(argument->data);
  uint8_t flags = 0;
  uint8_t count = 0;
  if (!(in.Get16(&parsed.lastIndex) && in.Get8(&flags) && in.Get8(&count))) {
    return TooShort(kDlpReadDBList, *argument, error);
  }
  parsed.more = (flags & kDlpDbListMore) != 0;
  if (static_cast<size_t>(count) * (kDlpDbInfoFixedSize + 1) > in.Remaining()) {
    return Fail(error, "ReadDBList answer counts " + std::to_string(count) + " databases in " +
                           std::to_string(in.Remaining()) + " bytes");
  }
  for (unsigned i = 0; i < count; ++i) {
    const auto which = [i] { return "ReadDBList entry " + std::to_string(i + 1); };
    uint8_t entrySize = 0;
    in.Get8(&entrySize);
    if (entrySize < kDlpDbInfoFixedSize + 1 || static_cast<size_t>(entrySize) - 1 > in.Remaining()) {
      return Fail(error, which() + " claims " + std::to_string(entrySize) + " bytes, which do not fit");
    }
    std::vector<uint8_t> entryBytes;
    in.GetBytes(entrySize - 1u, &entryBytes);
    BigEndianReader entry(entryBytes);
    DlpDbInfo info;
    entry.Get8(&info.miscFlags);
    entry.Get16(&info.attributes);
    entry.Get32(&info.type);
    entry.Get32(&info.creator);
    entry.Get16(&info.version);
    entry.Get32(&info.modificationNumber);
    GetDate(entry, &info.created);
    GetDate(entry, &info.modified);
    GetDate(entry, &info.backedUp);
    entry.Get16(&info.index);
    if (!entry.GetCString(&info.name)) return Fail(error, which() + " has a name without its NUL");
    parsed.databases.push_back(std::move(info));
  }
  *page = std::move(parsed);
  return true;
}

// --- OpenDB ---

DlpRequest MakeOpenDbRequest(const DlpOpenDbRequest& request) {
  BigEndianWriter out;
  out.Put8(request.card);
  out.Put8(request.mode);
  out.PutString(request.name);
  return Request(kDlpOpenDB, {Argument(kArg1, out)});
}

bool ParseOpenDbRequest(const DlpRequest& request, DlpOpenDbRequest* out, std::string* error) {
  if (!CheckRequest(request, kDlpOpenDB, error)) return false;
  const DlpArgument* argument = Require(request.arguments, kDlpOpenDB, kArg1, error);
  if (argument == nullptr) return false;
  DlpOpenDbRequest parsed;
  BigEndianReader in(argument->data);
  if (!(in.Get8(&parsed.card) && in.Get8(&parsed.mode))) return TooShort(kDlpOpenDB, *argument, error);
  if (!in.GetCString(&parsed.name)) return NoNul(kDlpOpenDB, *argument, error);
  *out = std::move(parsed);
  return true;
}

DlpResponse MakeOpenDbResponse(uint8_t handle) {
  BigEndianWriter out;
  out.Put8(handle);
  return Response(kDlpOpenDB, {Argument(kArg1, out)});
}

bool ParseOpenDbResponse(const DlpResponse& response, uint8_t* handle, std::string* error) {
  uint32_t value = 0;
  if (!ParseNumberResponse(response, kDlpOpenDB, 1, &value, error)) return false;
  *handle = static_cast<uint8_t>(value);
  return true;
}

// --- CreateDB ---

DlpRequest MakeCreateDbRequest(const DlpCreateDbRequest& request) {
  BigEndianWriter out;
  out.Put32(request.creator);
  out.Put32(request.type);
  out.Put8(request.card);
  out.Put8(0);
  out.Put16(request.attributes);
  out.Put16(request.version);
  out.PutString(request.name);
  return Request(kDlpCreateDB, {Argument(kArg1, out)});
}

bool ParseCreateDbRequest(const DlpRequest& request, DlpCreateDbRequest* out, std::string* error) {
  if (!CheckRequest(request, kDlpCreateDB, error)) return false;
  const DlpArgument* argument = Require(request.arguments, kDlpCreateDB, kArg1, error);
  if (argument == nullptr) return false;
  DlpCreateDbRequest parsed;
  BigEndianReader in(argument->data);
  if (!(in.Get32(&parsed.creator) && in.Get32(&parsed.type) && in.Get8(&parsed.card) && in.Skip(1) &&
        in.Get16(&parsed.attributes) && in.Get16(&parsed.version))) {
    return TooShort(kDlpCreateDB, *argument, error);
  }
  if (!in.GetCString(&parsed.name)) return NoNul(kDlpCreateDB, *argument, error);
  *out = std::move(parsed);
  return true;
}

DlpResponse MakeCreateDbResponse(uint8_t handle) {
  BigEndianWriter out;
  out.Put8(handle);
  return Response(kDlpCreateDB, {Argument(kArg1, out)});
}

bool ParseCreateDbResponse(const DlpResponse& response, uint8_t* handle, std::string* error) {
  uint32_t value = 0;
  if (!ParseNumberResponse(response, kDlpCreateDB, 1, &value, error)) return false;
  *handle = static_cast<uint8_t>(value);
  return true;
}

// --- CloseDB ---

DlpRequest MakeCloseDbRequest(const DlpCloseDbRequest& request) {
  if (request.all) return Request(kDlpCloseDB, {DlpArgument{kArg2, {}}});
  return HandleRequest(kDlpCloseDB, request.handle);
}

bool ParseCloseDbRequest(const DlpRequest& request, DlpCloseDbRequest* out, std::string* error) {
  if (!CheckRequest(request, kDlpCloseDB, error)) return false;
  if (FindArgument(request.arguments, kArg2) != nullptr) {
    *out = DlpCloseDbRequest{true, 0};
    return true;
  }
  uint8_t handle = 0;
  if (!ParseHandleRequest(request, kDlpCloseDB, &handle, error)) return false;
  *out = DlpCloseDbRequest{false, handle};
  return true;
}

DlpResponse MakeCloseDbResponse() { return Response(kDlpCloseDB); }

bool ParseCloseDbResponse(const DlpResponse& response, std::string* error) {
  return CheckResponse(response, kDlpCloseDB, error);
}

// --- DeleteDB ---

DlpRequest MakeDeleteDbRequest(const DlpDeleteDbRequest& request) {
  BigEndianWriter out;
  out.Put8(request.card);
  out.Put8(0);
  out.PutString(request.name);
  return Request(kDlpDeleteDB, {Argument(kArg1, out)});
}

bool ParseDeleteDbRequest(const DlpRequest& request, DlpDeleteDbRequest* out, std::string* error) {
  if (!CheckRequest(request, kDlpDeleteDB, error)) return false;
  const DlpArgument* argument = Require(request.arguments, kDlpDeleteDB, kArg1, error);
  if (argument == nullptr) return false;
  DlpDeleteDbRequest parsed;
  BigEndianReader in(argument->data);
  if (!(in.Get8(&parsed.card) && in.Skip(1))) return TooShort(kDlpDeleteDB, *argument, error);
  if (!in.GetCString(&parsed.name)) return NoNul(kDlpDeleteDB, *argument, error);
  *out = std::move(parsed);
  return true;
}

DlpResponse MakeDeleteDbResponse() { return Response(kDlpDeleteDB); }

bool ParseDeleteDbResponse(const DlpResponse& response, std::string* error) {
  return CheckResponse(response, kDlpDeleteDB, error);
}

// --- ReadOpenDBInfo ---

DlpRequest MakeReadOpenDbInfoRequest(uint8_t handle) { return HandleRequest(kDlpReadOpenDBInfo, handle); }

bool ParseReadOpenDbInfoRequest(const DlpRequest& request, uint8_t* handle, std::string* error) {
  return ParseHandleRequest(request, kDlpReadOpenDBInfo, handle, error);
}

DlpResponse MakeReadOpenDbInfoResponse(uint16_t recordCount) {
  BigEndianWriter out;
  out.Put16(recordCount);
  return Response(kDlpReadOpenDBInfo, {Argument(kArg1, out)});
}

bool ParseReadOpenDbInfoResponse(const DlpResponse& response, uint16_t* recordCount, std::string* error) {
  uint32_t value = 0;
  if (!ParseNumberResponse(response, kDlpReadOpenDBInfo, 2, &value, error)) return false;
  *recordCount = static_cast<uint16_t>(value);
  return true;
}

// --- ReadRecord ---

DlpRequest MakeReadRecordRequest(const DlpReadRecordRequest& request) {
  BigEndianWriter out;
  out.Put8(request.handle);
  out.Put8(0);
  if (request.byId) {
    out.Put32(request.recordId);
  } else {
    out.Put16(request.index);
  }
  out.Put16(request.offset);
  out.Put16(request.maxLength);
  return Request(kDlpReadRecord, {Argument(request.byId ? kArg1 : kArg2, out)});
}

bool ParseReadRecordRequest(const DlpRequest& request, DlpReadRecordRequest* out, std::string* error) {
  if (!CheckRequest(request, kDlpReadRecord, error)) return false;
  DlpReadRecordRequest parsed;
  const DlpArgument* argument = FindArgument(request.arguments, kArg2);
  parsed.byId = argument == nullptr;
  if (parsed.byId) argument = FindArgument(request.arguments, kArg1);
  if (argument == nullptr) return Fail(error, "ReadRecord request names no record (argument 0x20 or 0x21)");
  BigEndianReader in(argument->data);
  const bool complete = in.Get8(&parsed.handle) && in.Skip(1) &&
                        (parsed.byId ? in.Get32(&parsed.recordId) : in.Get16(&parsed.index)) &&
                        in.Get16(&parsed.offset) && in.Get16(&parsed.maxLength);
  if (!complete) return TooShort(kDlpReadRecord, *argument, error);
  *out = parsed;
  return true;
}

DlpResponse MakeReadRecordResponse(const DlpRecord& record) {
  BigEndianWriter out;
  out.Put32(record.id);
  out.Put16(record.index);
  out.Put16(record.size);
  out.Put8(record.attributes);
  out.Put8(record.category);
  out.PutBytes(record.data);
  return Response(kDlpReadRecord, {Argument(kArg1, out)});
}

bool ParseReadRecordResponse(const DlpResponse& response, DlpRecord* record, std::string* error) {
  if (!CheckResponse(response, kDlpReadRecord, error)) return false;
  const DlpArgument* argument = Require(response.arguments, kDlpReadRecord, kArg1, error);
  if (argument == nullptr) return false;
  DlpRecord parsed;
  BigEndianReader in(argument->data);
  if (!(in.Get32(&parsed.id) && in.Get16(&parsed.index) && in.Get16(&parsed.size) && in.Get8(&parsed.attributes) &&
        in.Get8(&parsed.category))) {
    return TooShort(kDlpReadRecord, *argument, error);
  }
  if (in.Remaining() > parsed.size) {
    return Fail(error, "ReadRecord answer carries " + std::to_string(in.Remaining()) + " bytes of a record of " +
                           std::to_string(parsed.size));
  }
  in.GetBytes(in.Remaining(), &parsed.data);
  *record = std::move(parsed);
  return true;
}

// --- WriteRecord ---

DlpRequest MakeWriteRecordRequest(const DlpWriteRecordRequest& request) {
  BigEndianWriter out;
  out.Put8(request.handle);
  out.Put8(kDlpWriteRecordFlags);
  out.Put32(request.recordId);
  out.Put8(request.attributes);
  out.Put8(request.category);
  out.PutBytes(request.data);
  return Request(kDlpWriteRecord, {Argument(kArg1, out)});
}

bool ParseWriteRecordRequest(const DlpRequest& request, DlpWriteRecordRequest* out, std::string* error) {
  if (!CheckRequest(request, kDlpWriteRecord, error)) return false;
  const DlpArgument* argument = Require(request.arguments, kDlpWriteRecord, kArg1, error);
  if (argument == nullptr) return false;
  DlpWriteRecordRequest parsed;
  BigEndianReader in(argument->data);
  if (!(in.Get8(&parsed.handle) && in.Skip(1) && in.Get32(&parsed.recordId) && in.Get8(&parsed.attributes) &&
        in.Get8(&parsed.category))) {
    return TooShort(kDlpWriteRecord, *argument, error);
  }
  in.GetBytes(in.Remaining(), &parsed.data);
  *out = std::move(parsed);
  return true;
}

DlpResponse MakeWriteRecordResponse(uint32_t recordId) {
  BigEndianWriter out;
  out.Put32(recordId);
  return Response(kDlpWriteRecord, {Argument(kArg1, out)});
}

bool ParseWriteRecordResponse(const DlpResponse& response, uint32_t* recordId, std::string* error) {
  return ParseNumberResponse(response, kDlpWriteRecord, 4, recordId, error);
}

// --- DeleteRecord ---

DlpRequest MakeDeleteRecordRequest(const DlpDeleteRecordRequest& request) {
  BigEndianWriter out;
  out.Put8(request.handle);
  out.Put8(request.all ? kDlpDeleteAllRecords : 0);
  out.Put32(request.recordId);
  return Request(kDlpDeleteRecord, {Argument(kArg1, out)});
}

bool ParseDeleteRecordRequest(const DlpRequest& request, DlpDeleteRecordRequest* out, std::string* error) {
  if (!CheckRequest(request, kDlpDeleteRecord, error)) return false;
  const DlpArgument* argument = Require(request.arguments, kDlpDeleteRecord, kArg1, error);
  if (argument == nullptr) return false;
  DlpDeleteRecordRequest parsed;
  BigEndianReader in(argument->data);
  uint8_t flags = 0;
  if (!(in.Get8(&parsed.handle) && in.Get8(&flags) && in.Get32(&parsed.recordId))) {
    return TooShort(kDlpDeleteRecord, *argument, error);
  }
  parsed.all = (flags & kDlpDeleteAllRecords) != 0;
  *out = parsed;
  return true;
}

DlpResponse MakeDeleteRecordResponse() { return Response(kDlpDeleteRecord); }

bool ParseDeleteRecordResponse(const DlpResponse& response, std::string* error) {
  return CheckResponse(response, kDlpDeleteRecord, error);
}

// --- AddSyncLogEntry ---

DlpRequest MakeAddSyncLogEntryRequest(const std::string& text) {
  BigEndianWriter out;
  out.PutString(text);
  return Request(kDlpAddSyncLogEntry, {Argument(kArg1, out)});
}

bool ParseAddSyncLogEntryRequest(const DlpRequest& request, std::string* text, std::string* error) {
  if (!CheckRequest(request, kDlpAddSyncLogEntry, error)) return false;
  const DlpArgument* argument = Require(request.arguments, kDlpAddSyncLogEntry, kArg1, error);
  if (argument == nullptr) return false;
  BigEndianReader in(argument->data);
  return in.GetCString(text) || NoNul(kDlpAddSyncLogEntry, *argument, error);
}

DlpResponse MakeAddSyncLogEntryResponse() { return Response(kDlpAddSyncLogEntry); }

bool ParseAddSyncLogEntryResponse(const DlpResponse& response, std::string* error) {
  return CheckResponse(response, kDlpAddSyncLogEntry, error);
}

// --- EndOfSync ---

DlpRequest MakeEndOfSyncRequest(const DlpEndOfSyncRequest& request) {
  BigEndianWriter out;
  out.Put16(request.status);
  return Request(kDlpEndOfSync, {Argument(kArg1, out)});
}

bool ParseEndOfSyncRequest(const DlpRequest& request, DlpEndOfSyncRequest* out, std::string* error) {
  if (!CheckRequest(request, kDlpEndOfSync, error)) return false;
  const DlpArgument* argument = Require(request.arguments, kDlpEndOfSync, kArg1, error);
  if (argument == nullptr) return false;
  BigEndianReader in(argument->data);
  return in.Get16(&out->status) || TooShort(kDlpEndOfSync, *argument, error);
}

DlpResponse MakeEndOfSyncResponse() { return Response(kDlpEndOfSync); }

bool ParseEndOfSyncResponse(const DlpResponse& response, std::string* error) {
  return CheckResponse(response, kDlpEndOfSync, error);
}
