// WriteReport: the report "Relazione.txt" of one truss: heading, the input
// data as read, the solver's results (reactions, bar table, residual and
// verdict), the footer and the date stamp, in the sections the report option
// selects. The girder is solved before: the report only writes. The file is
// left open for the closing sequence; a failure is left in the ReportFile
// for the caller.
#pragma once

#include "posix/clock.h"
#include "core/truss_solution.h"
#include "datafile/data_file.h"
#include "batch/report_file.h"

namespace batch {

// The report's last two lines, the day, date and time at which the report
// was finished; the second one has no line end.
void WriteDateStamp(ReportFile& report, posix::Clock& clock);

// Creates the report at path, which must not be the data file, and writes it
// whole. `solution` is the girder's solution, and may be null only when the
// option is INP.
void WriteReport(ReportFile& report, const char* path, const posix::FileIdentity& dataFile,
                 const datafile::BatchInput& input, const core::TrussSolution<long double>* solution,
                 datafile::ReportOption option, posix::Clock& clock);

}  // namespace batch
