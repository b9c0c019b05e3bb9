// Why an output file could not be written, in a few Italian words between
// brackets, for the one-line messages of trussdraw and trussexport:
// errno's own reason, told apart by the step where that says more (a
// folder that is there but takes no new file, as /proc, is no missing
// folder).
#pragma once

#include <string>

#include "outfile/replacing_file.h"

namespace outfile {

// " (disco pieno)", " (e' una cartella)", " (errore di sistema 123)" ...
std::string FailureReason(const ReplacingFile& file);

// Whether the output was a pipe whose reader went away (EPIPE): a filter
// then ends quietly, with its failure status and no message.
bool ReaderWentAway(const ReplacingFile& file);

}  // namespace outfile
