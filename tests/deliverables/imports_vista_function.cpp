// A program that imports GetTickCount64, a function Windows XP does not have: the import
// check must refuse it. The project's headers target XP, so they do not declare it.
#include <windows.h>

extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64();

int main() { return static_cast<int>(GetTickCount64() & 1); }
