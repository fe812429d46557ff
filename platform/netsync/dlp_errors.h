// DLP error codes a handheld answers with, and their texts for messages.
#pragma once

#include <cstdint>

enum DlpError : uint16_t {
  kDlpOk = 0,
  kDlpErrSystem = 1,
  kDlpErrIllegalRequest = 2,
  kDlpErrMemory = 3,
  kDlpErrParameter = 4,
  kDlpErrNotFound = 5,
  kDlpErrNoneOpen = 6,
  kDlpErrDatabaseOpen = 7,
  kDlpErrTooManyOpen = 8,
  kDlpErrAlreadyExists = 9,
  kDlpErrCannotOpen = 0x0A,
  kDlpErrRecordDeleted = 0x0B,
  kDlpErrRecordBusy = 0x0C,
  kDlpErrNotSupported = 0x0D,
  kDlpErrReadOnly = 0x0F,
  kDlpErrNotEnoughSpace = 0x10,
  kDlpErrLimitExceeded = 0x11,
  kDlpErrCancelSync = 0x12,
  kDlpErrBadWrapper = 0x13,
  kDlpErrArgumentMissing = 0x14,
  kDlpErrArgumentSize = 0x15,
};

// "not found", "cancel sync", ...; "unknown error" for a code not in the list.
const char* DlpErrorText(uint16_t error);
