// DLP requests and responses as values, and their bytes: function, argument count, (error,)
// then arguments in any of the three argument header forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The first argument's id; later ones count up from it.
constexpr uint8_t kDlpFirstArgument = 0x20;
// Set in a response's function byte.
constexpr uint8_t kDlpResponseFlag = 0x80;

struct DlpArgument {
  uint8_t id = kDlpFirstArgument;  // the 6-bit id: 0x20, 0x21, ...
  std::vector<uint8_t> data;
};

struct DlpRequest {
  uint8_t function = 0;
  std::vector<DlpArgument> arguments;
};

struct DlpResponse {
  uint8_t function = 0;  // without kDlpResponseFlag
  uint16_t error = 0;    // a DlpError
  std::vector<DlpArgument> arguments;
};

// Each argument in the smallest header form that holds it: 1-byte length up to 0xFF bytes,
// 16-bit up to 0xFFFF, 32-bit above.
std::vector<uint8_t> EncodeDlpRequest(const DlpRequest& request);
std::vector<uint8_t> EncodeDlpResponse(const DlpResponse& response);
// All three forms; false with a reason when a length or the count does not fit the bytes,
// or bytes are left over.
bool DecodeDlpRequest(const uint8_t* bytes, size_t size, DlpRequest* request, std::string* error);
bool DecodeDlpResponse(const uint8_t* bytes, size_t size, DlpResponse* response, std::string* error);

// The first argument with this id, or null.
const DlpArgument* FindArgument(const std::vector<DlpArgument>& arguments, uint8_t id);
