// The calendar arithmetic of Palm dates, without the C library's time zones.
#include "palm_dates.h"

namespace {

// Days since 1904-01-01 to a civil date (Howard Hinnant's days-to-civil; 1904-01-01 is day
// -24107 of the 1970 epoch).
void CivilFromDays(int64_t days, int* year, unsigned* month, unsigned* day) {
  int64_t z = days - 24107 + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned dayOfEra = static_cast<unsigned>(z - era * 146097);
  unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  *day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  *month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2 ? 1 : 0));
}

}  // namespace

DlpDate DlpDateFromPalmSeconds(uint32_t seconds) {
  DlpDate date;
  if (seconds == 0) return date;
  int year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(seconds / 86400, &year, &month, &day);
  uint32_t inDay = seconds % 86400;
  date.year = static_cast<uint16_t>(year);
  date.month = static_cast<uint8_t>(month);
  date.day = static_cast<uint8_t>(day);
  date.hour = static_cast<uint8_t>(inDay / 3600);
  date.minute = static_cast<uint8_t>(inDay / 60 % 60);
  date.second = static_cast<uint8_t>(inDay % 60);
  return date;
}
