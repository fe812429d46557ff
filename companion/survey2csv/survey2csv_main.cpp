// survey2csv [--utf-8] FILE [OUT]: converts one survey-record file to CSV with CR LF line
// ends, as the data list dialog writes it; to standard output without OUT.
#include "binary_stdout.h"
#include "survey_csv.h"
#include "system_error.h"
#include "terminal_text.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: survey2csv [--utf-8] FILE [OUT]\n"
    "       survey2csv --help\n";

const char kHelp[] =
    "\n"
    "Converts one survey-record file (.svy) to CSV text with CR LF line ends, as the data\n"
    "list of Vornet.exe writes it: to the file OUT, or to the standard output without OUT.\n"
    "\n"
    "  --utf-8   write the text converted from Shift-JIS to UTF-8, for a terminal; control\n"
    "            bytes and bytes that are no Shift-JIS text show as \\xNN. Without it the\n"
    "            text keeps the file's Shift-JIS bytes, as Windows programs read them.\n"
    "  --help    show this text\n"
    "  --        the arguments after it are file names, even when they begin with -\n"
    "\n"
    "Messages go to the standard error; each names the file and the reason.\n"
    "\n"
    "Exit codes:\n"
    "  0  converted; a warning is printed when the chain of entries ended early\n"
    "  1  FILE cannot be read or OUT cannot be written (the system's reason is given;\n"
    "     an OUT that could not be written to its end is said to be incomplete)\n"
    "  2  wrong command line\n"
    "  3  FILE is refused: it is no survey-record file the converter can read (nothing\n"
    "     is written)\n";

enum ExitCode { kConverted = 0, kFileError = 1, kUsageError = 2, kRefused = 3 };

struct Options {
  bool help = false;
  bool utf8 = false;
  std::vector<const char*> files;
};

bool ParseOptions(int argc, char** argv, Options* options) {
  bool onlyFiles = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (onlyFiles || argument[0] != '-' || std::strcmp(argument, "-") == 0) {
      options->files.push_back(argument);
    } else if (std::strcmp(argument, "--") == 0) {
      onlyFiles = true;
    } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      options->help = true;
    } else if (std::strcmp(argument, "--utf-8") == 0) {
      options->utf8 = true;
    } else {
      std::fprintf(stderr, "survey2csv: unknown option %s\n", argument);
      return false;
    }
  }
  return options->help || (!options->files.empty() && options->files.size() <= 2);
}

int FileFailure(const char* what, const char* path, const SystemError& error) {
  std::fprintf(stderr, "survey2csv: cannot %s %s: %s\n", what, path, DescribeSystemError(error).c_str());
  return kFileError;
}

const char* ChainWarning(ChainEnd end) {
  switch (end) {
    case ChainEnd::kEndMarker:
      return nullptr;
    case ChainEnd::kOutOfRange:
      return "the chain of entries ended at a next index beyond 999";
    case ChainEnd::kLoop:
      return "the chain of entries ended where it came back to an entry already converted";
  }
  return nullptr;
}

// Reads at most one byte more than a survey-record file may hold, so a longer file is told.
bool ReadSurveyFile(const char* path, std::vector<uint8_t>& bytes, SystemError* error) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    *error = CaptureSystemError();
    return false;
  }
  bytes.resize(kSurveyFileMaxSize + 1);
  const size_t count = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  if (failed) *error = CaptureSystemError();
  std::fclose(file);
  bytes.resize(count);
  return !failed;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

int WriteToFile(const char* path, const std::string& bytes) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return FileFailure("create", path, CaptureSystemError());
  SystemError error{0, 0};
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (!written) error = CaptureSystemError();
  if (std::fclose(out) != 0 && written) {
    written = false;
    error = CaptureSystemError();
  }
  if (!written) {
    // A CSV cut short would pass for a whole one. It is not removed: OUT may name a device.
    std::fprintf(stderr, "survey2csv: cannot write %s: %s (the file is incomplete)\n", path,
                 DescribeSystemError(error).c_str());
    return kFileError;
  }
  return kConverted;
}

int WriteToStandardOutput(const std::string& bytes) {
  SetStdoutBinary();
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
    return FileFailure("write", "the standard output", CaptureSystemError());
  }
  return kConverted;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "%sTry survey2csv --help.\n", kUsage);
    return kUsageError;
  }
  if (options.help) {
    std::printf("%s%s", kUsage, kHelp);
    return kConverted;
  }
  const char* input = options.files[0];
  const char* output = options.files.size() == 2 ? options.files[1] : nullptr;

  std::vector<uint8_t> bytes;
  SystemError error{0, 0};
  if (!ReadSurveyFile(input, bytes, &error)) return FileFailure("read", input, error);
  const CsvBuild build = BuildCsvText(bytes.data(), bytes.size());
  if (build.problem != CsvProblem::kNone) {
    std::fprintf(stderr, "survey2csv: %s refused: %s", input, DescribeCsvProblem(build.problem));
    if (build.problemEntry >= 0) std::fprintf(stderr, " (entry %d)", build.problemEntry);
    std::fprintf(stderr, "\n");
    return kRefused;
  }
  if (const char* warning = ChainWarning(build.chainEnd))
    std::fprintf(stderr, "survey2csv: %s: %s after %d rows\n", input, warning, build.rowCount);

  const std::string text = options.utf8 ? TerminalUtf8FromShiftJis(build.text, build.length)
                                        : std::string(build.text, build.length);
  const std::string csv = WithCrLf(text);
  return output != nullptr ? WriteToFile(output, csv) : WriteToStandardOutput(csv);
}
