// The two signal patterns that the programs share: a handler that acts
// once and then lets the signal's own default action end the process
// (SA_RESETHAND, so re-raising it from the handler tells the shell which
// signal ended the run), and a block of signals held back for a scope.
// A signal ignored when the program started stays ignored, as a shell
// that runs it in the background expects.
#pragma once

#include <csignal>
#include <initializer_list>

namespace posix {

// True when the signal was ignored at start (or cannot be asked about).
bool IgnoredAtStart(int signalNumber);

// Installs `handler` for the signal's first delivery unless it was ignored
// at start; the disposition goes back to the default as the handler runs.
void InstallOneShotHandler(int signalNumber, void (*handler)(int));

// Ignores SIGPIPE and SIGXFSZ, so a write to a closed pipe or beyond the
// file-size limit fails with its errno (EPIPE, EFBIG) and the program names
// the failure itself, instead of being ended by the signal.
void IgnoreWriteFailureSignals();

// Blocks the given signals for its lifetime and restores the mask after.
class SignalsBlocked {
 public:
  explicit SignalsBlocked(std::initializer_list<int> signalNumbers);
  ~SignalsBlocked();
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

  // The mask from before, for a wait that lets the signals in (ppoll).
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_;
};

}  // namespace posix
