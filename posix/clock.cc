/*
 * Reads the system's local time. Both readings go through ReadLocalNow, which takes CLOCK_REALTIME
 * and splits it with localtime_r, so each call reads the clock anew.
 */
#include "posix/clock.h"

#include <ctime>

namespace posix {

namespace {

struct LocalNow {
  std::tm fields;
  long milliseconds;
};

LocalNow ReadLocalNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  LocalNow local{};
  const time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local.fields);
  // Nanoseconds are cut to whole milliseconds: 987654321 ns gives 987.
  local.milliseconds = now.tv_nsec / 1000000;
  return local;
}

}  // namespace

TimeOfDayReading SystemClock::ReadTimeOfDay() {
  const LocalNow now = ReadLocalNow();
  return {static_cast<uint16_t>(now.fields.tm_hour), static_cast<uint16_t>(now.fields.tm_min),
          static_cast<uint16_t>(now.fields.tm_sec > 59 ? 59 : now.fields.tm_sec),
          static_cast<uint16_t>(now.milliseconds / 10)};
}

DateReading SystemClock::ReadDate() {
  const LocalNow now = ReadLocalNow();
  // struct tm counts years from 1900 and months from 0, so both are shifted: tm_year 124 and
  // tm_mon 0 give year 2024, month 1.
  return {static_cast<uint16_t>(now.fields.tm_year + 1900), static_cast<uint16_t>(now.fields.tm_mon + 1),
          static_cast<uint16_t>(now.fields.tm_mday), static_cast<uint16_t>(now.fields.tm_wday)};
}

}  // namespace posix
