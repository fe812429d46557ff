// The DLP bytes of every function, written by hand from the protocol, both ways; the three
// argument header forms; and the refusals of bytes that do not fit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dlp_codec.h"
#include "dlp_errors.h"
#include "dlp_functions.h"
#include "hex_bytes.h"

namespace {

const DlpDate kSyncDate = {2026, 12, 12, 17, 5, 30};
const DlpDate kEarlierDate = {2026, 12, 1, 10, 0, 0};

// A request as the desktop makes it, its bytes, and how the handheld reads it back into a
// value and makes the request again (so a field lost on either side shows as other bytes).
struct RequestCase {
  const char* what;
  DlpRequest made;
  const char* hex;
  std::function<bool(const DlpRequest&, DlpRequest*, std::string*)> parseAndRemake;
};

template <typename Value>
std::function<bool(const DlpRequest&, DlpRequest*, std::string*)> Via(
    bool (*parse)(const DlpRequest&, Value*, std::string*), DlpRequest (*make)(const Value&)) {
  return [parse, make](const DlpRequest& request, DlpRequest* again, std::string* error) {
    Value value;
    if (!parse(request, &value, error)) return false;
    *again = make(value);
    return true;
  };
}

std::function<bool(const DlpRequest&, DlpRequest*, std::string*)> ViaHandle(
    bool (*parse)(const DlpRequest&, uint8_t*, std::string*), DlpRequest (*make)(uint8_t)) {
  return [parse, make](const DlpRequest& request, DlpRequest* again, std::string* error) {
    uint8_t handle = 0;
    if (!parse(request, &handle, error)) return false;
    *again = make(handle);
    return true;
  };
}

std::function<bool(const DlpRequest&, DlpRequest*, std::string*)> ViaNothing(
    bool (*parse)(const DlpRequest&, std::string*), DlpRequest (*make)()) {
  return [parse, make](const DlpRequest& request, DlpRequest* again, std::string* error) {
    if (!parse(request, error)) return false;
    *again = make();
    return true;
  };
}

std::vector<RequestCase> RequestCases() {
  DlpUserInfoUpdate update;
  update.userId = 0x01020304;
  update.lastSyncPc = 0x7F000001;
  update.lastSync = kSyncDate;
  update.modifiedFlags = kDlpUserModifiedSyncPc | kDlpUserModifiedSyncDate;
  update.userName = "Taro";

  DlpCreateDbRequest create;
  create.creator = 0x5A484D51;  // ZHMQ
  create.type = 0x44415441;     // DATA
  create.attributes = 0x0008;
  create.version = 1;
  create.name = "KIF-1";

  DlpReadRecordRequest byIndex;
  byIndex.handle = 3;
  byIndex.index = 2;
  byIndex.offset = 0x8000;
  byIndex.maxLength = 0x8000;
  DlpReadRecordRequest byId;
  byId.byId = true;
  byId.handle = 3;
  byId.recordId = 0x123456;

  DlpWriteRecordRequest write;
  write.handle = 3;
  write.attributes = 0x40;
  write.category = 1;
  write.data = {'a', 'b'};

  return {
      {"ReadSysInfo with the desktop's DLP version", MakeReadSysInfoRequest(kDesktopDlpVersion),
       "12 01 20 04 0001 0004",
       [](const DlpRequest& r, DlpRequest* again, std::string* error) {
         DlpVersion version;
         if (!ParseReadSysInfoRequest(r, &version, error)) return false;
         *again = MakeReadSysInfoRequest(version);
         return true;
       }},
      {"ReadUserInfo has no arguments", MakeReadUserInfoRequest(), "10 00",
       ViaNothing(ParseReadUserInfoRequest, MakeReadUserInfoRequest)},
      {"WriteUserInfo with a name counted with its NUL", MakeWriteUserInfoRequest(update),
       "11 01 20 1b 01020304 00000000 7f000001 07ea 0c 0c 11 05 1e 00 60 05 5461726f00",
       Via(ParseWriteUserInfoRequest, MakeWriteUserInfoRequest)},
      {"OpenConduit has no arguments", MakeOpenConduitRequest(), "2e 00",
       ViaNothing(ParseOpenConduitRequest, MakeOpenConduitRequest)},
      {"ReadDBList of RAM databases from index 5", MakeReadDbListRequest(DlpDbListRequest{0xA0, 0, 5}),
       "16 01 20 04 a0 00 0005", Via(ParseReadDbListRequest, MakeReadDbListRequest)},
      {"OpenDB for reading and writing", MakeOpenDbRequest(DlpOpenDbRequest{0, 0xC0, "KIF-1"}),
       "17 01 20 08 00 c0 4b49462d3100", Via(ParseOpenDbRequest, MakeOpenDbRequest)},
      {"CreateDB", MakeCreateDbRequest(create), "18 01 20 14 5a484d51 44415441 00 00 0008 0001 4b49462d3100",
       Via(ParseCreateDbRequest, MakeCreateDbRequest)},
      {"CloseDB of one handle", MakeCloseDbRequest(DlpCloseDbRequest{false, 3}), "19 01 20 01 03",
       Via(ParseCloseDbRequest, MakeCloseDbRequest)},
      {"CloseDB of all: argument 0x21 without data", MakeCloseDbRequest(DlpCloseDbRequest{true, 0}), "19 01 21 00",
       Via(ParseCloseDbRequest, MakeCloseDbRequest)},
      {"DeleteDB", MakeDeleteDbRequest(DlpDeleteDbRequest{0, "KIF-1"}), "1a 01 20 08 00 00 4b49462d3100",
       Via(ParseDeleteDbRequest, MakeDeleteDbRequest)},
      {"ReadOpenDBInfo", MakeReadOpenDbInfoRequest(3), "2b 01 20 01 03",
       ViaHandle(ParseReadOpenDbInfoRequest, MakeReadOpenDbInfoRequest)},
      {"ReadRecord by index: argument 0x21", MakeReadRecordRequest(byIndex), "20 01 21 08 03 00 0002 8000 8000",
       Via(ParseReadRecordRequest, MakeReadRecordRequest)},
      {"ReadRecord by id: argument 0x20", MakeReadRecordRequest(byId), "20 01 20 0a 03 00 00123456 0000 ffff",
       Via(ParseReadRecordRequest, MakeReadRecordRequest)},
      {"WriteRecord of a new record", MakeWriteRecordRequest(write), "21 01 20 0a 03 80 00000000 40 01 6162",
       Via(ParseWriteRecordRequest, MakeWriteRecordRequest)},
      {"DeleteRecord of every record", MakeDeleteRecordRequest(DlpDeleteRecordRequest{3, true, 0}),
       "22 01 20 06 03 80 00000000", Via(ParseDeleteRecordRequest, MakeDeleteRecordRequest)},
      {"AddSyncLogEntry", MakeAddSyncLogEntryRequest("OK"), "2a 01 20 03 4f4b00",
       [](const DlpRequest& r, DlpRequest* again, std::string* error) {
         std::string text;
         if (!ParseAddSyncLogEntryRequest(r, &text, error)) return false;
         *again = MakeAddSyncLogEntryRequest(text);
         return true;
       }},
      {"EndOfSync cancelled", MakeEndOfSyncRequest(DlpEndOfSyncRequest{kDlpSyncCancelled}), "2f 01 20 02 0002",
       Via(ParseEndOfSyncRequest, MakeEndOfSyncRequest)},
  };
}

TEST(DlpRequestBytes, EachFunctionEncodesAndParsesToTheSameBytes) {
  for (const RequestCase& c : RequestCases()) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes = EncodeDlpRequest(c.made);
    EXPECT_EQ(ToHex(bytes), ToHex(Hex(c.hex)));

    DlpRequest decoded;
    std::string error;
    ASSERT_TRUE(DecodeDlpRequest(bytes.data(), bytes.size(), &decoded, &error)) << error;
    DlpRequest again;
    ASSERT_TRUE(c.parseAndRemake(decoded, &again, &error)) << error;
    EXPECT_EQ(ToHex(EncodeDlpRequest(again)), ToHex(Hex(c.hex)));
  }
}

