// The handheld's database service on a real temporary folder: each DLP database operation's
// result and error codes, paging of the database list, names that must stay in the folder,
// and files that Palm::PDB reads back.
#include <gtest/gtest.h>

#include <functional>

#include "database_file_name.h"
#include "dlp_errors.h"
#include "handheld_database_service.h"
#include "test_folder.h"

namespace {

DlpOpenDbRequest OpenRequest(const std::string& name, uint8_t mode = kDlpOpenRead | kDlpOpenWrite) {
  DlpOpenDbRequest request;
  request.mode = mode;
  request.name = name;
  return request;
}

DlpCreateDbRequest CreateRequest(const std::string& name) {
  DlpCreateDbRequest request;
  request.creator = 0x5A484D51;  // ZHMQ
  request.type = 0x4B464544;     // KFED
  request.attributes = kPalmDbBackup;
  request.version = 1;
  request.name = name;
  return request;
}

DlpReadRecordRequest ReadByIndex(uint8_t handle, uint16_t index, uint16_t offset = 0,
                                 uint16_t maxLength = kDlpReadWholeRecord) {
  DlpReadRecordRequest request;
  request.handle = handle;
  request.index = index;
  request.offset = offset;
  request.maxLength = maxLength;
  return request;
}

DlpWriteRecordRequest WriteRequest(uint8_t handle, std::vector<uint8_t> data, uint32_t id = 0) {
  DlpWriteRecordRequest request;
  request.handle = handle;
  request.recordId = id;
  request.attributes = kPalmRecordDirty;
  request.data = std::move(data);
  return request;
}

class HandheldDatabasesTest : public ::testing::Test {
 protected:
  uint8_t Open(const std::string& name, uint8_t mode = kDlpOpenRead | kDlpOpenWrite) {
    uint8_t handle = 0;
    EXPECT_EQ(m_databases.OpenDb(OpenRequest(name, mode), &handle), kDlpOk) << name;
    return handle;
  }

  TestFolder m_folder;
  HandheldDatabases m_databases{m_folder.Path()};
};

TEST_F(HandheldDatabasesTest, ACreatedDatabaseTakesRecordsThatReadBackInPiecesAndThroughPalmPdb) {
  uint8_t handle = 0;
  ASSERT_EQ(m_databases.CreateDb(CreateRequest("Kifu 1.kif"), &handle), kDlpOk);
  std::vector<uint8_t> big(1000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  uint32_t first = 0, second = 0;
  DlpWriteRecordRequest write = WriteRequest(handle, Bytes("\x8a\xfb\x95\x88"));  // 棋譜 in Shift-JIS
  write.attributes = kPalmRecordSecret;
  write.category = 3;
  ASSERT_EQ(m_databases.WriteRecord(write, &first), kDlpOk);
  ASSERT_EQ(m_databases.WriteRecord(WriteRequest(handle, big), &second), kDlpOk);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second) << "every record gets its own id";
  uint16_t count = 0;
  ASSERT_EQ(m_databases.ReadOpenDbInfo(handle, &count), kDlpOk);
  EXPECT_EQ(count, 2);

  // The desktop's way with a large record: pieces at offsets, each no longer than asked.
  std::vector<uint8_t> joined;
  for (uint16_t offset = 0; offset < big.size(); offset += 300) {
    DlpRecord piece;
    ASSERT_EQ(m_databases.ReadRecord(ReadByIndex(handle, 1, offset, 300), &piece), kDlpOk);
    EXPECT_EQ(piece.size, 1000) << "size is the whole record's";
    EXPECT_EQ(piece.id, second);
    EXPECT_EQ(piece.index, 1);
    joined.insert(joined.end(), piece.data.begin(), piece.data.end());
  }
  EXPECT_EQ(joined, big);
  DlpRecord end;
  ASSERT_EQ(m_databases.ReadRecord(ReadByIndex(handle, 1, 1000, 300), &end), kDlpOk);
  EXPECT_TRUE(end.data.empty()) << "an offset at the end reads nothing";

  DlpReadRecordRequest byId;
  byId.byId = true;
  byId.handle = handle;
  byId.recordId = first;
  DlpRecord record;
  ASSERT_EQ(m_databases.ReadRecord(byId, &record), kDlpOk);
  EXPECT_EQ(record.index, 0);
  EXPECT_EQ(record.attributes, kPalmRecordSecret);
  EXPECT_EQ(record.category, 3);
  EXPECT_EQ(record.data, Bytes("\x8a\xfb\x95\x88"));

  ASSERT_EQ(m_databases.CloseDb({false, handle}), kDlpOk);
  EXPECT_EQ(m_databases.OpenCount(), 0u);
  std::string bigHex;
  for (uint8_t b : big) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", b);
    bigHex += hex;
  }
  EXPECT_EQ(m_folder.DescribedByPalmPdb(DatabaseFileName("Kifu 1.kif")),
            "4b69667520312e6b6966 ZHMQ KFED 1\n" + std::to_string(first) + " 3 private 8afb9588\n" +
                std::to_string(second) + " 0 dirty " + bigHex + "\n");
}

