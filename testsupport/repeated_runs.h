// Runs a program's run function several times in one process, as a test of
// everything a run must leave behind for the next: a forked child (so that
// the console's once-per-process start and its end hook never touch the
// test process) starts the console once, then runs the program again and
// again on the same standard input, each run writing to standard output
// and standard error files of its own. The test process compares them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testsupport/child_process.h"

namespace testsupport {

struct RepeatedRun {
  std::string out;  // what the run wrote to standard output
  std::string err;
  int exitStatus = -1;  // what the run function returned
};

struct RepeatedRuns {
  ChildEnd end;  // a child that ended well exited with status 0
  std::vector<RepeatedRun> runs;
};

// In a child working in `folder`: descriptor 0 is a memory file holding
// `input`, read from its start by every run; `start` is called once with
// descriptors 0, 1 and 2 set for the first run, then `run(i)` for i = 0 ..
// count-1, each returning the run's exit status. Both must return (the
// test's end hook throws, and `run` catches). Past the timeout the child is
// killed.
RepeatedRuns RunRepeatedlyInChild(const std::string& folder, const std::string& input, int count,
                                  const std::function<void()>& start,
                                  const std::function<int(int run)>& run, int timeoutMs = 20000);

}  // namespace testsupport