DlpSysInfo SampleSysInfo() {
  DlpSysInfo info;
  info.romVersion = 0x05003000;
  info.locale = 0x000E0000;
  info.productId = {1, 2};
  info.hasDlpVersion = true;
  info.dlpVersion = {1, 2};
  info.compatibleVersion = {1, 1};
  info.largestRecord = 0xFFE1;
  return info;
}

DlpDbListPage SamplePage() {
  DlpDbInfo info;
  info.attributes = 0x0008;
  info.type = 0x44415441;
  info.creator = 0x5A484D51;
  info.version = 1;
  info.modificationNumber = 2;
  info.created = kEarlierDate;
  info.modified = kSyncDate;
  info.index = 7;
  info.name = "KIF-1";
  return DlpDbListPage{7, true, {info}};
}

const char kSampleReadDbListHex[] =
    "96 01 0000 20 36 0007 80 01"
    " 32 00 0008 44415441 5a484d51 0001 00000002 07ea0c010a000000 07ea0c0c11051e00 0000000000000000 0007"
    " 4b49462d3100";

// A response as the handheld makes it, its bytes, and what the desktop reads from them.
struct ResponseCase {
  const char* what;
  DlpResponse made;
  const char* hex;
  std::function<void(const DlpResponse&)> checkParsed;
};

