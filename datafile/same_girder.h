// A load case's data file holds the same girder as the verification's data
// file: the same node count, the same coordinates of every node and the
// same pin and roller, compared exactly (only its loads may differ). The
// first difference is reported at its place in the case file, which is
// read again by name to find it. Nothing is written here.
#pragma once

#include <optional>
#include <string>

#include "datafile/data_file.h"
#include "text/place_scanner.h"

namespace datafile {

// `caseInput` read from the file `caseName`; `girderName` names the girder's
// data file in the message.
std::optional<text::Diagnostic> GirderDifference(const BatchInput& girder, const std::string& girderName,
                                                 const BatchInput& caseInput, const std::string& caseName);

}  // namespace datafile
