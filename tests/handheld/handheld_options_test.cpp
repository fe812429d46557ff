// The handheld's command line: where --drop-at and --silent-at act, and refused options.
#include <gtest/gtest.h>

#include "dlp_functions.h"
#include "handheld_options.h"

namespace {

TEST(HandheldOptionsTest, AFailurePointNamesARequestOfTheSessionOrOfOneFunction) {
  const struct {
    const char* text;
    bool valid;
    uint8_t function;
    unsigned count;
  } kCases[] = {
      {"0", true, 0, 0},          {"7", true, 0, 7},
      {"WriteRecord:2", true, kDlpWriteRecord, 2},   {"ReadRecord:1", true, kDlpReadRecord, 1},
      {"WriteRecord:0", false, 0, 0},                {"Bogus:1", false, 0, 0},
      {"function 0x50:1", false, 0, 0},              {"-1", false, 0, 0},
      {"", false, 0, 0},          {"WriteRecord:", false, 0, 0},
      {"3x", false, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    FailurePoint point;
    std::string error;
    ASSERT_EQ(ParseFailurePoint(c.text, &point, &error), c.valid) << error;
    if (!c.valid) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(point.function, c.function);
    EXPECT_EQ(point.count, c.count);
  }
}

TEST(HandheldOptionsTest, APointActsOnlyAtItsRequest) {
  FailurePoint second;
  FailurePoint secondWrite;
  std::string error;
  ASSERT_TRUE(ParseFailurePoint("2", &second, &error));
  ASSERT_TRUE(ParseFailurePoint("WriteRecord:2", &secondWrite, &error));
  EXPECT_TRUE(FailsHere(second, kDlpOpenConduit, 2, 1));
  EXPECT_FALSE(FailsHere(second, kDlpOpenConduit, 3, 1));
  EXPECT_TRUE(FailsHere(secondWrite, kDlpWriteRecord, 9, 2));
  EXPECT_FALSE(FailsHere(secondWrite, kDlpWriteRecord, 2, 1));
  EXPECT_FALSE(FailsHere(secondWrite, kDlpReadRecord, 9, 2));
  EXPECT_FALSE(FailsHere(FailurePoint(), kDlpWriteRecord, 0, 0)) << "no point set";
}

TEST(HandheldOptionsTest, TheCommandLineNeedsAFolderAndSaneValues) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;  // empty: accepted
  } kCases[] = {
      {{"--folder", "d", "--cancel-conduit", "--port", "4000", "--drop-at", "WriteRecord:1"}, ""},
      {{"--port", "4000"}, "--folder"},
      {{"--folder", "d", "--port", "0"}, "--port"},
      {{"--folder", "d", "--port", "65536"}, "--port"},
      {{"--folder", "d", "--user", std::string(41, 'u')}, "--user"},
      {{"--folder", "d", "--silent-at", "x"}, "\"x\""},
      {{"--folder", "d", "--folder", "e"}, "twice"},
      {{"--folder", "d", "--verbose", "1"}, "unknown option"},
      {{"--folder"}, "needs a value"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    HandheldOptions options;
    std::string error;
    bool parsed = ParseHandheldOptions(c.arguments, &options, &error);
    EXPECT_EQ(parsed, std::string(c.error).empty()) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (parsed) {
      EXPECT_EQ(options.folder, "d");
      EXPECT_EQ(options.host, "127.0.0.1");
      EXPECT_EQ(options.port, 4000);
      EXPECT_TRUE(options.cancelConduit);
      EXPECT_EQ(options.dropAt.function, kDlpWriteRecord);
      EXPECT_FALSE(options.silentAt.set);
    }
  }
}

}  // namespace
