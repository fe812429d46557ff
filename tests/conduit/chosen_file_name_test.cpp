// The name rules that refuse devices and other special paths before anything opens them.
#include <gtest/gtest.h>

#include "chosen_file_name.h"

namespace {

struct NameCase {
  const char* path;
  bool ordinary;
};

TEST(ChosenFileName, RefusesDevicesAndSpecialPathsAndLetsFilesThrough) {
  const NameCase cases[] = {
      {"C:\\games\\game01.kif", true},
      {"\\\\server\\share\\game01.kif", true},
      {"C:\\棋譜\\表.kif", true},        // 表 ends in the byte of a backslash
      {"C:\\x\\表con.kif", true},        // so "con.kif" is not a component of its own
      {"C:\\con\\game01.kif", true},     // only the last component can name a device
      {"C:\\x\\console.kif", true},
      {"C:\\x\\com10.kif", true},
      {"C:\\x\\comx.kif", true},
      {"C:\\x\\.kif", true},
      {"relative.kif", true},
      {"COM1", false},
      {"C:\\x\\com1.kif", false},
      {"C:\\x\\Com1.txt.kif", false},
      {"C:\\x\\com0", false},
      {"C:\\x\\COM9 .kif", false},
      {"C:\\x\\lpt1", false},
      {"C:\\x\\LpT9.bin", false},
      {"C:\\x\\aux", false},
      {"C:\\x\\AUX.kif", false},
      {"C:\\x\\con", false},
      {"C:\\x\\CON.", false},
      {"C:\\x\\prn.kif", false},
      {"C:\\x\\nul", false},
      {"C:\\x\\NUL.kif", false},
      {"C:\\x\\conin$", false},
      {"C:\\x\\CONIN$.kif", false},
      {"C:\\x\\conout$", false},
      {"C:\\x\\clock$", false},
      {"C:/x/com1.kif", false},
      {"C:com1.kif", false},
      {"\\\\.\\COM1", false},
      {"\\\\.\\pipe\\game.kif", false},
      {"\\\\?\\C:\\x\\game.kif", false},
      {"//./pipe/game.kif", false},
      {"\\??\\PhysicalDrive0", false},
      {"//?/C:/x/game.kif", false},
      {"C:\\x\\game?.kif", false},
      {"C:\\棋譜\\表?.kif", false},  // a question mark after a double-byte character
      {"C:\\x\\game.kif:stream", false},
      {"C:\\x\\game.kif::$DATA", false},
      {"C:\\x\\", false},
      {"C:", false},
      {"", false},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(c.ordinary, CanNameOrdinaryFile(c.path)) << c.path;
  }
}

}  // namespace
