// Packet framing, transaction ids, tickles and the opening handshake over a connection in
// memory, with the handheld's bytes as the protocol gives them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "byte_order.h"
#include "handshake.h"
#include "hex_bytes.h"
#include "packet.h"
#include "packet_link.h"
#include "xid.h"

namespace {

TEST(PacketHeader, EncodesTypeXidAndBigEndianLength) {
  EXPECT_EQ(ToHex(EncodePacket(kPacketData, 0x12, {0xAA, 0xBB})), "01 12 00 00 00 02 aa bb");
  PacketHeader header;
  std::string error;
  ASSERT_TRUE(DecodePacketHeader(Hex("02 ff 00 01 00 00").data(), &header, &error)) << error;
  EXPECT_EQ(header.type, kPacketTickle);
  EXPECT_EQ(header.xid, 0xFF);
  EXPECT_EQ(header.length, 0x10000u);
}

TEST(PacketHeader, RefusesAnUnknownTypeAndALengthOverTheCap) {
  const struct {
    const char* hex;
    const char* reason;
  } cases[] = {{"01 05 ff ff ff ff", "claims 4294967295 bytes"},
               {"01 05 00 04 00 01", "claims 262145 bytes"},
               {"03 05 00 00 00 00", "packet type 3"},
               {"47 45 54 20 2f 20", "packet type 71"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    PacketHeader header;
    std::string error;
    EXPECT_FALSE(DecodePacketHeader(Hex(c.hex).data(), &header, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(DesktopXids, CountFromOneToFeThenStartAgainAtOne) {
  DesktopXids xids;
  for (int expected = 1; expected <= 0xFE; ++expected) ASSERT_EQ(xids.Next(), expected);
  EXPECT_EQ(xids.Next(), 1);
  EXPECT_EQ(xids.Next(), 2);
}

TEST(BigEndianReaderTest, GettersStopAtTheEndWithoutMoving) {
  const std::vector<uint8_t> bytes = Hex("01 02 03 41 42");
  BigEndianReader in(bytes);
  uint32_t value32 = 0;
  uint16_t value16 = 0;
  std::string text;
  EXPECT_TRUE(in.Get16(&value16));
  EXPECT_EQ(value16, 0x0102);
  EXPECT_FALSE(in.Get32(&value32));
  EXPECT_FALSE(in.GetCString(&text));  // no NUL before the end
  EXPECT_EQ(in.Position(), 2u);
  std::vector<uint8_t> rest;
  EXPECT_FALSE(in.GetBytes(4, &rest));
  EXPECT_TRUE(in.GetBytes(3, &rest));
  EXPECT_EQ(in.Remaining(), 0u);
}

// Two ends of a connection in memory: `desktop` is tested, `peer` is scripted by the test.
class LinkTest : public ::testing::Test {
 protected:
  LinkTest() {
    auto pair = MemoryStream::MakePair();
    desktopStream_ = std::move(pair.first);
    peer_ = std::move(pair.second);
    link_ = std::make_unique<PacketLink>(*desktopStream_);
  }

  void PeerSends(const std::string& hex) {
    const std::vector<uint8_t> bytes = Hex(hex);
    ASSERT_TRUE(peer_->Send(bytes.data(), bytes.size()));
  }

  // A peer that tickles every 50 ms, `tickles` times, then sends one data packet (7f).
  std::thread TicklesThenData(int tickles) {
    return std::thread([this, tickles] {
      for (int i = 0; i < tickles; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PeerSends("02 00 00 00 00 00");
      }
      PeerSends("01 03 00 00 00 01 7f");
    });
  }

  // The next `size` bytes the desktop sent, as hex.
  std::string PeerReads(size_t size) {
    std::vector<uint8_t> bytes(size);
    if (peer_->Receive(bytes.data(), size, 2000) != StreamRead::kOk) return "nothing";
    return ToHex(bytes);
  }

  std::unique_ptr<MemoryStream> desktopStream_;
  std::unique_ptr<MemoryStream> peer_;
  std::unique_ptr<PacketLink> link_;
};

TEST_F(LinkTest, TicklesAreSkippedAndTheDataPacketReturned) {
  PeerSends("02 00 00 00 00 00  02 07 00 00 00 00  01 09 00 00 00 02 ab cd");
  PacketHeader header;
  std::vector<uint8_t> payload;
  std::string error;
  ASSERT_TRUE(link_->ReceivePacket(1000, &header, &payload, &error)) << error;
  EXPECT_EQ(header.xid, 9);
  EXPECT_EQ(ToHex(payload), "ab cd");
}

TEST_F(LinkTest, EachTickleStartsTheWaitAgain) {
  // Tickles come every 50 ms for 1.2 s, four times as long as the 300 ms wait; then data.
  std::thread peer = TicklesThenData(24);
  PacketHeader header;
  std::vector<uint8_t> payload;
  std::string error;
  EXPECT_TRUE(link_->ReceivePacket(300, &header, &payload, &error)) << error;
  peer.join();
  EXPECT_EQ(ToHex(payload), "7f");
}

TEST_F(LinkTest, TicklesAloneEndTheWaitAtItsOverallLimit) {
  // Tickles every 50 ms, well inside the 300 ms wait, for 1.5 s, then data: without the
  // overall limit of 600 ms the data would be taken.
  std::thread peer = TicklesThenData(30);
  PacketHeader header;
  std::vector<uint8_t> payload;
  std::string error;
  EXPECT_FALSE(link_->ReceivePacket(300, &header, &payload, &error, 600));
  peer.join();
  EXPECT_EQ(error, "only tickles from the peer for 600 ms, no answer");
}

TEST(PacketLinkReceive, FailuresNameTheirCause) {
  const struct {
    const char* what;
    const char* hex;
    bool closeAfter;
    const char* reason;
  } cases[] = {
      {"a silent peer", "", false, "nothing from the peer within 100 ms"},
      {"a claimed length of 4 GB", "01 01 ff ff ff ff", false, "claims 4294967295 bytes"},
      {"a packet type other than data or tickle", "05 01 00 00 00 00", false, "packet type 5"},
      {"a peer that closes inside a packet", "01 01 00 00 00 0a 01 02 03", true,
       "closed the connection inside a packet of 10 bytes"},
      {"a peer that closes inside a header", "01 01 00", true, "closed the connection"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto pair = MemoryStream::MakePair();
    PacketLink link(*pair.first);
    const std::vector<uint8_t> bytes = Hex(c.hex);
    pair.second->Send(bytes.data(), bytes.size());
    if (c.closeAfter) pair.second->Close();
    PacketHeader header;
    std::vector<uint8_t> payload;
    std::string error;
    EXPECT_FALSE(link.ReceivePacket(100, &header, &payload, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// The handheld's packets exactly as the protocol gives them (headers with the handheld's xids).
const char kPacket1[] = "01 ff 00 00 00 16  90 01 00 00 00 00 00 00 00 20 00 00 00 08 02 00 00 00 00 00 00 00";
const char kPacket2Payload[] =
    "12 01 00 00 00 00 00 00 00 20 00 00 00 24 ff ff ff ff 3c 00 3c 00 00 00 00 00 00 00 00 00 c0 a8 01 21 04 27"
    " 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
const char kPacket4Payload[] =
    "13 01 00 00 00 00 00 00 00 20 00 00 00 20 ff ff ff ff 00 3c 00 3c 00 00 00 00 00 00 00 01"
    " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

// Packet 3: 92 01 and 48 bytes that vary by device.
std::string Packet3(const std::string& xid) {
  std::string hex = "01 " + xid + " 00 00 00 32  92 01";
  for (int i = 0; i < 48; ++i) hex += " 5a";
  return hex;
}

TEST_F(LinkTest, DesktopHandshakeSendsTheProtocolBytesNumberedOneAndTwo) {
  std::string error;
  bool done = false;
  std::thread desktop([&] { done = HandshakeAsDesktop(*link_, 2000, &error); });
  PeerSends(kPacket1);
  EXPECT_EQ(PeerReads(6 + 50), ToHex(Hex(std::string("01 01 00 00 00 32 ") + kPacket2Payload)));
  PeerSends(Packet3("01"));
  EXPECT_EQ(PeerReads(6 + 46), ToHex(Hex(std::string("01 02 00 00 00 2e ") + kPacket4Payload)));
  PeerSends("01 02 00 00 00 08  93 00 00 00 00 00 00 00");
  desktop.join();
  EXPECT_TRUE(done) << error;
  EXPECT_EQ(link_->Xids().Next(), 3);  // the first DLP request follows the handshake's numbers
}

TEST_F(LinkTest, HandheldHandshakeSendsTheProtocolBytesWithTheXidsItAnswers) {
  std::string error;
  bool done = false;
  std::thread handheld([&] { done = HandshakeAsHandheld(*link_, 2000, &error); });
  EXPECT_EQ(PeerReads(6 + 22), ToHex(Hex(kPacket1)));
  PeerSends(std::string("01 01 00 00 00 32 ") + kPacket2Payload);
  const std::string packet3 = PeerReads(6 + 50);
  EXPECT_EQ(packet3.substr(0, 23), "01 01 00 00 00 32 92 01");
  PeerSends(std::string("01 02 00 00 00 2e ") + kPacket4Payload);
  EXPECT_EQ(PeerReads(6 + 8), "01 02 00 00 00 08 93 00 00 00 00 00 00 00");
  handheld.join();
  EXPECT_TRUE(done) << error;
}

TEST(HandshakeRefuses, AHandheldPacketOfTheWrongSizeOrKind) {
  const struct {
    const char* what;
    std::string sent;  // after packet 1 where it is accepted
    const char* reason;
  } cases[] = {
      {"packet 1 of 21 bytes", "01 ff 00 00 00 15 90 01 00 00 00 00 00 00 00 20 00 00 00 08 02 00 00 00 00 00 00",
       "packet 1 has 21 bytes, not 22"},
      {"packet 1 of another kind",
       "01 ff 00 00 00 16 91 01 00 00 00 00 00 00 00 20 00 00 00 08 02 00 00 00 00 00 00 00", "begins 91 01"},
      {"an HTTP client on the port", "47 45 54 20 2f 20 48 54 54 50 2f 31 2e 30 0d 0a", "packet type 71"},
      {"packet 3 of 8 bytes", std::string(kPacket1) + " 01 01 00 00 00 08 93 00 00 00 00 00 00 00",
       "packet 3 has 8 bytes, not 50"},
      {"a silent handheld after packet 3", std::string(kPacket1) + Packet3("01"), "packet 5: nothing from the peer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto pair = MemoryStream::MakePair();
    PacketLink link(*pair.first);
    const std::vector<uint8_t> bytes = Hex(c.sent);
    pair.second->Send(bytes.data(), bytes.size());
    std::string error;
    EXPECT_FALSE(HandshakeAsDesktop(link, 200, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
