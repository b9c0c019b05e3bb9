// The end hook of a test or fuzz target that runs a program's run function
// again and again in one process: the console's ending (Finish or the
// run-time error stop) throws RunEnded with the exit status instead of
// ending the process, and the caller catches it around the run.
#pragma once

namespace testsupport {

struct RunEnded {
  int exitStatus;
};

[[noreturn]] inline void ThrowRunEnded(int exitStatus) { throw RunEnded{exitStatus}; }

}  // namespace testsupport
