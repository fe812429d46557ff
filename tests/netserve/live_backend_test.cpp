// The Sync Manager over a live handheld: each operation's DLP requests answered by the
// simulated handheld's session over a connection in memory, the records that come back, the
// errors it maps, a record beyond the conduit's buffer, and a link that fails or garbles.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "dlp_client.h"
#include "dlp_codec.h"
#include "dlp_functions.h"
#include "handheld_session.h"
#include "handshake.h"
#include "stand_in_faults.h"
#include "sync_manager_core.h"
#include "test_folder.h"

namespace {

constexpr uint32_t kZhmq = 0x5A484D51;
constexpr uint32_t kKfed = 0x4B464544;

// The host's side of the link over memory: the simulated handheld's session runs on a thread
// of its own, after the handshake; each request goes through DlpClient::Exchange, unless
// failAt says the n-th exchange (from 1) fails, or garbleAt that its answer arrives cut short.
class SimulatedLink {
 public:
  explicit SimulatedLink(const std::string& folder)
      : m_streams(MemoryStream::MakePair()), m_desktop(*m_streams.first), m_handheldLink(*m_streams.second),
        m_client(m_desktop, kWaitMs) {
    m_options.folder = folder;
    m_handheld = std::thread([this] { HandheldSession(m_handheldLink, m_options, DlpUserInfo{}, kWaitMs).Run(); });
    std::string error;
    EXPECT_TRUE(HandshakeAsDesktop(m_desktop, kWaitMs, &error)) << error;
  }
  ~SimulatedLink() {
    m_streams.first->Close();
    m_handheld.join();
  }

  LiveHandheldLink Link() { return LiveHandheldLink{this, &SimulatedLink::Exchange}; }

  unsigned failAt = 0;
  unsigned garbleAt = 0;
  std::vector<DlpRequest> requests;

 private:
  static constexpr int kWaitMs = 10000;

  static int32_t Exchange(void* context, const uint8_t* request, uint32_t size, uint8_t* response, uint32_t capacity,
                          uint32_t* responseSize) {
    auto* self = static_cast<SimulatedLink*>(context);
    DlpRequest decoded;
    std::string error;
    EXPECT_TRUE(DecodeDlpRequest(request, size, &decoded, &error)) << error;
    self->requests.push_back(decoded);
    const unsigned call = static_cast<unsigned>(self->requests.size());
    if (call == self->failAt) return 1;
    std::vector<uint8_t> bytes;
    if (!self->m_client.Exchange(std::vector<uint8_t>(request, request + size), &bytes, &error)) return 1;
    if (call == self->garbleAt) bytes.resize(bytes.size() - 1);
    EXPECT_LE(bytes.size(), capacity);
    std::memcpy(response, bytes.data(), bytes.size());
    *responseSize = static_cast<uint32_t>(bytes.size());
    return 0;
  }

  std::pair<std::unique_ptr<MemoryStream>, std::unique_ptr<MemoryStream>> m_streams;
  PacketLink m_desktop;
  PacketLink m_handheldLink;
  DlpClient m_client;
  HandheldOptions m_options;
  std::thread m_handheld;
};

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + seed);
  return bytes;
}

class LiveBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("MARBELO_FAULTS");
    unsetenv("MARBELO_TRACE");
    LiveHandheldLink link = m_handheld.Link();
    m_core.AttachLiveHandheld(&link);
    ASSERT_EQ(m_core.RegisterConduit(&m_conduit), kSmOk);
  }
  void TearDown() override {
    m_core.AttachLiveHandheld(nullptr);
    unsetenv("MARBELO_FAULTS");
    InjectedFault("reset-between-tests");
  }

  size_t Sent(uint8_t function) const {
    size_t count = 0;
    for (const DlpRequest& request : m_handheld.requests) count += request.function == function;
    return count;
  }

  // The conduit's send: create, close, open 0x50, clear, write one record.
  int32_t Send(const char* name, const std::vector<uint8_t>& data) {
    m_core.DeleteDatabase(name, 0);
    NewDatabaseInfo info = {};
    info.creator = kZhmq;
    info.flags = kPalmDbBackup;
    std::strncpy(info.name, name, sizeof info.name - 1);
    info.type = kKfed;
    info.version = 1;
    if (m_core.CreateDatabase(&info) == kSmOk) m_core.CloseDatabase(info.dbHandle);
    uint8_t handle = 0;
    int32_t result = m_core.OpenDatabase(name, 0, &handle, 0x50);
    if (result != kSmOk) return result;
    result = m_core.DeleteAllRecords(handle);
    RecordTransfer block = {};
    block.dbHandle = handle;
    block.attributes = kPalmRecordDirty;
    block.dataSize = static_cast<uint32_t>(data.size());
    block.bufferSize = static_cast<uint16_t>(data.size());
    if (result == kSmOk) result = m_core.WriteRecord(&block, data.data());
    m_core.CloseDatabase(handle);
    return result;
  }

  TestFolder m_folder;
  SimulatedLink m_handheld{m_folder.Path()};
  SyncManagerCore m_core;
  uint32_t m_conduit = 0;
};

