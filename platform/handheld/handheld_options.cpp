// Parsing the simulated handheld's options.
#include "handheld_options.h"

#include <cstdlib>
#include <map>

#include "command_options.h"
#include "dlp_functions.h"

namespace {

bool ParseCount(const std::string& text, unsigned long limit, unsigned long* value) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *value = std::strtoul(text.c_str(), nullptr, 10);
  return *value <= limit;
}

}  // namespace

bool ParseFailurePoint(const std::string& text, FailurePoint* point, std::string* error) {
  size_t colon = text.find(':');
  std::string countText = colon == std::string::npos ? text : text.substr(colon + 1);
  unsigned long count = 0;
  FailurePoint parsed;
  parsed.set = true;
  if (colon != std::string::npos) {
    std::string name = text.substr(0, colon);
    for (unsigned code = 1; code < 0x80 && parsed.function == 0; ++code) {
      if (DlpFunctionName(static_cast<uint8_t>(code)) == name) parsed.function = static_cast<uint8_t>(code);
    }
    if (parsed.function == 0 || name.rfind("function ", 0) == 0) {
      *error = "unknown DLP function \"" + name + "\" in \"" + text + "\"";
      return false;
    }
  }
  if (!ParseCount(countText, 100000000, &count) || (parsed.function != 0 && count == 0)) {
    *error = "\"" + text + "\" is not N or FUNCTION:N (N from 1; a plain 0 means the handshake)";
    return false;
  }
  parsed.count = static_cast<unsigned>(count);
  *point = parsed;
  return true;
}

bool FailsHere(const FailurePoint& point, uint8_t function, unsigned sessionCount, unsigned functionCount) {
  if (!point.set) return false;
  if (point.function == 0) return point.count == sessionCount;
  return point.function == function && point.count == functionCount;
}

bool ParseHandheldOptions(const std::vector<std::string>& arguments, HandheldOptions* options, std::string* error) {
  // The one option without a value is taken out before the "--name value" pairs are read.
  std::vector<std::string> pairs;
  for (const std::string& argument : arguments) {
    if (argument == "--cancel-conduit") {
      options->cancelConduit = true;
    } else {
      pairs.push_back(argument);
    }
  }
  static const std::vector<OptionRule> kRules = {{"--folder", false}, {"--host", false},    {"--port", false},
                                                 {"--user", false},   {"--drop-at", false}, {"--silent-at", false}};
  std::map<std::string, std::vector<std::string>> values;
  if (!ParseCommandOptions(pairs, kRules, &values, error)) return false;
  if (values["--folder"].empty()) {
    *error = "--folder DIR is needed";
    return false;
  }
  options->folder = values["--folder"][0];
  if (!values["--host"].empty()) options->host = values["--host"][0];
  if (!values["--user"].empty()) {
    options->user = values["--user"][0];
    if (options->user.empty() || options->user.size() > 40) {
      *error = "--user needs a name of 1 to 40 bytes";
      return false;
    }
  }
  if (!values["--port"].empty()) {
    unsigned long port = 0;
    if (!ParseCount(values["--port"][0], 65535, &port) || port == 0) {
      *error = "--port needs a number from 1 to 65535";
      return false;
    }
    options->port = static_cast<uint16_t>(port);
  }
  if (!values["--drop-at"].empty() && !ParseFailurePoint(values["--drop-at"][0], &options->dropAt, error)) return false;
  if (!values["--silent-at"].empty() && !ParseFailurePoint(values["--silent-at"][0], &options->silentAt, error)) {
    return false;
  }
  return true;
}
