// Reading and writing the kept user record as "key=value" lines.
#include "user_info_file.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "folder_files.h"

namespace {

std::string DateText(const DlpDate& date) {
  if (date.year == 0) return "none";
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", date.year, date.month, date.day, date.hour,
                date.minute, date.second);
  return text;
}

bool ParseDate(const std::string& text, DlpDate* date) {
  if (text == "none") {
    *date = DlpDate();
    return true;
  }
  unsigned year, month, day, hour, minute, second;
  char end;
  if (std::sscanf(text.c_str(), "%4u-%2u-%2u %2u:%2u:%2u%c", &year, &month, &day, &hour, &minute, &second, &end) !=
          6 ||
      month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
    return false;
  }
  *date = {static_cast<uint16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day),
           static_cast<uint8_t>(hour), static_cast<uint8_t>(minute), static_cast<uint8_t>(second)};
  return true;
}

bool ParseNumber(const std::string& text, uint32_t* value) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
  if (parsed > 0xFFFFFFFFull) return false;
  *value = static_cast<uint32_t>(parsed);
  return true;
}

// A name keeps its bytes, but a line break would end its line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

std::string UserInfoText(const DlpUserInfo& info) {
  std::ostringstream text;
  text << "name=" << OneLine(info.userName) << "\n"
       << "user-id=" << info.userId << "\n"
       << "viewer-id=" << info.viewerId << "\n"
       << "last-sync-pc=" << info.lastSyncPc << "\n"
       << "last-sync=" << DateText(info.lastSync) << "\n"
       << "last-successful-sync=" << DateText(info.lastSuccessfulSync) << "\n";
  return text.str();
}

void ParseUserInfoText(const std::string& text, DlpUserInfo* info) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    if (key == "name" && !value.empty()) {
      info->userName = value;
    } else if (key == "user-id") {
      ParseNumber(value, &info->userId);
    } else if (key == "viewer-id") {
      ParseNumber(value, &info->viewerId);
    } else if (key == "last-sync-pc") {
      ParseNumber(value, &info->lastSyncPc);
    } else if (key == "last-sync") {
      ParseDate(value, &info->lastSync);
    } else if (key == "last-successful-sync") {
      ParseDate(value, &info->lastSuccessfulSync);
    }
  }
}

DlpUserInfo LoadUserInfo(const std::string& folder) {
  DlpUserInfo info;
  info.userName = kDefaultUserName;
  std::vector<uint8_t> bytes;
  // A record file is a few lines; anything larger is not ours and is ignored.
  if (ReadWholeFile(JoinPath(folder, kUserInfoFileName), 4096, &bytes) == FileRead::kOk) {
    ParseUserInfoText(std::string(bytes.begin(), bytes.end()), &info);
  }
  return info;
}

bool SaveUserInfo(const std::string& folder, const DlpUserInfo& info) {
  std::string text = UserInfoText(info);
  return ReplaceFileSafely(JoinPath(folder, kUserInfoFileName), std::vector<uint8_t>(text.begin(), text.end()));
}

void ApplyUserInfoUpdate(const DlpUserInfoUpdate& update, DlpUserInfo* info) {
  if (update.modifiedFlags & kDlpUserModifiedUserId) info->userId = update.userId;
  if (update.modifiedFlags & kDlpUserModifiedSyncPc) info->lastSyncPc = update.lastSyncPc;
  if (update.modifiedFlags & kDlpUserModifiedSyncDate) info->lastSync = update.lastSync;
  if ((update.modifiedFlags & kDlpUserModifiedName) && !update.userName.empty()) info->userName = update.userName;
  if (update.modifiedFlags & kDlpUserModifiedViewerId) info->viewerId = update.viewerId;
}
