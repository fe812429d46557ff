// The handheld's bounded wait for the desktop, over a connection in memory with a short
// wait: tickles keep the session alive past the bound, silence ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "byte_stream.h"
#include "dlp_client.h"
#include "dlp_errors.h"
#include "handshake.h"
#include "handheld_session.h"
#include "test_folder.h"
#include "user_info_file.h"

namespace {

constexpr int kShortWaitMs = 1000;

TEST(HandheldSessionTest, TicklesKeepTheSessionAliveAndSilenceEndsIt) {
  TestFolder folder;
  HandheldOptions options;
  options.folder = folder.Path();
  auto streams = MemoryStream::MakePair();
  PacketLink handheldLink(*streams.first);
  PacketLink desktopLink(*streams.second);
  HandheldSession session(handheldLink, options, LoadUserInfo(folder.Path()), kShortWaitMs);
  std::future<SessionResult> ran = std::async(std::launch::async, [&] { return session.Run(); });

  std::string error;
  ASSERT_TRUE(HandshakeAsDesktop(desktopLink, 5000, &error)) << error;
  // Three times the handheld's wait, with a tickle every quarter of it.
  for (int i = 0; i < 12; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kShortWaitMs / 4));
    ASSERT_TRUE(desktopLink.SendTickle());
  }
  DlpClient client(desktopLink, 5000);
  DlpResponse response;
  ASSERT_TRUE(client.Call(MakeReadSysInfoRequest(kDesktopDlpVersion), &response, &error)) << error;
  EXPECT_EQ(response.error, kDlpOk);

  auto silentSince = std::chrono::steady_clock::now();
  ASSERT_EQ(ran.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the wait is bounded";
  auto waited = std::chrono::steady_clock::now() - silentSince;
  EXPECT_GE(waited, std::chrono::milliseconds(kShortWaitMs - 100));
  SessionResult result = ran.get();
  EXPECT_FALSE(result.endOfSync);
  EXPECT_EQ(result.requests, 1u);
  EXPECT_NE(result.failure.find("waiting for the desktop's next request"), std::string::npos) << result.failure;
}

}  // namespace