TEST_F(LiveBackendTest, ASentRecordIsReadBackWholeInPiecesWithItsBlockFilled) {
  // The handheld's largest record takes two reads of at most 0x8000 bytes.
  const std::vector<uint8_t> largest = Pattern(0xFFE1, 3);
  ASSERT_EQ(Send("game01.kif", largest), kSmOk);
  std::vector<std::string> databases;
  for (const auto& file : m_folder.Files()) {
    if (file.first.size() > 4 && file.first.compare(file.first.size() - 4, 4, ".pdb") == 0) databases.push_back(file.first);
  }
  ASSERT_EQ(databases.size(), 1u);
  EXPECT_EQ(m_folder.Read(databases[0]).records.at(0).data, largest);
  EXPECT_EQ(Sent(kDlpWriteRecord), 1u);

  uint8_t handle = 0;
  ASSERT_EQ(m_core.OpenDatabase("game01.kif", 0, &handle, 0xD0), kSmOk);
  uint16_t count = 0;
  ASSERT_EQ(m_core.GetRecordCount(handle, &count), kSmOk);
  EXPECT_EQ(count, 1);
  std::vector<uint8_t> buffer(65535, 0xEE);
  RecordTransfer block = {};
  block.dbHandle = handle;
  block.index = 0;
  block.bufferSize = 65535;
  const size_t readsBefore = Sent(kDlpReadRecord);
  ASSERT_EQ(m_core.ReadRecordByIndex(&block, buffer.data()), kSmOk);
  EXPECT_EQ(Sent(kDlpReadRecord) - readsBefore, 2u);
  for (size_t i = readsBefore; i < m_handheld.requests.size(); ++i) {
    DlpReadRecordRequest read;
    std::string error;
    if (ParseReadRecordRequest(m_handheld.requests[i], &read, &error)) {
      EXPECT_LE(read.maxLength, 0x8000);
    }
  }
  // Copies: the block is packed.
  const uint32_t dataSize = block.dataSize, recordId = block.recordId;
  const uint16_t index = block.index, category = block.category;
  const uint8_t attributes = block.attributes;
  EXPECT_EQ(dataSize, largest.size());
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + largest.size()), largest);
  EXPECT_EQ(buffer[largest.size()], 0xEE);
  EXPECT_NE(recordId, 0u);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(category, 0);
  EXPECT_EQ(attributes & 0x0F, 0);
}

TEST_F(LiveBackendTest, ARecordBeyondTheConduitsBufferIsRefusedBeforeAnyCopy) {
  m_folder.Put("Kifu.pdb", "Kifu", {Pattern(1000, 1)});
  uint8_t handle = 0;
  ASSERT_EQ(m_core.OpenDatabase("Kifu", 0, &handle, 0xD0), kSmOk);
  std::vector<uint8_t> buffer(100 + 16, 0xEE);
  RecordTransfer block = {};
  block.dbHandle = handle;
  block.bufferSize = 100;
  EXPECT_EQ(m_core.ReadRecordByIndex(&block, buffer.data()), kSmErrTooLarge);
  EXPECT_EQ(buffer, std::vector<uint8_t>(116, 0xEE));
  EXPECT_EQ(Sent(kDlpReadRecord), 1u);
}

