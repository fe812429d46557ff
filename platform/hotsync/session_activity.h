// What a conduit did on a live handheld, told from the DLP requests that went through the
// host and their answers: for the one line a served session prints. Portable.
#pragma once

#include <cstdint>
#include <string>

#include "dlp_codec.h"

class SessionActivity {
 public:
  // One request of the conduit and the answer it got.
  void Observe(const DlpRequest& request, const DlpResponse& response);

  // "sent "NAME" (N bytes)", "retrieved N record(s) from "NAME"", "nothing sent or retrieved";
  // names as the handheld holds them (Shift-JIS).
  std::string Summary() const;

 private:
  std::string m_written;   // the database created or opened for writing last
  std::string m_read;      // the database opened for reading last
  uint32_t m_recordsSent = 0;
  uint64_t m_bytesSent = 0;
  uint32_t m_recordsRead = 0;
  bool m_readOpened = false;
  std::string m_sentTo;    // the database the records went to
};
