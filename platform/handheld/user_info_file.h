// The handheld's user record (name, ids, sync dates), kept between sessions in a small text
// file of the handheld folder. Portable.
#pragma once

#include <string>

#include "dlp_functions.h"

constexpr const char* kUserInfoFileName = "HotSync user.txt";
constexpr const char* kDefaultUserName = "Palm User";

// Lines "name=...", "user-id=N", "viewer-id=N", "last-sync-pc=N",
// "last-sync=YYYY-MM-DD HH:MM:SS" and "last-successful-sync=..." ("none" for no date).
std::string UserInfoText(const DlpUserInfo& info);
// Takes every line it understands; others are skipped. Fields it lacks keep their value.
void ParseUserInfoText(const std::string& text, DlpUserInfo* info);

// The record kept in folder; defaults (kDefaultUserName, ids 0, no dates) where there is none.
DlpUserInfo LoadUserInfo(const std::string& folder);
// Written to a new file that then replaces the old one. False when it could not be written.
bool SaveUserInfo(const std::string& folder, const DlpUserInfo& info);

// What a WriteUserInfo changes: the fields its flags name.
void ApplyUserInfoUpdate(const DlpUserInfoUpdate& update, DlpUserInfo* info);
