// A Clock that reads what the test set: by default Monday 5 October 2020,
// 9:07:03.42, the date stamp of the worked example's golden report. Both
// readings of a run's timer give the same time, so its run time is 0.00.
#pragma once

#include "batch/clock.h"

namespace testsupport {

class FixedClock final : public Clock {
 public:
  TimeOfDayReading time{9, 7, 3, 42};
  DateReading date{2020, 10, 5, 1};
  TimeOfDayReading ReadTimeOfDay() override { return time; }
  DateReading ReadDate() override { return date; }
};

}  // namespace testsupport
