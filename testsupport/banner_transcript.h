// The box both programs open their console with, as a redirected transcript
// shows it: a blank line, the three lines of the box, two blank lines. Each
// program's own heading follows it.
#pragma once

#include <string>

namespace testsupport {

inline const std::string kBannerBox =
    "\n"
    "             *---------------------*\n"
    "             | BOLVINEMPASQUODIGEX |\n"
    "             *---------------------*\n"
    "\n\n";

}  // namespace testsupport
