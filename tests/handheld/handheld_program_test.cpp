// The real `handheld` program over TCP on 127.0.0.1 against a scripted desktop built from the
// protocol core: a whole session and what it leaves in the folder, the failures it is asked
// to play (--drop-at, --silent-at, --cancel-conduit) and a desktop that sends garbage.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "database_file_name.h"
#include "dlp_client.h"
#include "dlp_errors.h"
#include "dlp_functions.h"
#include "handshake.h"
#include "tcp_socket.h"
#include "test_folder.h"

extern char** environ;

namespace {

constexpr int kWaitMs = 10000;

struct Finished {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// One run of the handheld program and the desktop end of its connection.
class HandheldRun {
 public:
  HandheldRun(const std::string& folder, std::vector<std::string> extra) : m_folder(folder) {
    std::string error;
    EXPECT_TRUE(NetworkStartup(&error)) << error;
    EXPECT_TRUE(m_listener.Listen("127.0.0.1", 0, &error)) << error;
    std::vector<std::string> arguments = {HANDHELD_PROGRAM, "sync", "--folder", folder, "--port",
                                          std::to_string(m_listener.BoundPort())};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (folder + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(posix_spawn(&m_pid, HANDHELD_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    m_stream = m_listener.Accept(kWaitMs, &error);
    EXPECT_TRUE(m_stream) << "the handheld did not connect: " << error;
    if (m_stream) {
      m_link = std::make_unique<PacketLink>(*m_stream);
      m_client = std::make_unique<DlpClient>(*m_link, kWaitMs);
    }
  }

  ~HandheldRun() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    std::remove((m_folder + ".out").c_str());
    std::remove((m_folder + ".err").c_str());
  }

  bool Handshake(std::string* error) { return HandshakeAsDesktop(*m_link, kWaitMs, error); }

  // The answer, failing the test when none came.
  DlpResponse Call(const DlpRequest& request) {
    DlpResponse response;
    std::string error;
    EXPECT_TRUE(m_client->Call(request, &response, &error)) << DlpFunctionName(request.function) << ": " << error;
    return response;
  }

  // The program's end, within a bound.
  Finished Finish() {
    Finished finished;
    for (int waited = 0; waited < 200 && m_pid > 0; ++waited) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = 0;
        finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    EXPECT_EQ(m_pid, 0) << "the handheld did not end within 20 s";
    finished.out = FileText(m_folder + ".out");
    finished.err = FileText(m_folder + ".err");
    return finished;
  }

  TcpStream& Stream() { return *m_stream; }
  PacketLink& Link() { return *m_link; }
  DlpClient& Client() { return *m_client; }

 private:
  std::string m_folder;
  TcpListener m_listener;
  pid_t m_pid = 0;
  std::unique_ptr<TcpStream> m_stream;
  std::unique_ptr<PacketLink> m_link;
  std::unique_ptr<DlpClient> m_client;
};

DlpCreateDbRequest KifuDatabase(const std::string& name) {
  DlpCreateDbRequest create;
  create.creator = 0x5A484D51;  // ZHMQ
  create.type = 0x4B464544;     // KFED
  create.attributes = kPalmDbBackup;
  create.version = 1;
  create.name = name;
  return create;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string hex;
  for (uint8_t b : bytes) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", b);
    hex += text;
  }
  return hex;
}

TEST(HandheldProgramTest, AWholeSessionAnswersTheDesktopAndLeavesItsChangesInTheFolder) {
  TestFolder folder;
  for (int i = 0; i < 10; ++i) folder.Put("db" + std::to_string(i) + ".pdb", "Held " + std::to_string(i), {});
  const std::string user = "将棋 User";
  const DlpDate syncDate = {2026, 12, 12, 17, 30, 5};
  std::vector<uint8_t> kif(40000);
  for (size_t i = 0; i < kif.size(); ++i) kif[i] = static_cast<uint8_t>(i % 251);
  {
    HandheldRun run(folder.Path(), {"--user", user});
    std::string error;
    ASSERT_TRUE(run.Handshake(&error)) << error;

    DlpSysInfo sys;
    ASSERT_TRUE(ParseReadSysInfoResponse(run.Call(MakeReadSysInfoRequest(kDesktopDlpVersion)), &sys, &error)) << error;
    EXPECT_TRUE(sys.hasDlpVersion);
    EXPECT_EQ(sys.dlpVersion.major, 1);
    EXPECT_EQ(sys.dlpVersion.minor, 2);
    EXPECT_EQ(sys.largestRecord, 0xFFE1u);

    DlpUserInfo info;
    ASSERT_TRUE(ParseReadUserInfoResponse(run.Call(MakeReadUserInfoRequest()), &info, &error)) << error;
    EXPECT_EQ(info.userName, user);
    EXPECT_EQ(info.lastSync.year, 0) << "a first sync";

    std::vector<std::string> names;
    DlpDbListRequest list;
    for (int pages = 0; pages < 5; ++pages) {
      DlpDbListPage page;
      ASSERT_TRUE(ParseReadDbListResponse(run.Call(MakeReadDbListRequest(list)), &page, &error)) << error;
      for (const DlpDbInfo& db : page.databases) names.push_back(db.name);
      if (!page.more) break;
      list.startIndex = static_cast<uint16_t>(page.lastIndex + 1);
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "Held 0");
    EXPECT_EQ(names.back(), "Held 9");
    list.startIndex = 10;
    EXPECT_EQ(run.Call(MakeReadDbListRequest(list)).error, kDlpErrNotFound);

    EXPECT_EQ(run.Call(MakeOpenConduitRequest()).error, kDlpOk);
    uint8_t handle = 0;
    ASSERT_TRUE(ParseCreateDbResponse(run.Call(MakeCreateDbRequest(KifuDatabase("Kifu 1.kif"))), &handle, &error))
        << error;
    EXPECT_EQ(run.Call(MakeCreateDbRequest(KifuDatabase("Kifu 1.kif"))).error, kDlpErrAlreadyExists);
    DlpWriteRecordRequest write;
    write.handle = handle;
    write.attributes = kPalmRecordDirty;
    write.category = 2;
    write.data = kif;
    uint32_t id = 0;
    ASSERT_TRUE(ParseWriteRecordResponse(run.Call(MakeWriteRecordRequest(write)), &id, &error)) << error;
    EXPECT_NE(id, 0u);
    EXPECT_EQ(run.Call(MakeCloseDbRequest({false, handle})).error, kDlpOk);
    EXPECT_EQ(run.Call(MakeCloseDbRequest({false, handle})).error, kDlpErrParameter) << "closed already";

    DlpOpenDbRequest open;
    open.mode = kDlpOpenRead;
    open.name = "Kifu 1.kif";
    ASSERT_TRUE(ParseOpenDbResponse(run.Call(MakeOpenDbRequest(open)), &handle, &error)) << error;
    EXPECT_EQ(run.Call(MakeOpenDbRequest(open)).error, kDlpErrDatabaseOpen);
    uint16_t count = 0;
    ASSERT_TRUE(ParseReadOpenDbInfoResponse(run.Call(MakeReadOpenDbInfoRequest(handle)), &count, &error)) << error;
    EXPECT_EQ(count, 1);
    std::vector<uint8_t> readBack;
    DlpReadRecordRequest read;
    read.handle = handle;
    read.maxLength = 0x8000;
    while (readBack.size() < kif.size()) {
      read.offset = static_cast<uint16_t>(readBack.size());
      DlpRecord piece;
      ASSERT_TRUE(ParseReadRecordResponse(run.Call(MakeReadRecordRequest(read)), &piece, &error)) << error;
      ASSERT_FALSE(piece.data.empty());
      EXPECT_EQ(piece.size, kif.size());
      EXPECT_EQ(piece.id, id);
      EXPECT_EQ(piece.category, 2);
      readBack.insert(readBack.end(), piece.data.begin(), piece.data.end());
    }
    EXPECT_EQ(readBack, kif);
    EXPECT_EQ(run.Call(MakeDeleteDbRequest({0, "Kifu 1.kif"})).error, kDlpErrDatabaseOpen);
    EXPECT_EQ(run.Call(MakeCloseDbRequest({true, 0})).error, kDlpOk);
    EXPECT_EQ(run.Call(MakeDeleteDbRequest({0, "Missing"})).error, kDlpErrNotFound);

    EXPECT_EQ(run.Call({0x5F, {}}).error, kDlpErrIllegalRequest) << "an unknown function";
    // OpenDB whose one argument claims 16 bytes where 1 follows; sent around the client,
    // which refuses to send such bytes.
    uint8_t xid = run.Link().Xids().Next();
    ASSERT_TRUE(run.Link().SendPacket(kPacketData, xid, {kDlpOpenDB, 1, 0x20, 16, 0x80}));
    PacketHeader header;
    std::vector<uint8_t> answer;
    ASSERT_TRUE(run.Link().ReceivePacket(kWaitMs, &header, &answer, &error)) << error;
    EXPECT_EQ(header.xid, xid);
    EXPECT_EQ(answer, (std::vector<uint8_t>{kDlpOpenDB | 0x80, 0, 0, kDlpErrBadWrapper}));
    EXPECT_EQ(run.Call({kDlpOpenDB, {}}).error, kDlpErrArgumentMissing);

    // Desktops end an entry with a line feed; it must not leave a blank at the line's end.
    EXPECT_EQ(run.Call(MakeAddSyncLogEntryRequest("棋譜を送りました。\n")).error, kDlpOk);
    DlpUserInfoUpdate update;
    update.lastSync = syncDate;
    update.lastSyncPc = 0x1234;
    update.modifiedFlags = kDlpUserModifiedSyncDate | kDlpUserModifiedSyncPc;
    EXPECT_EQ(run.Call(MakeWriteUserInfoRequest(update)).error, kDlpOk);
    EXPECT_EQ(run.Call(MakeEndOfSyncRequest({kDlpSyncNormal})).error, kDlpOk);

    Finished finished = run.Finish();
    EXPECT_EQ(finished.exitCode, 0) << finished.err;
    EXPECT_NE(finished.out.find("with 127.0.0.1:"), std::string::npos) << finished.out;
    EXPECT_NE(finished.out.find("ended by the desktop: normal"), std::string::npos) << finished.out;
  }
  EXPECT_EQ(folder.DescribedByPalmPdb(DatabaseFileName("Kifu 1.kif")),
            "4b69667520312e6b6966 ZHMQ KFED 1\n" + std::to_string(1) + " 2 dirty " + Hex(kif) + "\n");
  std::string log = FileText(folder.File("HotSync.log"));
  EXPECT_NE(log.find("棋譜を送りました。\r\n"), std::string::npos) << "the Shift-JIS bytes arrive as sent";

  // The next session finds what the desktop told the handheld, and the name given before.
  HandheldRun again(folder.Path(), {});
  std::string error;
  ASSERT_TRUE(again.Handshake(&error)) << error;
  DlpUserInfo info;
  ASSERT_TRUE(ParseReadUserInfoResponse(again.Call(MakeReadUserInfoRequest()), &info, &error)) << error;
  EXPECT_EQ(info.userName, user);
  EXPECT_EQ(info.lastSync, syncDate);
  EXPECT_EQ(info.lastSuccessfulSync, syncDate);
  EXPECT_EQ(info.lastSyncPc, 0x1234u);
  EXPECT_EQ(again.Call(MakeEndOfSyncRequest({kDlpSyncOtherError})).error, kDlpOk);
  Finished finished = again.Finish();
  EXPECT_EQ(finished.exitCode, 1) << "the desktop ended with an error";
  EXPECT_NE(finished.err.find("other error"), std::string::npos) << finished.err;
  EXPECT_EQ(FileText(folder.File("HotSync.log")), "") << "the log shows the last session";
}

// The desktop's side of a session up to a write, stopping at the first request that fails.
bool SendOneRecord(HandheldRun& run, std::string* error) {
  if (!run.Handshake(error)) return false;
  DlpResponse response;
  uint8_t handle = 0;
  if (!run.Client().Call(MakeReadSysInfoRequest(kDesktopDlpVersion), &response, error) ||
      !run.Client().Call(MakeOpenConduitRequest(), &response, error) ||
      !run.Client().Call(MakeCreateDbRequest(KifuDatabase("Sent")), &response, error) ||
      !ParseCreateDbResponse(response, &handle, error)) {
    return false;
  }
  DlpWriteRecordRequest write;
  write.handle = handle;
  write.data = Bytes("record");
  return run.Client().Call(MakeWriteRecordRequest(write), &response, error) &&
         run.Client().Call(MakeEndOfSyncRequest({kDlpSyncNormal}), &response, error);
}

TEST(HandheldProgramTest, TheHandheldDropsOrFallsSilentWhereItIsAsked) {
  const struct {
    std::vector<std::string> options;
    const char* desktopSees;  // in the desktop's reason
    const char* handheldSays;
    size_t recordsLeft;       // in "Sent"; -1: no database
  } kCases[] = {
      {{"--drop-at", "0"}, "closed", "dropped the connection in the handshake", size_t(-1)},
      {{"--drop-at", "WriteRecord:1"}, "closed", "dropped the connection at request 4 (WriteRecord)", 0},
      {{"--drop-at", "2"}, "closed", "at request 2 (OpenConduit)", size_t(-1)},
      {{"--silent-at", "3"}, "nothing from the peer", "went silent at request 3 (CreateDB)", size_t(-1)},
      {{"--silent-at", "0"}, "nothing from the peer", "went silent in the handshake", size_t(-1)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.options[0] + " " + c.options[1]);
    TestFolder folder;
    HandheldRun run(folder.Path(), c.options);
    run.Client().SetAnswerTimeout(700);
    std::string error;
    // The handshake's own waits are the desktop's; a silent handheld is given a short one.
    bool completed = c.options[1] == "0" && c.options[0] == "--silent-at"
                         ? HandshakeAsDesktop(run.Link(), 700, &error)
                         : SendOneRecord(run, &error);
    EXPECT_FALSE(completed);
    EXPECT_NE(error.find(c.desktopSees), std::string::npos) << error;
    run.Stream().Close();  // the desktop gives up, as it would
    Finished finished = run.Finish();
    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_NE(finished.err.find(c.handheldSays), std::string::npos) << finished.err;
    EXPECT_NE(finished.out.find("failed"), std::string::npos) << finished.out;
    auto files = folder.Files();
    if (c.recordsLeft == size_t(-1)) {
      EXPECT_FALSE(files.count(DatabaseFileName("Sent")));
    } else {
      ASSERT_TRUE(files.count(DatabaseFileName("Sent")));
      EXPECT_EQ(folder.Read(DatabaseFileName("Sent")).records.size(), c.recordsLeft);
    }
  }
}

TEST(HandheldProgramTest, AHandheldThatCancelsTheConduitEndsTheSessionProperly) {
  TestFolder folder;
  HandheldRun run(folder.Path(), {"--cancel-conduit"});
  std::string error;
  ASSERT_TRUE(run.Handshake(&error)) << error;
  EXPECT_EQ(run.Call(MakeOpenConduitRequest()).error, kDlpErrCancelSync);
  EXPECT_EQ(run.Call(MakeEndOfSyncRequest({kDlpSyncCancelled})).error, kDlpOk);
  Finished finished = run.Finish();
  EXPECT_EQ(finished.exitCode, 0) << finished.err;
  EXPECT_NE(finished.out.find("cancelled by the user"), std::string::npos) << finished.out;
}

TEST(HandheldProgramTest, GarbageFromTheDesktopEndsTheConnectionWithAReason) {
  const struct {
    std::vector<uint8_t> bytes;
    const char* reason;
  } kCases[] = {
      {{kPacketData, 1, 0xFF, 0xFF, 0xFF, 0xF0}, "packet claims 4294967280 bytes"},
      {{9, 1, 0, 0, 0, 0}, "packet type 9"},
      {{kPacketData, 1, 0, 0, 0, 0}, "empty packet"},
      {{kPacketData, 1, 0, 0, 0, 8, 0x12, 0}, "closed"},  // the desktop leaves inside a packet
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reason);
    TestFolder folder;
    HandheldRun run(folder.Path(), {});
    std::string error;
    ASSERT_TRUE(run.Handshake(&error)) << error;
    ASSERT_TRUE(run.Stream().Send(c.bytes.data(), c.bytes.size()));
    if (std::string(c.reason) == "closed") run.Stream().Close();
    Finished finished = run.Finish();
    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_NE(finished.err.find(c.reason), std::string::npos) << finished.err;
  }
}

}  // namespace
