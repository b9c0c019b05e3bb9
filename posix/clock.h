// The local clock as trussreport reads it: the date in one reading and the
// time of day in another. The run timer and the date stamp take a Clock so
// that tests can fix the time.
#pragma once

#include <cstdint>

namespace posix {

struct TimeOfDayReading {
  uint16_t hours, minutes, seconds, hundredths;
};

struct DateReading {
  uint16_t year, month, day, dayOfWeek;  // dayOfWeek: 0 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDayReading ReadTimeOfDay() = 0;
  virtual DateReading ReadDate() = 0;
};

// The system's local time.
class SystemClock : public Clock {
 public:
  TimeOfDayReading ReadTimeOfDay() override;
  DateReading ReadDate() override;
};

}  // namespace posix
