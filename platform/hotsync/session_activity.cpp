// Counting what the conduit sent and retrieved.
#include "session_activity.h"

#include "dlp_errors.h"
#include "dlp_functions.h"

void SessionActivity::Observe(const DlpRequest& request, const DlpResponse& response) {
  if (response.error != kDlpOk) return;
  std::string error;
  switch (request.function) {
    case kDlpCreateDB: {
      DlpCreateDbRequest create;
      if (ParseCreateDbRequest(request, &create, &error)) m_written = create.name;
      break;
    }
    case kDlpOpenDB: {
      DlpOpenDbRequest open;
      if (!ParseOpenDbRequest(request, &open, &error)) break;
      // The conduit opens for writing to send, for reading (and writing) to retrieve.
      if (open.mode & kDlpOpenRead) {
        m_read = open.name;
        m_readOpened = true;
      } else {
        m_written = open.name;
      }
      break;
    }
    case kDlpWriteRecord: {
      // Counted, not copied: the record is the argument's bytes after its fixed fields.
      const DlpArgument* argument = FindArgument(request.arguments, kDlpFirstArgument);
      if (argument == nullptr || argument->data.size() < kDlpWriteRecordFixedSize) break;
      ++m_recordsSent;
      m_bytesSent += argument->data.size() - kDlpWriteRecordFixedSize;
      m_sentTo = m_written;
      break;
    }
    case kDlpReadRecord: {
      DlpReadRecordRequest read;
      // A record read in pieces counts once, by its first piece.
      if (ParseReadRecordRequest(request, &read, &error) && read.offset == 0) ++m_recordsRead;
      break;
    }
    default:
      break;
  }
}

std::string SessionActivity::Summary() const {
  if (m_recordsSent > 0) {
    std::string text = "sent \"" + m_sentTo + "\" (" + std::to_string(m_bytesSent) + " bytes";
    if (m_recordsSent > 1) text += " in " + std::to_string(m_recordsSent) + " records";
    return text + ")";
  }
  if (m_readOpened) {
    return "retrieved " + std::to_string(m_recordsRead) + (m_recordsRead == 1 ? " record" : " records") + " from \"" +
           m_read + "\"";
  }
  return "nothing sent or retrieved";
}