std::vector<ResponseCase> ResponseCases() {
  DlpUserInfo user;
  user.userId = 1;
  user.lastSyncPc = 0x7F000001;
  user.lastSuccessfulSync = kEarlierDate;
  user.lastSync = kEarlierDate;
  user.userName = "Taro";

  DlpRecord record;
  record.id = 0x123456;
  record.index = 2;
  record.size = 5;
  record.attributes = 0x40;
  record.category = 1;
  record.data = {'h', 'e', 'l', 'l', 'o'};

  return {
      {"ReadSysInfo with the DLP 1.2 argument", MakeReadSysInfoResponse(SampleSysInfo()),
       "92 02 0000 20 0c 05003000 000e0000 00 02 0102 21 0c 0001 0002 0001 0001 0000ffe1",
       [](const DlpResponse& r) {
         DlpSysInfo info;
         std::string error;
         ASSERT_TRUE(ParseReadSysInfoResponse(r, &info, &error)) << error;
         EXPECT_EQ(info.romVersion, 0x05003000u);
         EXPECT_EQ(info.locale, 0x000E0000u);
         EXPECT_EQ(info.productId, (std::vector<uint8_t>{1, 2}));
         EXPECT_TRUE(info.hasDlpVersion);
         EXPECT_EQ(info.dlpVersion.minor, 2);
         EXPECT_EQ(info.compatibleVersion.minor, 1);
         EXPECT_EQ(info.largestRecord, 0xFFE1u);
       }},
      {"ReadSysInfo of a DLP 1.1 handheld has one argument",
       [] {
         DlpSysInfo old = SampleSysInfo();
         old.hasDlpVersion = false;
         return MakeReadSysInfoResponse(old);
       }(),
       "92 01 0000 20 0c 05003000 000e0000 00 02 0102",
       [](const DlpResponse& r) {
         DlpSysInfo info;
         std::string error;
         ASSERT_TRUE(ParseReadSysInfoResponse(r, &info, &error)) << error;
         EXPECT_FALSE(info.hasDlpVersion);
       }},
      {"ReadUserInfo", MakeReadUserInfoResponse(user),
       "90 01 0000 20 23 00000001 00000000 7f000001 07ea0c010a000000 07ea0c010a000000 05 00 5461726f00",
       [](const DlpResponse& r) {
         DlpUserInfo info;
         std::string error;
         ASSERT_TRUE(ParseReadUserInfoResponse(r, &info, &error)) << error;
         EXPECT_EQ(info.userId, 1u);
         EXPECT_EQ(info.lastSyncPc, 0x7F000001u);
         EXPECT_TRUE(info.lastSync == kEarlierDate);
         EXPECT_TRUE(info.lastSuccessfulSync == kEarlierDate);
         EXPECT_EQ(info.userName, "Taro");
         EXPECT_TRUE(info.password.empty());
       }},
      {"ReadDBList, more to follow", MakeReadDbListResponse(SamplePage()), kSampleReadDbListHex,
       [](const DlpResponse& r) {
         DlpDbListPage page;
         std::string error;
         ASSERT_TRUE(ParseReadDbListResponse(r, &page, &error)) << error;
         EXPECT_EQ(page.lastIndex, 7);
         EXPECT_TRUE(page.more);
         ASSERT_EQ(page.databases.size(), 1u);
         const DlpDbInfo& db = page.databases[0];
         EXPECT_EQ(db.name, "KIF-1");
         EXPECT_EQ(db.creator, 0x5A484D51u);
         EXPECT_EQ(db.type, 0x44415441u);
         EXPECT_EQ(db.attributes, 0x0008);
         EXPECT_EQ(db.modificationNumber, 2u);
         EXPECT_TRUE(db.modified == kSyncDate);
         EXPECT_TRUE(db.backedUp == DlpDate{});
         EXPECT_EQ(db.index, 7);
       }},
      {"OpenDB", MakeOpenDbResponse(3), "97 01 0000 20 01 03",
       [](const DlpResponse& r) {
         uint8_t handle = 0;
         std::string error;
         ASSERT_TRUE(ParseOpenDbResponse(r, &handle, &error)) << error;
         EXPECT_EQ(handle, 3);
       }},
      {"CreateDB", MakeCreateDbResponse(4), "98 01 0000 20 01 04",
       [](const DlpResponse& r) {
         uint8_t handle = 0;
         std::string error;
         ASSERT_TRUE(ParseCreateDbResponse(r, &handle, &error)) << error;
         EXPECT_EQ(handle, 4);
       }},
      {"ReadOpenDBInfo", MakeReadOpenDbInfoResponse(1000), "ab 01 0000 20 02 03e8",
       [](const DlpResponse& r) {
         uint16_t count = 0;
         std::string error;
         ASSERT_TRUE(ParseReadOpenDbInfoResponse(r, &count, &error)) << error;
         EXPECT_EQ(count, 1000);
       }},
      {"ReadRecord", MakeReadRecordResponse(record), "a0 01 0000 20 0f 00123456 0002 0005 40 01 68656c6c6f",
       [](const DlpResponse& r) {
         DlpRecord got;
         std::string error;
         ASSERT_TRUE(ParseReadRecordResponse(r, &got, &error)) << error;
         EXPECT_EQ(got.id, 0x123456u);
         EXPECT_EQ(got.index, 2);
         EXPECT_EQ(got.size, 5);
         EXPECT_EQ(got.attributes, 0x40);
         EXPECT_EQ(got.category, 1);
         EXPECT_EQ(std::string(got.data.begin(), got.data.end()), "hello");
       }},
      {"WriteRecord", MakeWriteRecordResponse(0xA00001), "a1 01 0000 20 04 00a00001",
       [](const DlpResponse& r) {
         uint32_t id = 0;
         std::string error;
         ASSERT_TRUE(ParseWriteRecordResponse(r, &id, &error)) << error;
         EXPECT_EQ(id, 0xA00001u);
       }},
      {"CloseDB answers without arguments", MakeCloseDbResponse(), "99 00 0000",
       [](const DlpResponse& r) {
         std::string error;
         EXPECT_TRUE(ParseCloseDbResponse(r, &error)) << error;
       }},
      {"OpenConduit cancelled on the handheld", MakeErrorResponse(kDlpOpenConduit, kDlpErrCancelSync), "ae 00 0012",
       [](const DlpResponse& r) {
         std::string error;
         EXPECT_FALSE(ParseOpenConduitResponse(r, &error));
         EXPECT_NE(error.find("cancel"), std::string::npos) << error;
       }},
      {"OpenDB of a missing database", MakeErrorResponse(kDlpOpenDB, kDlpErrNotFound), "97 00 0005",
       [](const DlpResponse& r) {
         uint8_t handle = 0;
         std::string error;
         EXPECT_FALSE(ParseOpenDbResponse(r, &handle, &error));
         EXPECT_NE(error.find("not found"), std::string::npos) << error;
       }},
  };
}

