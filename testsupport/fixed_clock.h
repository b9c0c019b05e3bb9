// A Clock that reads what the test set: by default Monday 5 October 2020,
// 9:07:03.42, the date stamp of the worked example's golden report. Both
// readings of a run's timer give the same time, so its run time is 0.00.
#pragma once

#include "posix/clock.h"

namespace testsupport {

class FixedClock final : public posix::Clock {
 public:
  posix::TimeOfDayReading time{9, 7, 3, 42};
  posix::DateReading date{2020, 10, 5, 1};
  posix::TimeOfDayReading ReadTimeOfDay() override { return time; }
  posix::DateReading ReadDate() override { return date; }
};

}  // namespace testsupport