TEST_F(HandheldDatabasesTest, AWriteWithAnIdReplacesThatRecordOrAddsOneOfThatId) {
  m_folder.Put("held.pdb", "Held", {Bytes("one"), Bytes("two")});
  uint8_t handle = Open("Held");
  uint32_t id = 0;
  ASSERT_EQ(m_databases.WriteRecord(WriteRequest(handle, Bytes("TWO"), 2), &id), kDlpOk);
  EXPECT_EQ(id, 2u);
  ASSERT_EQ(m_databases.WriteRecord(WriteRequest(handle, Bytes("nine"), 9), &id), kDlpOk);
  ASSERT_EQ(m_databases.WriteRecord(WriteRequest(handle, Bytes("fresh")), &id), kDlpOk);
  EXPECT_EQ(id, 10u) << "a fresh id is beyond every id held";
  PalmDatabase db = m_folder.Read("held.pdb");
  ASSERT_EQ(db.records.size(), 4u);
  EXPECT_EQ(db.records[1].data, Bytes("TWO"));
  EXPECT_EQ(db.records[1].uniqueId, 2u);
  EXPECT_EQ(db.records[2].uniqueId, 9u);
  EXPECT_EQ(db.modificationNumber, 3u) << "each change is written on its own";

  ASSERT_EQ(m_databases.DeleteRecord({handle, false, 9}), kDlpOk);
  EXPECT_EQ(m_folder.Read("held.pdb").records.size(), 3u);
  ASSERT_EQ(m_databases.DeleteRecord({handle, true, 0}), kDlpOk);
  EXPECT_TRUE(m_folder.Read("held.pdb").records.empty());
}

TEST_F(HandheldDatabasesTest, EveryRefusedOperationAnswersItsCodeAndChangesNoFile) {
  m_folder.Put("held.pdb", "Held", {Bytes("one"), Bytes("two")});
  m_folder.Put("busy.pdb", "Busy", {Bytes("x")});
  m_folder.Put("locked.pdb", "Locked", {Bytes("x")}, kPalmDbBackup | kPalmDbReadOnly);
  uint8_t busy = Open("Busy");
  uint8_t readOnly = Open("Held", kDlpOpenRead);
  auto before = m_folder.Files();

  uint8_t handle = 0;
  uint16_t count = 0;
  uint32_t id = 0;
  DlpRecord record;
  DlpDbListPage page;
  DlpReadRecordRequest missingId = ReadByIndex(busy, 0);
  missingId.byId = true;
  missingId.recordId = 77;
  DlpWriteRecordRequest badCategory = WriteRequest(busy, Bytes("x"));
  badCategory.category = 16;
  DlpCreateDbRequest resource = CreateRequest("Resources");
  resource.attributes = kPalmDbResource;
  const struct {
    const char* what;
    std::function<uint16_t()> call;
    uint16_t expected;
  } kCases[] = {
      {"open a missing database", [&] { return m_databases.OpenDb(OpenRequest("Missing"), &handle); }, kDlpErrNotFound},
      {"open an open database", [&] { return m_databases.OpenDb(OpenRequest("Busy"), &handle); }, kDlpErrDatabaseOpen},
      {"open with neither read nor write", [&] { return m_databases.OpenDb(OpenRequest("Held", 0), &handle); },
       kDlpErrParameter},
      {"open on another card",
       [&] {
         DlpOpenDbRequest request = OpenRequest("Held");
         request.card = 1;
         return m_databases.OpenDb(request, &handle);
       },
       kDlpErrNotFound},
      {"open a read-only database for writing", [&] { return m_databases.OpenDb(OpenRequest("Locked"), &handle); },
       kDlpErrReadOnly},
      {"create an existing name", [&] { return m_databases.CreateDb(CreateRequest("Held"), &handle); },
       kDlpErrAlreadyExists},
      {"create a resource database", [&] { return m_databases.CreateDb(resource, &handle); }, kDlpErrNotSupported},
      {"create a 32-byte name", [&] { return m_databases.CreateDb(CreateRequest(std::string(32, 'n')), &handle); },
       kDlpErrParameter},
      {"close a handle never given", [&] { return m_databases.CloseDb({false, 9}); }, kDlpErrParameter},
      {"close handle 0", [&] { return m_databases.CloseDb({false, 0}); }, kDlpErrParameter},
      {"close a handle beyond the table", [&] { return m_databases.CloseDb({false, 200}); }, kDlpErrParameter},
      {"delete a missing database", [&] { return m_databases.DeleteDb({0, "Missing"}); }, kDlpErrNotFound},
      {"delete an open database", [&] { return m_databases.DeleteDb({0, "Busy"}); }, kDlpErrDatabaseOpen},
      {"count records of a bad handle", [&] { return m_databases.ReadOpenDbInfo(9, &count); }, kDlpErrParameter},
      {"read past the last record", [&] { return m_databases.ReadRecord(ReadByIndex(busy, 1), &record); },
       kDlpErrNotFound},
      {"read a missing id", [&] { return m_databases.ReadRecord(missingId, &record); }, kDlpErrNotFound},
      {"read from beyond the record's end", [&] { return m_databases.ReadRecord(ReadByIndex(busy, 0, 2), &record); },
       kDlpErrParameter},
      {"read through a bad handle", [&] { return m_databases.ReadRecord(ReadByIndex(9, 0), &record); },
       kDlpErrParameter},
      {"write to a database opened for reading",
       [&] { return m_databases.WriteRecord(WriteRequest(readOnly, Bytes("x")), &id); }, kDlpErrReadOnly},
      {"write a record over 0xFFE1 bytes",
       [&] { return m_databases.WriteRecord(WriteRequest(busy, std::vector<uint8_t>(0xFFE2)), &id); },
       kDlpErrLimitExceeded},
      {"write category 16", [&] { return m_databases.WriteRecord(badCategory, &id); }, kDlpErrParameter},
      {"write an id over 24 bits",
       [&] { return m_databases.WriteRecord(WriteRequest(busy, Bytes("x"), 0x1000000), &id); }, kDlpErrParameter},
      {"write through a bad handle", [&] { return m_databases.WriteRecord(WriteRequest(9, Bytes("x")), &id); },
       kDlpErrParameter},
      {"delete a missing record", [&] { return m_databases.DeleteRecord({busy, false, 77}); }, kDlpErrNotFound},
      {"delete from a database opened for reading", [&] { return m_databases.DeleteRecord({readOnly, true, 0}); },
       kDlpErrReadOnly},
      {"delete through a bad handle", [&] { return m_databases.DeleteRecord({9, true, 0}); }, kDlpErrParameter},
      {"list from beyond the last database", [&] { return m_databases.ReadDbList({kDlpDbListRam, 0, 3}, &page); },
       kDlpErrNotFound},
      {"list ROM databases", [&] { return m_databases.ReadDbList({kDlpDbListRom, 0, 0}, &page); }, kDlpErrNotFound},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.expected);
  }
  EXPECT_EQ(m_folder.Files(), before);
  EXPECT_EQ(m_databases.OpenCount(), 2u);
  ASSERT_EQ(m_databases.CloseDb({true, 0}), kDlpOk);
  EXPECT_EQ(m_databases.OpenCount(), 0u);
}

