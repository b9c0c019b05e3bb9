// The run timer and the date stamp. The run time is the difference of two
// times of day counted in hundredths; when the second reading falls on the
// next day (it is smaller than the first), a day is added so the line shows
// the true duration. The date stamp ends the report with the day, date and
// time at which the report was finished, with no line end after it.
#pragma once

#include "posix/clock.h"
#include "batch/report_file.h"

namespace batch {

// hundredths * 0.01 + (hours*3600 + minutes*60 + seconds), in extended precision.
long double SecondsOfDay(const posix::TimeOfDayReading& time);

// The run's start, taken first thing in the run.
long double StartRunTimer(posix::Clock& clock);

// stop - start, plus a day when stop is earlier than start.
long double RunDuration(long double start, long double stop);

// Writes " >>> Tempo di esecuzione  : <seconds> secondi." on the console.
void ShowRunTime(posix::Clock& clock, long double runStart);

// The report's last two lines; the second one has no line end.
void WriteDateStamp(ReportFile& report, posix::Clock& clock);

}  // namespace batch
