// The kept user record: what a WriteUserInfo changes, and a file that survives a round trip
// and a damaged line.
#include <gtest/gtest.h>

#include "test_folder.h"
#include "user_info_file.h"

namespace {

TEST(UserInfoFileTest, AWriteChangesOnlyTheFieldsItsFlagsName) {
  DlpUserInfo info;
  info.userName = "Palm User";
  info.userId = 5;
  DlpUserInfoUpdate update;
  update.userId = 9;
  update.viewerId = 8;
  update.lastSyncPc = 7;
  update.lastSync = {2026, 1, 2, 3, 4, 5};
  update.userName = "Other";
  update.modifiedFlags = kDlpUserModifiedSyncDate | kDlpUserModifiedSyncPc;
  ApplyUserInfoUpdate(update, &info);
  EXPECT_EQ(info.userId, 5u);
  EXPECT_EQ(info.viewerId, 0u);
  EXPECT_EQ(info.lastSyncPc, 7u);
  EXPECT_EQ(info.lastSync, (DlpDate{2026, 1, 2, 3, 4, 5}));
  EXPECT_EQ(info.userName, "Palm User");
  update.modifiedFlags = kDlpUserModifiedName | kDlpUserModifiedUserId | kDlpUserModifiedViewerId;
  ApplyUserInfoUpdate(update, &info);
  EXPECT_EQ(info.userName, "Other");
  EXPECT_EQ(info.userId, 9u);
  EXPECT_EQ(info.viewerId, 8u);
}

TEST(UserInfoFileTest, TheRecordComesBackFromItsFileAndADamagedLineIsSkipped) {
  TestFolder folder;
  DlpUserInfo fresh = LoadUserInfo(folder.Path());
  EXPECT_EQ(fresh.userName, kDefaultUserName);
  EXPECT_EQ(fresh.lastSync.year, 0);

  DlpUserInfo info;
  info.userName = "将棋\nUser";  // Shift-JIS; a line break must not split the file's line
  info.userId = 4000000000u;
  info.lastSyncPc = 0x1234;
  info.lastSync = {2026, 12, 12, 23, 59, 58};
  ASSERT_TRUE(SaveUserInfo(folder.Path(), info));
  DlpUserInfo loaded = LoadUserInfo(folder.Path());
  EXPECT_EQ(loaded.userName, "将棋 User");
  EXPECT_EQ(loaded.userId, 4000000000u);
  EXPECT_EQ(loaded.lastSyncPc, 0x1234u);
  EXPECT_EQ(loaded.lastSync, info.lastSync);
  EXPECT_EQ(loaded.lastSuccessfulSync.year, 0);

  DlpUserInfo damaged = loaded;
  ParseUserInfoText("user-id=99999999999\nlast-sync=2026-13-01 00:00:00\nviewer-id=12\nnonsense\n", &damaged);
  EXPECT_EQ(damaged.userId, 4000000000u) << "a number beyond 32 bits is skipped";
  EXPECT_EQ(damaged.lastSync, info.lastSync) << "month 13 is skipped";
  EXPECT_EQ(damaged.viewerId, 12u);
}

}  // namespace
