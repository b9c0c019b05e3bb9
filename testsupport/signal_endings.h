// A program at a terminal ended by a signal while it waits for the user, in
// each waiting point a test names (its line editor after a few keys, a key
// wait after a whole input) and by each of SIGINT (Ctrl-C typed at the
// terminal), SIGTERM and SIGHUP (sent as kill sends them). Every program
// must then end by that signal with the terminal's input mode as it found
// it; what it may still write on the way is each program's own check.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testsupport/pty_harness.h"

namespace testsupport {

// A point where the program waits: what is typed after its first prompt,
// and what it shows once it waits there.
struct WaitingPoint {
  std::string name;  // "line editor", "key wait"
  std::string typed;
  std::string shownWhenWaiting;
};

struct SignalEndings {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::string workingDirectory;   // empty: the test's own
  std::string firstPrompt;
  std::vector<WaitingPoint> points;
  std::function<void()> beforeEachRun;  // empty: nothing
};

// What the test checks besides the shared checks: `what` names the case
// ("key wait, Hangup"); the harness holds the output, and its unmatched
// output is what the program wrote after the waiting point.
using SignalEndingCheck =
    std::function<void(const WaitingPoint& point, const std::string& what, const PtyHarness& pty)>;

// Runs every point with every signal: ended by that signal, not through
// exit, and the terminal's input mode restored; then `check`.
void ExpectSignalEndings(const SignalEndings& endings, const SignalEndingCheck& check);

}  // namespace testsupport
