// Splitting the log file (see HSLOG20's LogLine: "YYYY-MM-DD HH:MM:SS text\r\n").
#include "hotsync_log_lines.h"

#include <cctype>

namespace {

// "YYYY-MM-DD HH:MM:SS " at the start of a line.
bool HasStamp(const std::string& line) {
  const char pattern[] = "0000-00-00 00:00:00 ";
  if (line.size() < sizeof pattern - 1) return false;
  for (size_t i = 0; i + 1 < sizeof pattern; ++i) {
    bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
    if (pattern[i] == '0' ? !digit : line[i] != pattern[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> HotSyncLogLines(const std::string& fileText) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < fileText.size()) {
    size_t end = fileText.find('\n', start);
    if (end == std::string::npos) end = fileText.size();
    std::string line = fileText.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (HasStamp(line)) line.erase(0, 20);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::string WithoutControls(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return shown;
}