TEST_F(HandheldDatabasesTest, TheSeventeenthOpenDatabaseIsTooMany) {
  for (size_t i = 0; i < HandheldDatabases::kMaxOpenDatabases; ++i) {
    uint8_t handle = 0;
    ASSERT_EQ(m_databases.CreateDb(CreateRequest("Db" + std::to_string(i)), &handle), kDlpOk);
    EXPECT_EQ(handle, i + 1);
  }
  m_folder.Put("more.pdb", "More", {});
  uint8_t handle = 0;
  EXPECT_EQ(m_databases.OpenDb(OpenRequest("More"), &handle), kDlpErrTooManyOpen);
  EXPECT_EQ(m_databases.CreateDb(CreateRequest("Another"), &handle), kDlpErrTooManyOpen);
  EXPECT_FALSE(m_folder.Files().count(DatabaseFileName("Another"))) << "a refused create leaves no file";
  ASSERT_EQ(m_databases.CloseDb({false, 5}), kDlpOk);
  EXPECT_EQ(m_databases.OpenDb(OpenRequest("More"), &handle), kDlpOk);
  EXPECT_EQ(handle, 5) << "a closed handle is given again";
}

TEST_F(HandheldDatabasesTest, TheListComesInPagesOfValidDatabasesInFileNameOrder) {
  for (int i = 0; i < 10; ++i) m_folder.Put("db" + std::to_string(i) + ".pdb", "Name " + std::to_string(i), {});
  std::FILE* broken = std::fopen(m_folder.File("db45-broken.pdb").c_str(), "wb");
  std::fputs("not a database", broken);
  std::fclose(broken);

  const struct {
    uint8_t flags;
    uint16_t start;
    std::vector<std::string> names;
    uint16_t lastIndex;
    bool more;
  } kPages[] = {
      {kDlpDbListRam, 0, {"Name 0"}, 0, true},
      {kDlpDbListRam, 9, {"Name 9"}, 9, false},
      {kDlpDbListRam | kDlpDbListMultiple, 0,
       {"Name 0", "Name 1", "Name 2", "Name 3", "Name 4", "Name 5", "Name 6", "Name 7"}, 7, true},
      {kDlpDbListRam | kDlpDbListMultiple, 8, {"Name 8", "Name 9"}, 9, false},
      {kDlpDbListRam | kDlpDbListRom | kDlpDbListMultiple, 5,
       {"Name 5", "Name 6", "Name 7", "Name 8", "Name 9"}, 9, false},
  };
  for (const auto& expected : kPages) {
    SCOPED_TRACE(testing::Message() << "flags " << int(expected.flags) << " start " << expected.start);
    DlpDbListPage page;
    ASSERT_EQ(m_databases.ReadDbList({expected.flags, 0, expected.start}, &page), kDlpOk);
    std::vector<std::string> names;
    for (size_t i = 0; i < page.databases.size(); ++i) {
      names.push_back(page.databases[i].name);
      EXPECT_EQ(page.databases[i].index, expected.start + i);
    }
    EXPECT_EQ(names, expected.names);
    EXPECT_EQ(page.lastIndex, expected.lastIndex);
    EXPECT_EQ(page.more, expected.more);
  }
  DlpDbListPage page;
  ASSERT_EQ(m_databases.ReadDbList({kDlpDbListRam, 0, 3}, &page), kDlpOk);
  const DlpDbInfo& info = page.databases.at(0);
  EXPECT_EQ(info.creator, 0x5A484D51u);
  EXPECT_EQ(info.type, 0x4B464544u);
  EXPECT_EQ(info.attributes, kPalmDbBackup);
  // 3870000000 seconds after 1904-01-01 is 2026-08-19 16:00:00.
  EXPECT_EQ(info.created, (DlpDate{2026, 8, 19, 16, 0, 0}));
  EXPECT_EQ(info.backedUp.year, 0) << "never backed up";

  // A page after a change shows the change, though the walk did not start again from 0.
  uint8_t handle = Open("Name 4");
  uint32_t id = 0;
  ASSERT_EQ(m_databases.WriteRecord(WriteRequest(handle, Bytes("x")), &id), kDlpOk);
  ASSERT_EQ(m_databases.ReadDbList({kDlpDbListRam, 0, 4}, &page), kDlpOk);
  EXPECT_EQ(page.databases.at(0).modificationNumber, 1u);
  ASSERT_EQ(m_databases.DeleteDb({0, "Name 9"}), kDlpOk);
  EXPECT_EQ(m_databases.ReadDbList({kDlpDbListRam, 0, 9}, &page), kDlpErrNotFound);
}

