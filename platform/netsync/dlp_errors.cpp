// Texts of the DLP error codes.
#include "dlp_errors.h"

const char* DlpErrorText(uint16_t error) {
  switch (error) {
    case kDlpOk: return "no error";
    case kDlpErrSystem: return "system error";
    case kDlpErrIllegalRequest: return "illegal request";
    case kDlpErrMemory: return "out of memory";
    case kDlpErrParameter: return "invalid parameter";
    case kDlpErrNotFound: return "not found";
    case kDlpErrNoneOpen: return "no database open";
    case kDlpErrDatabaseOpen: return "database open";
    case kDlpErrTooManyOpen: return "too many open databases";
    case kDlpErrAlreadyExists: return "already exists";
    case kDlpErrCannotOpen: return "cannot open";
    case kDlpErrRecordDeleted: return "record deleted";
    case kDlpErrRecordBusy: return "record busy";
    case kDlpErrNotSupported: return "not supported";
    case kDlpErrReadOnly: return "read-only";
    case kDlpErrNotEnoughSpace: return "not enough space";
    case kDlpErrLimitExceeded: return "limit exceeded";
    case kDlpErrCancelSync: return "sync cancelled";
    case kDlpErrBadWrapper: return "bad wrapper";
    case kDlpErrArgumentMissing: return "argument missing";
    case kDlpErrArgumentSize: return "argument size";
  }
  return "unknown error";
}
