// Benchmark: converts a survey-record file of 1000 chained entries over and over, beside a
// plain loop that formats the same text straight from the entries' values, and prints the
// figures and their ratio. The plain loop is the floor: formatting with no file to read.
#include "survey_csv.h"
#include "survey_file_builder.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 500;
const char kTitlePartA[] = "庭園";
const char kTitlePartB[] = "本館前庭";
const char kPrimaryName[] = "クロマツ";
const char kSecondaryName[] = "樹種不明";

std::vector<SurveyEntryFields> BenchmarkEntries() {
  std::vector<SurveyEntryFields> entries(kSurveyEntryCount);
  for (int i = 0; i < kSurveyEntryCount; ++i) {
    SurveyEntryFields& e = entries[i];
    e.next = i + 1 < kSurveyEntryCount ? static_cast<uint16_t>(i + 1) : kChainEndMarker;
    e.textA = "T001";
    e.textB = "北側の生垣,剪定済み";
    e.valueA = static_cast<int16_t>(i);
    e.primaryIndex = static_cast<int8_t>(i % 2);
    e.valueB = static_cast<int16_t>(-i);
    e.realA = 1.25f + static_cast<float>(i);
    e.realB = 0.1f * static_cast<float>(i);
    e.realC = -3.75f;
    e.valueC = 2026;
    e.gradeIndex = static_cast<int8_t>(i % 3);
    e.siteIndex = static_cast<int8_t>(i % 2);
  }
  return entries;
}

// The garden-tree layout of the converter, written as one format per row.
size_t FormatPlainly(const std::vector<SurveyEntryFields>& entries, char* text, size_t capacity) {
  size_t length = static_cast<size_t>(
      std::snprintf(text, capacity, "%s,%s,%d,%s\n", kTitlePartA, kTitlePartB, 1, kSurveyLabels[2]));
  for (int i = 0; i < kSurveyEntryCount; ++i) {
    const SurveyEntryFields& e = entries[i];
    char primary[8] = "";
    if (e.primaryIndex != 0) std::snprintf(primary, sizeof primary, "%d", e.primaryIndex);
    length += static_cast<size_t>(std::snprintf(
        text + length, capacity - length, "%d,%s,%d,%s,%s,%s,,,%d,%f,%f,%d,,%f,%d,%s,%d,%s\n", i + 1,
        e.textA.c_str(), e.valueA, e.textB.c_str(), primary, e.primaryIndex != 0 ? kPrimaryName : kSecondaryName,
        e.valueB, static_cast<double>(e.realA), static_cast<double>(e.realB), e.valueC,
        static_cast<double>(e.realC), e.gradeIndex + 1, kSurveyLabels[5 + e.gradeIndex], e.siteIndex + 1,
        kSurveyLabels[e.siteIndex]));
  }
  return length;
}

template <typename Work>
double SecondsPerRound(Work work) {
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

}  // namespace

int main() {
  const std::vector<SurveyEntryFields> entries = BenchmarkEntries();
  SurveyFileBuilder file;
  file.Category(0)
      .Title(std::string(kTitlePartA) + "-" + kTitlePartB + "[2026年春]")
      .PrimaryName(1, kPrimaryName)
      .SecondaryName(0, kSecondaryName);
  for (int i = 0; i < kSurveyEntryCount; ++i) file.Entry(i, entries[i]);
  const auto& bytes = file.bytes();

  CsvBuild build = BuildCsvText(bytes.data(), bytes.size());
  if (build.problem != CsvProblem::kNone || build.rowCount != kSurveyEntryCount) {
    std::fprintf(stderr, "benchmark file refused: %s\n", DescribeCsvProblem(build.problem));
    return 1;
  }
  std::vector<char> plain(kCsvTextBufferSize);
  const size_t plainLength = FormatPlainly(entries, plain.data(), plain.size());
  if (plainLength != build.length || std::memcmp(plain.data(), build.text, plainLength) != 0) {
    std::fprintf(stderr, "the plain loop does not print the converter's text, so they cannot be compared\n");
    return 1;
  }

  const double converter = SecondsPerRound([&] { build = BuildCsvText(bytes.data(), bytes.size()); });
  const double formatting = SecondsPerRound([&] { FormatPlainly(entries, plain.data(), plain.size()); });
  std::printf("figure: converter: %d entries, %zu bytes in, %zu CSV bytes out: %.1f us per file (%.1f MB/s of CSV)\n",
              build.rowCount, bytes.size(), build.length, converter * 1e6, build.length / converter / 1e6);
  std::printf("figure: plain formatting loop, the same text: %.1f us per text (%.1f MB/s)\n", formatting * 1e6,
              plainLength / formatting / 1e6);
  std::printf("ratio: the converter takes %.2f times the plain formatting loop (%d rounds each)\n",
              converter / formatting, kRounds);
  return 0;
}
