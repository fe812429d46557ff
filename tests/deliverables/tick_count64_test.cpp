// The stand-in for GetTickCount64 that the deliverables link: it keeps time with the system's
// tick count, and the thread runtime's timed waits, which measure with it, end when they should.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

// Bound in this program to the stand-in, as in the deliverables (see tick_count64_win.cpp).
extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64();

TEST(TickCount64StandIn, AdvancesWithTheSystemTickCount) {
  const DWORD systemBefore = GetTickCount();
  const ULONGLONG standInStart = GetTickCount64();
  Sleep(300);
  const ULONGLONG standInElapsed = GetTickCount64() - standInStart;
  const DWORD systemElapsed = GetTickCount() - systemBefore;
  EXPECT_GE(standInElapsed, 290u);
  // The system's reads bracket the stand-in's; its tick count moves in steps of up to 16 ms.
  EXPECT_LE(standInElapsed, systemElapsed + 16u);
}

TEST(TickCount64StandIn, NeverGoesBack) {
  ULONGLONG previous = GetTickCount64();
  for (int i = 0; i < 100000; ++i) {
    const ULONGLONG now = GetTickCount64();
    ASSERT_GE(now, previous);
    previous = now;
  }
}

// A timed wait of the posix-thread runtime runs its clock through GetTickCount64; a stand-in
// that did not advance would keep it waiting for ever, one that ran fast would end it early.
TEST(TickCount64StandIn, TimedWaitOfTheThreadRuntimeEndsAfterItsTime) {
  std::mutex mutex;
  std::condition_variable never;
  std::unique_lock<std::mutex> lock(mutex);
  const DWORD start = GetTickCount();
  const std::cv_status status = never.wait_for(lock, std::chrono::milliseconds(400));
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_EQ(status, std::cv_status::timeout);
  EXPECT_GE(elapsed, 380u);
}
