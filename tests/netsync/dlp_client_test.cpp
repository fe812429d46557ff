// The desktop's DLP client against a scripted handheld, over real TCP on 127.0.0.1 and over
// memory: answers, DLP errors, and every way the peer can fail it. Also built for Windows,
// where the TCP cases run on Winsock under wine.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "dlp_client.h"
#include "dlp_errors.h"
#include "dlp_functions.h"
#include "dlp_server.h"
#include "hex_bytes.h"
#include "tcp_socket.h"

namespace {

enum class Transport { kTcp, kMemory };

void PrintTo(Transport transport, std::ostream* out) {
  *out << (transport == Transport::kTcp ? "TCP on 127.0.0.1" : "memory");
}

using Script = std::function<void(PacketLink&)>;

// A desktop-side client and a handheld played by a script on its own thread.
class Session {
 public:
  explicit Session(Transport transport) {
    if (transport == Transport::kMemory) {
      auto pair = MemoryStream::MakePair();
      desktop_ = std::move(pair.first);
      handheld_ = std::move(pair.second);
    } else {
      std::string error;
      EXPECT_TRUE(NetworkStartup(&error)) << error;
      TcpListener listener;
      EXPECT_TRUE(listener.Listen("127.0.0.1", 0, &error)) << error;
      handheld_ = TcpStream::Connect("127.0.0.1", listener.BoundPort(), 5000, &error);
      EXPECT_TRUE(handheld_) << error;
      desktop_ = listener.Accept(5000, &error);
      EXPECT_TRUE(desktop_) << error;
    }
    desktopLink_ = std::make_unique<PacketLink>(*desktop_);
    handheldLink_ = std::make_unique<PacketLink>(*handheld_);
    client_ = std::make_unique<DlpClient>(*desktopLink_, 2000);
  }

  // The desktop hangs up first, so a script waiting for more ends too.
  ~Session() {
    desktop_->Close();
    if (script_.joinable()) script_.join();
  }

  void Handheld(Script script) {
    script_ = std::thread([this, script] { script(*handheldLink_); });
  }

  DlpClient& Client() { return *client_; }