TEST_F(HandheldDatabasesTest, ADatabaseNamedToLeaveTheFolderStaysInIt) {
  for (const std::string name : {"../x", "..\\x", "/etc/passwd", "CON"}) {
    SCOPED_TRACE(name);
    uint8_t handle = 0;
    ASSERT_EQ(m_databases.CreateDb(CreateRequest(name), &handle), kDlpOk);
    uint32_t id = 0;
    ASSERT_EQ(m_databases.WriteRecord(WriteRequest(handle, Bytes("inside")), &id), kDlpOk);
    ASSERT_EQ(m_databases.CloseDb({false, handle}), kDlpOk);
    ASSERT_EQ(m_folder.Files().size(), 1u);
    ASSERT_TRUE(m_folder.Files().count(DatabaseFileName(name)));
    EXPECT_EQ(m_folder.Read(DatabaseFileName(name)).name, name);
    EXPECT_EQ(m_databases.OpenDb(OpenRequest(name), &handle), kDlpOk) << "found again by its true name";
    ASSERT_EQ(m_databases.CloseDb({false, handle}), kDlpOk);
    ASSERT_EQ(m_databases.DeleteDb({0, name}), kDlpOk);
  }
  EXPECT_TRUE(m_folder.Files().empty());
}

TEST_F(HandheldDatabasesTest, AHandPlacedFileIsFoundByTheNameInItsHeader) {
  m_folder.Put("put there by hand.pdb", "Kifu 2.kif", {Bytes("by hand")});
  uint8_t handle = Open("Kifu 2.kif");
  DlpRecord record;
  ASSERT_EQ(m_databases.ReadRecord(ReadByIndex(handle, 0), &record), kDlpOk);
  EXPECT_EQ(record.data, Bytes("by hand"));
  uint32_t id = 0;
  ASSERT_EQ(m_databases.WriteRecord(WriteRequest(handle, Bytes("more")), &id), kDlpOk);
  EXPECT_EQ(m_folder.Read("put there by hand.pdb").records.size(), 2u) << "written back to the same file";
  EXPECT_EQ(m_databases.DeleteDb({0, "Kifu 2.kif"}), kDlpErrDatabaseOpen);
}

}  // namespace
