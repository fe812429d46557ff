// DLP request/response bytes. Argument header forms: short (id, 8-bit length), long
// (id|0x80, pad, 16-bit length), very long (id|0x40, pad, 32-bit length).
#include "dlp_codec.h"

#include "byte_order.h"

namespace {

constexpr uint8_t kArgumentLongForm = 0x80;
constexpr uint8_t kArgumentVeryLongForm = 0x40;
constexpr uint8_t kArgumentIdMask = 0x3F;

void PutArguments(BigEndianWriter& out, const std::vector<DlpArgument>& arguments) {
  for (const DlpArgument& argument : arguments) {
    const uint8_t id = argument.id & kArgumentIdMask;
    const size_t size = argument.data.size();
    if (size <= 0xFF) {
      out.Put8(id);
      out.Put8(static_cast<uint8_t>(size));
    } else if (size <= 0xFFFF) {
      out.Put8(id | kArgumentLongForm);
      out.Put8(0);
      out.Put16(static_cast<uint16_t>(size));
    } else {
      out.Put8(id | kArgumentVeryLongForm);
      out.Put8(0);
      out.Put32(static_cast<uint32_t>(size));
    }
    out.PutBytes(argument.data);
  }
}

bool GetArguments(BigEndianReader& in, uint8_t count, std::vector<DlpArgument>* arguments, std::string* error) {
  arguments->clear();
  for (unsigned i = 0; i < count; ++i) {
    // Named only when it fails: most arguments never need the text.
    const auto which = [i, count] { return "argument " + std::to_string(i + 1) + " of " + std::to_string(count); };
    uint8_t idByte = 0;
    if (!in.Get8(&idByte)) {
      *error = which() + " is missing";
      return false;
    }
    uint32_t size = 0;
    const uint8_t form = idByte & (kArgumentLongForm | kArgumentVeryLongForm);
    bool complete = false;
    if (form == 0) {
      uint8_t size8 = 0;
      complete = in.Get8(&size8);
      size = size8;
    } else if (form == kArgumentLongForm) {
      uint16_t size16 = 0;
      complete = in.Skip(1) && in.Get16(&size16);
      size = size16;
    } else if (form == kArgumentVeryLongForm) {
      complete = in.Skip(1) && in.Get32(&size);
    } else {
      *error = which() + " has an unknown header form";
      return false;
    }
    if (!complete) {
      *error = which() + " has a truncated header";
      return false;
    }
    // Checked before the copy, so a claimed length never becomes an allocation.
    if (size > in.Remaining()) {
      *error = which() + " claims " + std::to_string(size) + " bytes, only " + std::to_string(in.Remaining()) +
               " arrived";
      return false;
    }
    DlpArgument argument;
    argument.id = idByte & kArgumentIdMask;
    in.GetBytes(size, &argument.data);
    arguments->push_back(std::move(argument));
  }
  if (in.Remaining() != 0) {
    *error = std::to_string(in.Remaining()) + " bytes follow the last argument";
    return false;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeDlpRequest(const DlpRequest& request) {
  BigEndianWriter out;
  out.Put8(request.function);
  out.Put8(static_cast<uint8_t>(request.arguments.size()));
  PutArguments(out, request.arguments);
  return out.Take();
}

std::vector<uint8_t> EncodeDlpResponse(const DlpResponse& response) {
  BigEndianWriter out;
  out.Put8(response.function | kDlpResponseFlag);
  out.Put8(static_cast<uint8_t>(response.arguments.size()));
  out.Put16(response.error);
  PutArguments(out, response.arguments);
  return out.Take();
}

bool DecodeDlpRequest(const uint8_t* bytes, size_t size, DlpRequest* request, std::string* error) {
  BigEndianReader in(bytes, size);
  DlpRequest decoded;
  uint8_t count = 0;
  if (!in.Get8(&decoded.function) || !in.Get8(&count)) {
    *error = "DLP request of " + std::to_string(size) + " bytes is shorter than its 2-byte header";
    return false;
  }
  if (decoded.function & kDlpResponseFlag) {
    *error = "a DLP response arrived where a request was expected";
    return false;
  }
  std::string why;
  if (!GetArguments(in, count, &decoded.arguments, &why)) {
    *error = "DLP request: " + why;
    return false;
  }
  *request = std::move(decoded);
  return true;
}

bool DecodeDlpResponse(const uint8_t* bytes, size_t size, DlpResponse* response, std::string* error) {
  BigEndianReader in(bytes, size);
  DlpResponse decoded;
  uint8_t function = 0;
  uint8_t count = 0;
  if (!in.Get8(&function) || !in.Get8(&count) || !in.Get16(&decoded.error)) {
    *error = "DLP response of " + std::to_string(size) + " bytes is shorter than its 4-byte header";
    return false;
  }
  if (!(function & kDlpResponseFlag)) {
    *error = "a DLP request arrived where a response was expected";
    return false;
  }
  decoded.function = function & static_cast<uint8_t>(~kDlpResponseFlag);
  std::string why;
  if (!GetArguments(in, count, &decoded.arguments, &why)) {
    *error = "DLP response: " + why;
    return false;
  }
  *response = std::move(decoded);
  return true;
}

const DlpArgument* FindArgument(const std::vector<DlpArgument>& arguments, uint8_t id) {
  for (const DlpArgument& argument : arguments) {
    if (argument.id == id) return &argument;
  }
  return nullptr;
}