 private:
  std::unique_ptr<ByteStream> desktop_;
  std::unique_ptr<ByteStream> handheld_;
  std::unique_ptr<PacketLink> desktopLink_;
  std::unique_ptr<PacketLink> handheldLink_;
  std::unique_ptr<DlpClient> client_;
  std::thread script_;
};

// Receives one request on the handheld and answers it with what `answer` makes of it, under
// the request's xid shifted by `xidShift`.
void AnswerOne(PacketLink& link, std::function<DlpResponse(const DlpRequest&)> answer, int xidShift = 0) {
  uint8_t xid = 0;
  DlpRequest request;
  std::string error;
  ASSERT_EQ(ReceiveRequest(link, 5000, &xid, &request, &error), RequestRead::kOk) << error;
  EXPECT_TRUE(SendResponse(link, static_cast<uint8_t>(xid + xidShift), answer(request)));
}

// Takes whatever the desktop sends until it hangs up.
void ListenToTheEnd(PacketLink& link) {
  PacketHeader header;
  std::vector<uint8_t> payload;
  std::string error;
  while (link.ReceivePacket(10000, &header, &payload, &error)) {
  }
}

class DlpClientTest : public ::testing::TestWithParam<Transport> {};

TEST_P(DlpClientTest, CallsGetTheirAnswersUnderTheRequestsXids) {
  Session session(GetParam());
  session.Handheld([](PacketLink& link) {
    AnswerOne(link, [](const DlpRequest& request) {
      DlpOpenDbRequest open;
      std::string error;
      EXPECT_TRUE(ParseOpenDbRequest(request, &open, &error)) << error;
      EXPECT_EQ(open.name, "KIF-1");
      return MakeOpenDbResponse(5);
    });
    AnswerOne(link, [](const DlpRequest& request) {
      EXPECT_EQ(request.function, kDlpReadOpenDBInfo);
      return MakeReadOpenDbInfoResponse(12);
    });
  });
  DlpResponse response;
  std::string error;
  ASSERT_TRUE(session.Client().Call(MakeOpenDbRequest(DlpOpenDbRequest{0, kDlpOpenRead, "KIF-1"}), &response,
                                    &error))
      << error;
  uint8_t handle = 0;
  ASSERT_TRUE(ParseOpenDbResponse(response, &handle, &error)) << error;
  EXPECT_EQ(handle, 5);

  std::vector<uint8_t> answer;
  ASSERT_TRUE(session.Client().Exchange(EncodeDlpRequest(MakeReadOpenDbInfoRequest(5)), &answer, &error)) << error;
  EXPECT_EQ(ToHex(answer), "ab 01 00 00 20 02 00 0c");
  EXPECT_FALSE(session.Client().Broken());
}

TEST_P(DlpClientTest, ADlpErrorIsAnAnswerNotABrokenConnection) {
  Session session(GetParam());
  session.Handheld([](PacketLink& link) {
    AnswerOne(link, [](const DlpRequest&) { return MakeErrorResponse(kDlpOpenDB, kDlpErrNotFound); });
  });
  DlpResponse response;
  std::string error;
  ASSERT_TRUE(session.Client().Call(MakeOpenDbRequest(DlpOpenDbRequest{0, kDlpOpenRead, "none"}), &response,
                                    &error))
      << error;
  EXPECT_EQ(response.error, kDlpErrNotFound);
  EXPECT_FALSE(session.Client().Broken());
}

TEST_P(DlpClientTest, TicklesWhileTheHandheldWorksKeepTheCallAlive) {
  Session session(GetParam());
  session.Client().SetAnswerTimeout(300);
  session.Handheld([](PacketLink& link) {
    AnswerOne(link, [&link](const DlpRequest&) {
      // Four times the client's wait, in tickles 50 ms apart.
      for (int i = 0; i < 24; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        link.SendTickle();
      }
      return MakeCloseDbResponse();
    });
  });
  DlpResponse response;
  std::string error;
  EXPECT_TRUE(session.Client().Call(MakeCloseDbRequest(DlpCloseDbRequest{true, 0}), &response, &error)) << error;
}

TEST_P(DlpClientTest, ABreakMarkedFromOutsideFailsLaterCallsWithItsFirstReason) {
  Session session(GetParam());
  session.Handheld(ListenToTheEnd);
  std::thread watch([&session] { session.Client().MarkBroken("a tickle could not be sent"); });
  watch.join();
  session.Client().MarkBroken("a later reason");
  DlpResponse response;
  std::string error;
  EXPECT_FALSE(session.Client().Call(MakeCloseDbRequest(DlpCloseDbRequest{true, 0}), &response, &error));
  EXPECT_EQ(error, "a tickle could not be sent");
  EXPECT_EQ(session.Client().BrokenReason(), "a tickle could not be sent");
}

// A handheld that fails the first call in one way.
struct PeerFault {
  const char* what;
  Script script;
  const char* reason;
};

TEST_P(DlpClientTest, APeerFaultBreaksTheClientAndLaterCallsFailAtOnceWithTheFirstReason) {
  const PeerFault faults[] = {
      {"answers under another xid",
       [](PacketLink& link) {
         AnswerOne(link, [](const DlpRequest&) { return MakeCloseDbResponse(); }, 1);
         ListenToTheEnd(link);
       },
       "the answer carries xid 2, not 1"},
      {"answers another function",
       [](PacketLink& link) {
         AnswerOne(link, [](const DlpRequest&) { return MakeDeleteDbResponse(); });
         ListenToTheEnd(link);
       },
       "the answer is to DeleteDB"},
      {"stays silent", ListenToTheEnd, "nothing from the peer within 200 ms"},
      {"only tickles, faster than the client's wait",
       [](PacketLink& link) {
         uint8_t xid = 0;
         DlpRequest request;
         std::string error;
         ASSERT_EQ(ReceiveRequest(link, 5000, &xid, &request, &error), RequestRead::kOk) << error;
         // For 5 s at most: the client's limit is 10 x 200 ms.
         for (int i = 0; i < 100 && link.SendTickle(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
       },
       "only tickles from the peer for 2 s, no answer"},
      {"closes inside its answer",
       [](PacketLink& link) {
         uint8_t xid = 0;
         DlpRequest request;
         std::string error;
         ASSERT_EQ(ReceiveRequest(link, 5000, &xid, &request, &error), RequestRead::kOk) << error;
         const std::vector<uint8_t> part = {kPacketData, xid, 0, 0, 0, 20, 0x99, 0};
         link.Stream().Send(part.data(), part.size());
         link.Stream().Close();
       },
       "closed the connection inside a packet of 20 bytes"},
      {"answers with bytes that are no DLP answer",
       [](PacketLink& link) {
         uint8_t xid = 0;
         DlpRequest request;
         std::string error;
         ASSERT_EQ(ReceiveRequest(link, 5000, &xid, &request, &error), RequestRead::kOk) << error;
         link.SendPacket(kPacketData, xid, {0x99, 0x05, 0x00});
         ListenToTheEnd(link);
       },
       "shorter than its 4-byte header"},
  };
  for (const PeerFault& fault : faults) {
    SCOPED_TRACE(fault.what);
    Session session(GetParam());
    session.Client().SetAnswerTimeout(200);
    session.Handheld(fault.script);
    DlpResponse response;
    std::string first;
    EXPECT_FALSE(session.Client().Call(MakeCloseDbRequest(DlpCloseDbRequest{false, 1}), &response, &first));
    EXPECT_NE(first.find("CloseDB: "), std::string::npos) << first;
    EXPECT_NE(first.find(fault.reason), std::string::npos) << first;
    EXPECT_TRUE(session.Client().Broken());

    std::string later;
    std::vector<uint8_t> answer;
    EXPECT_FALSE(session.Client().Exchange(EncodeDlpRequest(MakeEndOfSyncRequest({})), &answer, &later));
    EXPECT_EQ(later, first);
    EXPECT_EQ(session.Client().BrokenReason(), first);
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, DlpClientTest, ::testing::Values(Transport::kTcp, Transport::kMemory),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                           return info.param == Transport::kTcp ? "TcpLoopback" : "Memory";
                         });

TEST(TcpListenerTest, AcceptWithNobodyConnectingEndsAfterItsWaitWithoutAnError) {
  std::string error;
  ASSERT_TRUE(NetworkStartup(&error)) << error;
  TcpListener listener;
  ASSERT_TRUE(listener.Listen("127.0.0.1", 0, &error)) << error;
  EXPECT_EQ(listener.BoundAddress(), "127.0.0.1");
  EXPECT_NE(listener.BoundPort(), 0);
  error = "unchanged";
  EXPECT_EQ(listener.Accept(100, &error), nullptr);
  EXPECT_EQ(error, "");
}

TEST(TcpListenerTest, AConnectionToAClosedPortFailsWithAReason) {
  std::string error;
  ASSERT_TRUE(NetworkStartup(&error)) << error;
  TcpListener listener;
  ASSERT_TRUE(listener.Listen("127.0.0.1", 0, &error)) << error;
  const uint16_t port = listener.BoundPort();
  listener.Close();
  EXPECT_EQ(TcpStream::Connect("127.0.0.1", port, 5000, &error), nullptr);
  EXPECT_NE(error.find("127.0.0.1:" + std::to_string(port)), std::string::npos) << error;
}

TEST(TcpListenerTest, AnAddressInUseIsRefused) {
  std::string error;
  ASSERT_TRUE(NetworkStartup(&error)) << error;
  TcpListener first;
  ASSERT_TRUE(first.Listen("127.0.0.1", 0, &error)) << error;
  TcpListener second;
  EXPECT_FALSE(second.Listen("127.0.0.1", first.BoundPort(), &error));
  EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;
}

TEST(TcpStreamTest, CloseFromAnotherThreadEndsAWaitingReceive) {
  std::string error;
  ASSERT_TRUE(NetworkStartup(&error)) << error;
  TcpListener listener;
  ASSERT_TRUE(listener.Listen("127.0.0.1", 0, &error)) << error;
  auto client = TcpStream::Connect("127.0.0.1", listener.BoundPort(), 5000, &error);
  ASSERT_TRUE(client) << error;
  auto server = listener.Accept(5000, &error);
  ASSERT_TRUE(server) << error;
  std::thread closer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server->Close();
  });
  uint8_t byte = 0;
  EXPECT_EQ(server->Receive(&byte, 1, 20000), StreamRead::kClosed);
  closer.join();
  EXPECT_EQ(client->Receive(&byte, 1, 5000), StreamRead::kClosed);  // the peer sees the end too
}

}  // namespace
