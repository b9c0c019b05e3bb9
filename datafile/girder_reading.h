// The one step every program takes to have a girder: the data file read
// whole from an open source, validated, and checked against the solver's
// preconditions. The outcome is a plain value the caller must look at: the
// girder (with its loads as read) in the caller's BatchInput, and, when
// something is wrong, the diagnostics (place and Italian text) that each
// program writes in its own form. Nothing is written here.
#pragma once

#include <string>
#include <vector>

#include "core/solvability.h"
#include "datafile/data_file.h"
#include "datafile/data_file_source.h"
#include "text/place_scanner.h"

namespace datafile {

enum class GirderOutcome {
  kReady,         // read, valid, and the solver can take it
  kUnsolvable,    // read and valid, but the solver would meet a zero divisor: `cause`
  kInvalid,       // the validation of the data file failed
  kTooManyNodes,  // a node count above 9999; nothing after it was read
  kMalformed,     // a malformed number, or the end of the text where one was due
  kReadFailure,   // reading the file failed (an I/O error, not its end)
};

struct GirderReading {
  GirderOutcome outcome = GirderOutcome::kReady;
  core::UnsolvableCause cause;  // for kUnsolvable
  std::vector<text::Diagnostic> diagnostics;  // for kUnsolvable, kInvalid and kMalformed

  // The data were refused before anything could be computed.
  bool Refused() const { return outcome == GirderOutcome::kInvalid || outcome == GirderOutcome::kTooManyNodes; }
};

// Called once the node lines are read, before the support line: trussreport
// writes a console line there.
using AfterNodeLines = void (*)();

// Reads the data file open in `source` (named `name`, as the user gave it,
// for the diagnostics) into `input`, which must be fresh, and closes it.
GirderReading ReadGirder(DataFileSource& source, const std::string& name, BatchInput& input,
                         AfterNodeLines afterNodeLines = nullptr);

// The line that ends a refused reading (kTooManyNodes, kInvalid,
// kUnsolvable) after its diagnostics, as every program writes it;
// `nodeCount` the girder's, for the reason it cannot be computed.
std::string RefusalVerdict(const GirderReading& reading, int32_t nodeCount);

// The diagnostics of `reading` as "FILE:LINE:COLUMN: message" lines.
std::string DiagnosticLines(const std::string& name, const GirderReading& reading);

}  // namespace datafile