TEST(DlpResponseBytes, EachFunctionEncodesToTheProtocolBytesAndParsesBack) {
  for (const ResponseCase& c : ResponseCases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ToHex(EncodeDlpResponse(c.made)), ToHex(Hex(c.hex)));
    const std::vector<uint8_t> bytes = Hex(c.hex);
    DlpResponse decoded;
    std::string error;
    ASSERT_TRUE(DecodeDlpResponse(bytes.data(), bytes.size(), &decoded, &error)) << error;
    EXPECT_EQ(decoded.function, c.made.function);
    EXPECT_EQ(decoded.error, c.made.error);
    c.checkParsed(decoded);
  }
}

TEST(DlpArgumentForms, ShortLongAndVeryLongHeadersDecodeToTheSameArgument) {
  for (const char* hex : {"97 01 0000 20 01 03", "97 01 0000 a0 00 0001 03", "97 01 0000 60 00 00000001 03"}) {
    SCOPED_TRACE(hex);
    const std::vector<uint8_t> bytes = Hex(hex);
    DlpResponse response;
    std::string error;
    ASSERT_TRUE(DecodeDlpResponse(bytes.data(), bytes.size(), &response, &error)) << error;
    uint8_t handle = 0;
    ASSERT_TRUE(ParseOpenDbResponse(response, &handle, &error)) << error;
    EXPECT_EQ(handle, 3);
  }
}

