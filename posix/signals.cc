/*
 * Wraps sigaction and sigprocmask for the programs' signal handling: a query of a signal's
 * disposition at start, a one-shot handler installed only when that query says the signal is not
 * ignored, the ignoring of two write-failure signals, and a mask held for a scope.
 */
#include "posix/signals.h"

namespace posix {

bool IgnoredAtStart(int signalNumber) {
  struct sigaction previous {};
  // A failed query also counts as ignored, so InstallOneShotHandler then leaves the signal alone.
  return sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN;
}

void InstallOneShotHandler(int signalNumber, void (*handler)(int)) {
  if (IgnoredAtStart(signalNumber)) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // SA_NODEFER keeps the signal unblocked inside the handler, so raising it there reaches the
  // restored default action at once.
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigaction(signalNumber, &action, nullptr);
}

void IgnoreWriteFailureSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

SignalsBlocked::SignalsBlocked(std::initializer_list<int> signalNumbers) {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signalNumber : signalNumbers) sigaddset(&blocked, signalNumber);
  // previous_ keeps the mask from before; the destructor sets it back whole.
  sigprocmask(SIG_BLOCK, &blocked, &previous_);
}

SignalsBlocked::~SignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace posix
