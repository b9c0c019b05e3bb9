// The diagnostic lines of a data file, in the GNU form
// "FILE:LINE:COLUMN: message" that editors jump to: for a malformed number
// (the token quoted, what is wrong with it in the reader's own terms), for
// each failed check of the validation, and for the cause that makes a
// girder impossible to compute. LINE and COLUMN count from 1, columns in
// characters (a well-formed UTF-8 character is one), a line end being LF,
// CR or CR LF. The place is worked out only after the fault, by reading
// the file again by name, so the reading itself pays nothing for it; a
// file that no longer opens gives no line. Each line ends with LF; FILE is
// the name as the user gave it (the name opened again), quoted as a shell
// would when it holds a control byte.
#pragma once

#include <string>
#include <string_view>

#include "core/solvability.h"
#include "datafile/data_file.h"

namespace datafile {

std::string MalformedNumberDiagnostic(const std::string& name, const BatchInput& data);

// One line per failed check, in the order the checks run.
std::string ValidationDiagnostics(const std::string& name, const BatchInput& data);

std::string UnsolvableDiagnostic(const std::string& name, const core::UnsolvableCause& cause);

// Writes the lines on standard error (nothing for none).
void WriteDiagnostics(std::string_view lines);

}  // namespace datafile