TEST(DlpArgumentForms, TheEncoderPicksTheSmallestFormThatHoldsTheData) {
  struct Case {
    size_t size;
    const char* header;
  } cases[] = {{0xFF, "21 01 20 ff"}, {0x100, "21 01 a0 00 0100"}, {0xFFFF, "21 01 a0 00 ffff"},
               {0x10000, "21 01 60 00 00010000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    DlpRequest request{kDlpWriteRecord, {DlpArgument{0x20, std::vector<uint8_t>(c.size, 0xAB)}}};
    const std::vector<uint8_t> bytes = EncodeDlpRequest(request);
    const std::vector<uint8_t> header = Hex(c.header);
    ASSERT_EQ(bytes.size(), header.size() + c.size);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(bytes.begin(), bytes.begin() + header.size())), ToHex(header));
    DlpRequest decoded;
    std::string error;
    ASSERT_TRUE(DecodeDlpRequest(bytes.data(), bytes.size(), &decoded, &error)) << error;
    ASSERT_EQ(decoded.arguments.size(), 1u);
    EXPECT_EQ(decoded.arguments[0].data.size(), c.size);
  }
}

// Bytes a peer might send that must be refused with a reason, never read past.
struct BadBytes {
  const char* what;
  const char* hex;
  const char* reason;  // part of the message
};

