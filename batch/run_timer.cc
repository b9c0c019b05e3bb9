/*
 * Measures the run's duration from time-of-day readings: StartRunTimer takes the start as seconds
 * since midnight, and ShowRunTime reads the clock again and writes the difference to the console
 * with two decimals.
 */
#include "batch/run_timer.h"

#include <cstdint>

#include "console/console.h"
#include "text/fixed_field.h"

using namespace posix;
using namespace text;

using namespace console;

namespace batch {

namespace {

constexpr long double kSecondsPerDay = 86400;

}  // namespace

long double SecondsOfDay(const TimeOfDayReading& time) {
  const int32_t wholeSeconds = time.hours * 3600 + time.minutes * 60 + time.seconds;
  return static_cast<long double>(time.hundredths) * 0.01L + static_cast<long double>(wholeSeconds);
}

long double StartRunTimer(Clock& clock) { return SecondsOfDay(clock.ReadTimeOfDay()); }

long double RunDuration(long double start, long double stop) {
  const long double difference = stop - start;
  // A stop earlier than the start means midnight has passed, so one day is added: a start of
  // 86399.50 and a stop of 0.25 give -86399.25 + 86400 = 0.75 seconds.
  return stop < start ? difference + kSecondsPerDay : difference;
}

void ShowRunTime(Clock& clock, long double runStart) {
  const long double stop = SecondsOfDay(clock.ReadTimeOfDay());
  console::Write(" >>> Tempo di esecuzione  : ");
  console::Write(FixedField(RunDuration(runStart, stop), 0, 2));
  console::WriteLine(" secondi.");
}

}  // namespace batch
