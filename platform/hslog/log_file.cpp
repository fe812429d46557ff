// Writing entries of the HotSync log file.
#include "log_file.h"

#include <cstdio>

namespace {

// The local time now: each C library has its own thread-safe form of localtime.
std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local = {};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

}  // namespace

std::string LogLine(const std::tm& when, const char* text) {
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", when.tm_year + 1900, when.tm_mon + 1,
                when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  std::string line = stamp;
  for (const char* p = text; *p != '\0'; ++p) line += (*p == '\r' || *p == '\n') ? ' ' : *p;
  return line + "\r\n";
}

bool AppendLogEntry(const std::string& path, const std::tm& when, const char* text) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return false;
  std::string line = LogLine(when, text);
  bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  return std::fclose(file) == 0 && ok;
}

bool AppendLogEntryNow(const std::string& path, const char* text) { return AppendLogEntry(path, LocalNow(), text); }
