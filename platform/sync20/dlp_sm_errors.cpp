// The DLP errors that have a Sync Manager code of the same meaning; the rest are refusals.
#include "dlp_sm_errors.h"

#include "dlp_errors.h"
#include "sync_manager.h"

int32_t SmErrorFromDlp(uint16_t dlpError) {
  switch (dlpError) {
    case kDlpErrNotFound:
    case kDlpErrRecordDeleted:
      return kSmErrNotFound;
    case kDlpErrNoneOpen:
      return kSmErrBadHandle;
    case kDlpErrParameter:
    case kDlpErrArgumentMissing:
    case kDlpErrArgumentSize:
      return kSmErrBadArgument;
    case kDlpErrDatabaseOpen:
    case kDlpErrRecordBusy:
      return kSmErrBusy;
    case kDlpErrTooManyOpen:
      return kSmErrTooManyOpen;
    case kDlpErrAlreadyExists:
      return kSmErrExists;
    case kDlpErrReadOnly:
      return kSmErrReadOnly;
    case kDlpErrMemory:
    case kDlpErrNotEnoughSpace:
      return kSmErrHandheldFull;
    case kDlpErrLimitExceeded:
      return kSmErrTooLarge;
    case kDlpErrCancelSync:
      return kSmErrCancelled;
    default:
      return kSmErrRefused;
  }
}
