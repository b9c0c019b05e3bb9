// Standard error without the diagnostic lines "FILE:LINE:COLUMN: ..." that
// the data-file programs write before their own last line, for the tests
// that look at that last line alone (the diagnostics' own tests look at
// them whole).
#pragma once

#include <regex>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string WithoutDiagnostics(const std::string& err) {
  static const std::regex diagnostic(R"(^.+:[0-9]+:[0-9]+: .*$)");
  std::istringstream in(err);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_match(line, diagnostic)) kept += line + "\n";
  }
  return kept;
}

}  // namespace testsupport