TEST(DlpDecodeRefuses, BytesThatDoNotFit) {
  const BadBytes responses[] = {
      {"a claimed length of 4 GB", "97 01 0000 60 00 ffffffff 03", "claims 4294967295 bytes"},
      {"a truncated argument", "97 01 0000 20 08 03", "claims 8 bytes"},
      {"a truncated long header", "97 01 0000 a0 00 00", "truncated header"},
      {"both form bits set", "97 01 0000 e0 00 0001 03", "unknown header form"},
      {"more arguments counted than sent", "97 02 0000 20 01 03", "argument 2 of 2 is missing"},
      {"bytes after the last argument", "97 01 0000 20 01 03 ff", "follow the last argument"},
      {"a header cut short", "97 01 00", "shorter than"},
      {"a request where an answer belongs", "17 00 0000", "request arrived"},
  };
  for (const BadBytes& c : responses) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes = Hex(c.hex);
    DlpResponse response;
    std::string error;
    EXPECT_FALSE(DecodeDlpResponse(bytes.data(), bytes.size(), &response, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  const std::vector<uint8_t> answer = Hex("97 01 0000 20 01 03");
  DlpRequest request;
  std::string error;
  EXPECT_FALSE(DecodeDlpRequest(answer.data(), answer.size(), &request, &error));
  EXPECT_NE(error.find("response arrived"), std::string::npos) << error;
}

// Arguments that decode but whose fields do not fit.
struct BadResponse {
  const char* what;
  std::string hex;
  std::function<bool(const DlpResponse&, std::string*)> parse;
  const char* reason;
};

bool ParseDbList(const DlpResponse& r, std::string* error) {
  DlpDbListPage page;
  return ParseReadDbListResponse(r, &page, error);
}

bool ParseUser(const DlpResponse& r, std::string* error) {
  DlpUserInfo info;
  return ParseReadUserInfoResponse(r, &info, error);
}

bool ParseRecord(const DlpResponse& r, std::string* error) {
  DlpRecord record;
  return ParseReadRecordResponse(r, &record, error);
}

bool ParseHandle(const DlpResponse& r, std::string* error) {
  uint8_t handle = 0;
  return ParseOpenDbResponse(r, &handle, error);
}

TEST(DlpParseRefuses, FieldsThatDoNotFitTheirArgument) {
  const std::string entry =
      "00 0008 44415441 5a484d51 0001 00000002 07ea0c010a000000 07ea0c0c11051e00 0000000000000000 0007";
  const BadResponse cases[] = {
      {"a count that does not fit the bytes", "96 01 0000 20 36 0007 80 05 32" + entry + "4b49462d3100",
       ParseDbList, "counts 5 databases"},
      {"an entry larger than what is left", "96 01 0000 20 36 0007 80 01 ff" + entry + "4b49462d3100", ParseDbList,
       "claims 255 bytes"},
      {"an entry smaller than its fixed fields", "96 01 0000 20 36 0007 80 01 10" + entry + "4b49462d3100",
       ParseDbList, "claims 16 bytes"},
      {"an entry name without its NUL", "96 01 0000 20 36 0007 80 01 32" + entry + "4b49462d3141", ParseDbList,
       "without its NUL"},
      {"a user name longer than the argument",
       "90 01 0000 20 23 00000001 00000000 7f000001 07ea0c010a000000 07ea0c010a000000 09 00 5461726f00", ParseUser,
       "too short"},
      {"a user name without its NUL",
       "90 01 0000 20 23 00000001 00000000 7f000001 07ea0c010a000000 07ea0c010a000000 05 00 5461726f41", ParseUser,
       "without its NUL"},
      {"record data longer than the record", "a0 01 0000 20 0f 00123456 0002 0004 40 01 68656c6c6f", ParseRecord,
       "carries 5 bytes of a record of 4"},
      {"an answer to another function", "99 00 0000", ParseHandle, "got CloseDB"},
      {"an answer without its argument", "97 00 0000", ParseHandle, "argument 0x20 is missing"},
      {"an empty handle argument", "97 01 0000 20 00", ParseHandle, "too short"},
  };
  for (const BadResponse& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes = Hex(c.hex);
    DlpResponse response;
    std::string error;
    ASSERT_TRUE(DecodeDlpResponse(bytes.data(), bytes.size(), &response, &error)) << error;
    EXPECT_FALSE(c.parse(response, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(DlpParseRefuses, RequestNamesWithoutTheirNul) {
  struct Case {
    const char* what;
    const char* hex;
    std::function<bool(const DlpRequest&, std::string*)> parse;
  } cases[] = {
      {"OpenDB", "17 01 20 07 00 c0 4b49462d31",
       [](const DlpRequest& r, std::string* e) {
         DlpOpenDbRequest v;
         return ParseOpenDbRequest(r, &v, e);
       }},
      {"CreateDB", "18 01 20 13 5a484d51 44415441 00 00 0008 0001 4b49462d31",
       [](const DlpRequest& r, std::string* e) {
         DlpCreateDbRequest v;
         return ParseCreateDbRequest(r, &v, e);
       }},
      {"DeleteDB", "1a 01 20 02 00 00",
       [](const DlpRequest& r, std::string* e) {
         DlpDeleteDbRequest v;
         return ParseDeleteDbRequest(r, &v, e);
       }},
      {"AddSyncLogEntry", "2a 01 20 02 4f4b",
       [](const DlpRequest& r, std::string* e) {
         std::string text;
         return ParseAddSyncLogEntryRequest(r, &text, e);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes = Hex(c.hex);
    DlpRequest request;
    std::string error;
    ASSERT_TRUE(DecodeDlpRequest(bytes.data(), bytes.size(), &request, &error)) << error;
    EXPECT_FALSE(c.parse(request, &error));
    EXPECT_NE(error.find("without its NUL"), std::string::npos) << error;
  }
}

TEST(DlpParseRefuses, ARequestOfAnotherFunction) {
  DlpOpenDbRequest open;
  std::string error;
  EXPECT_FALSE(ParseOpenDbRequest(MakeDeleteDbRequest(DlpDeleteDbRequest{0, "KIF-1"}), &open, &error));
  EXPECT_NE(error.find("got DeleteDB"), std::string::npos) << error;
}

TEST(DlpErrorTexts, EveryCodeOfTheTableHasItsOwnText) {
  EXPECT_STREQ(DlpErrorText(kDlpErrNotFound), "not found");
  EXPECT_STREQ(DlpErrorText(0x0E), "unknown error");
  for (uint16_t code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A, 0x0B, 0x0C, 0x0D, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15}) {
    EXPECT_STRNE(DlpErrorText(code), "unknown error") << code;
  }
}

}  // namespace
