// Exchange folder names, path forming and the selection file reader.
#include "exchange.h"

#include <cstdio>
#include <cstring>

#include "shift_jis.h"

bool JoinExchangePath(const char* folder, const char* bareName, char out[kPathFieldSize]) {
  size_t folderLength = std::strlen(folder);
  size_t nameLength = std::strlen(bareName);
  out[0] = '\0';
  if (folderLength > kMaxPathLength || nameLength > kMaxPathLength - folderLength) return false;
  std::memcpy(out, folder, folderLength);
  std::memcpy(out + folderLength, bareName, nameLength + 1);
  return true;
}

bool FormPathTable(const char* folder, PathTable* table) {
  struct Entry {
    char* field;
    const char* bareName;
  };
  const Entry entries[] = {
      {table->dateSync, kDateSyncName},
      {table->retrievalDone, kRetrievalDoneName},
      {table->staging, kStagingName},
      {table->recordFileStem, kRecordFileStem},
      {table->retrievalRequest, kRetrievalRequestName},
      {table->companion, kCompanionName},
      {table->databaseList, kDatabaseListName},
      {table->selection, kSelectionName},
      {table->cancelMarker, kCancelMarkerName},
  };
  for (const Entry& entry : entries) {
    if (!JoinExchangePath(folder, entry.bareName, entry.field)) {
      std::memset(table, 0, sizeof *table);
      return false;
    }
  }
  return true;
}

namespace {

// The last backslash that is a character of its own: the second byte of a double-byte
// character such as 表 (95 5C) is no separator.
const char* LastBackslash(const char* text) {
  const char* last = nullptr;
  for (const char* p = text; *p != '\0'; ++p) {
    if (IsShiftJisLeadByte(static_cast<unsigned char>(*p))) {
      if (p[1] == '\0') break;
      ++p;
    } else if (*p == '\\') {
      last = p;
    }
  }
  return last;
}

}  // namespace

bool FolderOfModulePath(const char* modulePath, char folder[kPathFieldSize]) {
  folder[0] = '\0';
  const char* lastBackslash = LastBackslash(modulePath);
  if (lastBackslash == nullptr) return false;
  size_t length = static_cast<size_t>(lastBackslash - modulePath);
  if (length > kMaxPathLength) return false;
  std::memcpy(folder, modulePath, length);
  folder[length] = '\0';
  return true;
}

bool RecordFileName(const char* stemPath, uint32_t number, char out[kPathFieldSize]) {
  int written = std::snprintf(out, kPathFieldSize, "%s.%03u", stemPath, static_cast<unsigned>(number));
  if (written < 0 || static_cast<size_t>(written) > kMaxPathLength) {
    out[0] = '\0';
    return false;
  }
  return true;
}

namespace {

// The bytes of the file as a text-mode stream: a carriage return followed by a line feed
// reads as the line feed alone.
class TextStream {
 public:
  TextStream(const unsigned char* bytes, size_t length) : bytes_(bytes), length_(length) {}

  bool Next(char* c) {
    if (position_ >= length_) return false;
    if (bytes_[position_] == '\r' && position_ + 1 < length_ && bytes_[position_ + 1] == '\n') {
      ++position_;
    }
    *c = static_cast<char>(bytes_[position_++]);
    return true;
  }

  // Takes the next line end, if that is what comes next.
  bool TakeLineFeed() {
    char c;
    size_t before = position_;
    if (Next(&c) && c == '\n') return true;
    position_ = before;
    return false;
  }

 private:
  const unsigned char* bytes_;
  size_t length_;
  size_t position_ = 0;
};

// Reads at most fieldSize - 1 characters, up to the first line feed, which it takes but does
// not keep. A line that fills the field exactly still ends there when its line feed follows:
// a path of 259 characters is whole. Returns whether any character or line end was read; the
// field is left as it was when none was. *ended, unless null, tells whether the line's end
// was taken.
bool ReadLine(TextStream* stream, char* field, size_t fieldSize, bool* ended) {
  size_t count = 0;
  char c;
  bool lineEnded = false;
  while (count + 1 < fieldSize && stream->Next(&c)) {
    if (c == '\n') {
      lineEnded = true;
      break;
    }
    field[count++] = c;
  }
  if (!lineEnded && count + 1 == fieldSize) lineEnded = stream->TakeLineFeed();
  if (ended != nullptr) *ended = lineEnded;
  if (count == 0 && !lineEnded) return false;
  field[count] = '\0';
  return true;
}

}  // namespace

int32_t ParseDecimal(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Accumulated towards the sign, stopping at the 32-bit limit so no overflow can happen.
  int64_t value = 0;
  const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

void ParseSelectionFile(const unsigned char* bytes, size_t length, SelectionFile* out) {
  std::memset(out, 0, sizeof *out);
  TextStream stream(bytes, length);
  out->pathRead = ReadLine(&stream, out->pathLine, sizeof out->pathLine, &out->pathLineEnded);
  out->sizeRead = ReadLine(&stream, out->sizeLine, sizeof out->sizeLine, nullptr);
  const char* lastBackslash = LastBackslash(out->pathLine);
  out->fileName = lastBackslash != nullptr ? lastBackslash + 1 : nullptr;
  out->size = ParseDecimal(out->sizeLine);
}

SelectionProblem CheckSelectionFile(const SelectionFile& selection) {
  if (!selection.pathRead) return SelectionProblem::kEmpty;
  if (!selection.sizeRead) return SelectionProblem::kNoSize;
  if (!selection.pathLineEnded) return SelectionProblem::kPathTooLong;
  if (selection.fileName == nullptr || selection.fileName[0] == '\0') return SelectionProblem::kNoFileName;
  return SelectionProblem::kNone;
}
