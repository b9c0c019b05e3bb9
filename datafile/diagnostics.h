// The diagnostics of a data file, each a place and an Italian message that
// a program writes in the GNU form "FILE:LINE:COLUMN: message" that
// editors jump to: for a malformed number (the token quoted, what is wrong
// with it in the reader's own terms, and, when numbers carried over a line
// end, the node line that is short or the node count that is too large),
// for each failed check of the validation, and for the cause that makes a
// girder impossible to compute. The place is worked out only after the
// fault, by reading the file again by name, so the reading itself pays
// nothing for it; a file that no longer opens gives none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/solvability.h"
#include "datafile/data_file.h"
#include "text/place_scanner.h"

namespace datafile {

std::vector<text::Diagnostic> MalformedNumberDiagnostics(const std::string& name, const BatchInput& data);

// One per failed check, in the order the checks run.
std::vector<text::Diagnostic> ValidationDiagnostics(const std::string& name, const BatchInput& data);

// The cause's place: the node count for too few nodes, the value itself
// for one that is not finite, else the line of the first node concerned.
std::vector<text::Diagnostic> UnsolvableDiagnostics(const std::string& name, const core::UnsolvableCause& cause,
                                                    const core::TrussModel<long double>& model);

// A node count above 9999, at its place.
std::vector<text::Diagnostic> NodeLimitDiagnostics(const std::string& name);

// The diagnostics as lines, FILE being `name` as the user gave it, quoted
// as a shell would when it holds a control byte.
std::string DiagnosticLines(const std::string& name, const std::vector<text::Diagnostic>& diagnostics);

// Writes the lines on standard error (nothing for none).
void WriteDiagnostics(std::string_view lines);

}  // namespace datafile
