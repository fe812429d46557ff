// Stands in for kernel32's GetTickCount64 (Windows Vista and later), which the static
// posix-thread runtime calls to time its waits, so the deliverables load on Windows XP.
#include <windows.h>

namespace {

// Milliseconds from the performance counter: what the thread runtime itself measures with
// when it is built for systems before Vista. From Windows XP on, both calls always succeed.
ULONGLONG WINAPI MillisecondsFromPerformanceCounter() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  const ULONGLONG ticks = static_cast<ULONGLONG>(counter.QuadPart);
  const ULONGLONG perSecond = static_cast<ULONGLONG>(frequency.QuadPart);
  return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}

}  // namespace

// The import slot that the runtime calls through. Defined here, in an object the linker
// takes before any library, it is never looked up in kernel32's import library, so the
// deliverables' import tables do not name GetTickCount64.
extern "C" ULONGLONG(WINAPI* const kTickCount64Import)() __asm__("__imp__GetTickCount64@0");
extern "C" ULONGLONG(WINAPI* const kTickCount64Import)() = MillisecondsFromPerformanceCounter;