TEST_F(LiveBackendTest, TheHandheldsErrorsBecomeSyncManagerCodes) {
  m_folder.Put("Kifu.pdb", "Kifu", {Pattern(10, 1)});
  uint8_t handle = 0;
  ASSERT_EQ(m_core.OpenDatabase("Kifu", 0, &handle, 0xD0), kSmOk);
  NewDatabaseInfo existing = {};
  std::strcpy(existing.name, "Kifu");
  std::vector<uint8_t> buffer(10);
  RecordTransfer beyond = {};
  beyond.dbHandle = handle;
  beyond.index = 5;
  beyond.bufferSize = 10;
  uint8_t other = 0;
  const struct {
    const char* what;
    std::function<int32_t()> call;
    int32_t expected;
  } cases[] = {
      {"open a missing database", [&] { return m_core.OpenDatabase("Nothing", 0, &other, 0x80); }, kSmErrNotFound},
      {"delete a missing database", [&] { return m_core.DeleteDatabase("Nothing", 0); }, kSmErrNotFound},
      {"open an open database", [&] { return m_core.OpenDatabase("Kifu", 0, &other, 0x80); }, kSmErrBusy},
      {"create an existing database", [&] { return m_core.CreateDatabase(&existing); }, kSmErrExists},
      {"read beyond the last record", [&] { return m_core.ReadRecordByIndex(&beyond, buffer.data()); }, kSmErrNotFound},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
}

TEST_F(LiveBackendTest, ALostOrGarbledLinkFailsEveryLaterCallAtOnce) {
  for (int garble = 0; garble < 2; ++garble) {
    SCOPED_TRACE(garble ? "garbled answer" : "failed exchange");
    m_folder.Put("Kifu.pdb", "Kifu", {Pattern(10, 1)});
    SimulatedLink handheld(m_folder.Path());
    (garble ? handheld.garbleAt : handheld.failAt) = 2;
    LiveHandheldLink link = handheld.Link();
    SyncManagerCore core;
    core.AttachLiveHandheld(&link);
    uint32_t conduit = 0;
    ASSERT_EQ(core.RegisterConduit(&conduit), kSmOk);
    uint8_t handle = 0;
    ASSERT_EQ(core.OpenDatabase("Kifu", 0, &handle, 0xD0), kSmOk);
    uint16_t count = 0;
    EXPECT_EQ(core.GetRecordCount(handle, &count), kSmErrLinkLost);
    EXPECT_EQ(core.GetRecordCount(handle, &count), kSmErrLinkLost);
    EXPECT_EQ(core.CloseDatabase(handle), kSmErrLinkLost);
    EXPECT_EQ(core.UnregisterConduit(conduit), kSmOk);
    EXPECT_EQ(handheld.requests.size(), 2u) << "nothing goes out after the failure";
    core.AttachLiveHandheld(nullptr);
  }
}

TEST_F(LiveBackendTest, DetachingTheHandheldFailsTheRegisteredConduitsCalls) {
  m_core.AttachLiveHandheld(nullptr);
  EXPECT_EQ(m_core.DeleteDatabase("Kifu", 0), kSmErrLinkLost);
  EXPECT_TRUE(m_handheld.requests.empty());
}

TEST_F(LiveBackendTest, UnregisteringClosesWhatTheConduitLeftOpen) {
  m_folder.Put("Kifu.pdb", "Kifu", {Pattern(10, 1)});
  uint8_t handle = 0;
  ASSERT_EQ(m_core.OpenDatabase("Kifu", 0, &handle, 0xD0), kSmOk);
  ASSERT_EQ(m_core.UnregisterConduit(m_conduit), kSmOk);
  ASSERT_FALSE(m_handheld.requests.empty());
  DlpCloseDbRequest close;
  std::string error;
  ASSERT_TRUE(ParseCloseDbRequest(m_handheld.requests.back(), &close, &error)) << error;
  EXPECT_TRUE(close.all);
  // The handheld let it go: the database opens again.
  LiveHandheldLink link = m_handheld.Link();
  m_core.AttachLiveHandheld(&link);
  ASSERT_EQ(m_core.RegisterConduit(&m_conduit), kSmOk);
  EXPECT_EQ(m_core.OpenDatabase("Kifu", 0, &handle, 0xD0), kSmOk);
}

}  // namespace
