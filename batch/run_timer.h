// The run timer: the console's run-time line. The run time is the
// difference of two times of day counted in hundredths; when the second
// reading falls on the next day (it is smaller than the first), a day is
// added so the line shows the true duration.
#pragma once

#include "posix/clock.h"

namespace batch {

// hundredths * 0.01 + (hours*3600 + minutes*60 + seconds), in extended precision.
long double SecondsOfDay(const posix::TimeOfDayReading& time);

// The run's start, taken first thing in the run.
long double StartRunTimer(posix::Clock& clock);

// stop - start, plus a day when stop is earlier than start.
long double RunDuration(long double start, long double stop);

// Writes " >>> Tempo di esecuzione  : <seconds> secondi." on the console.
void ShowRunTime(posix::Clock& clock, long double runStart);

}  // namespace batch
