// Runs a program under the smallest address-space limit (RLIMIT_AS, as
// `ulimit -v` sets it) that still lets it be loaded, where the memory it
// asks for at start cannot be had. The limit is found by halving between
// 1 MB and 256 MB to 64 KB: a limit is too small when the loader refuses
// the program (exit status 127: a library that cannot be mapped, no room
// for the first thread). A build with AddressSanitizer reserves terabytes
// at load, so there no such limit exists and the search is not made.
#pragma once

#include <string>
#include <vector>

#include "testsupport/process_runner.h"

namespace testsupport {

struct LimitedRun {
  long limitKb = -1;  // -1: no limit loads the program (or a sanitized build)
  ProcessResult result;
};

// options.inChild is replaced: the limit is set there.
LimitedRun RunAtSmallestAddressLimit(ProcessOptions options);

// An argument vector that runs argv under the address-space limit, through
// the shell's ulimit -v (for harnesses without an in-child step).
std::vector<std::string> UnderAddressLimit(long limitKb, const std::vector<std::string>& argv);

// True when the programs are built with AddressSanitizer.
bool SanitizedBuild();

}  // namespace testsupport
