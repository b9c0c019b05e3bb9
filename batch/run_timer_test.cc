// The console's run-time line, as a child process writes it through the
// console to a pipe, for runs within a day and across midnight.
#include "batch/run_timer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "console/console.h"
#include "testsupport/fixed_clock.h"

using namespace posix;
using namespace batch;

namespace {

using testsupport::FixedClock;

// The console text of ShowRunTime for a run from `start` to `stop`, taken
// from a child process whose standard output is a pipe.
std::string RunTimeLine(TimeOfDayReading start, TimeOfDayReading stop) {
  int ends[2];
  if (pipe(ends) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    if (dup2(ends[1], 1) != 1) _exit(125);
    close(ends[0]);
    close(ends[1]);
    FixedClock clock;
    clock.time = start;
    const long double runStart = StartRunTimer(clock);
    clock.time = stop;
    ShowRunTime(clock, runStart);
    console::WriteOutNow();
    _exit(0);
  }
  close(ends[1]);
  std::string out;
  char block[256];
  for (ssize_t got; (got = read(ends[0], block, sizeof block)) > 0;) {
    out.append(block, static_cast<std::size_t>(got));
  }
  close(ends[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "child failed: " + out;
  }
  return out;
}

TEST(RunTimerTest, RunTimeLineShowsTheTrueDuration) {
  struct Case {
    const char* what;
    TimeOfDayReading start, stop;
    const char* line;
  };
  const Case cases[] = {
      {"within the day", {9, 7, 3, 42}, {9, 7, 5, 67},
       " >>> Tempo di esecuzione  : 2.25 secondi.\n"},
      {"no time at all", {12, 0, 0, 0}, {12, 0, 0, 0},
       " >>> Tempo di esecuzione  : 0.00 secondi.\n"},
      {"past midnight", {23, 59, 59, 50}, {0, 0, 1, 25},
       " >>> Tempo di esecuzione  : 1.75 secondi.\n"},
      {"past midnight, a quarter second short of a day", {0, 0, 1, 50}, {0, 0, 1, 25},
       " >>> Tempo di esecuzione  : 86399.75 secondi.\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunTimeLine(c.start, c.stop), c.line) << c.what;
}

}  // namespace
