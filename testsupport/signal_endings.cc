/*
 * Starts the program under a pseudo-terminal for each waiting point and each of three signals,
 * brings it to the point, signals it, then checks it died by that signal with the terminal's input
 * mode unchanged before the test's own check.
 */
#include "testsupport/signal_endings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace testsupport {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void EndBySignal(const SignalEndings& endings, const WaitingPoint& point, int signalNumber,
                 const std::string& what, const SignalEndingCheck& check) {
  PtyHarness pty(endings.argv, 24, 80, endings.workingDirectory);
  // ASSERT returns from EndBySignal only, so a failed case skips its remaining checks while the
  // loop goes on to the next case.
  ASSERT_TRUE(pty.started()) << what;
  ASSERT_TRUE(pty.ReadUntil(endings.firstPrompt)) << what;
  pty.Send(point.typed);
  ASSERT_TRUE(pty.ReadUntil(point.shownWhenWaiting)) << what;
  if (signalNumber == SIGINT) {
    pty.Send("\x03");  // Ctrl-C, as the user presses it
  } else {
    pty.SendSignal(signalNumber);
  }
  const ChildEnd end = pty.WaitForExit();
  EXPECT_FALSE(end.exited) << what;
  EXPECT_EQ(end.signal, signalNumber) << what;
  termios after{};
  ASSERT_TRUE(pty.CurrentMode(after)) << what;
  EXPECT_TRUE(SameInputMode(after, pty.initialMode())) << what;
  check(point, what, pty);
}

}  // namespace

void ExpectSignalEndings(const SignalEndings& endings, const SignalEndingCheck& check) {
  for (const WaitingPoint& point : endings.points) {
    for (int signalNumber : kEndingSignals) {
      // The hook runs before each point-by-signal run, not once per point.
      if (endings.beforeEachRun) endings.beforeEachRun();
      EndBySignal(endings, point, signalNumber, point.name + ", " + strsignal(signalNumber), check);
    }
  }
}

}  // namespace testsupport
