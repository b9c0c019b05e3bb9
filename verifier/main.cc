// trussverify: verifies every bar of a girder under NTC 2018 or
// EN 1993-1-1 from a verification file, and writes the report or the
// JSON. Memory that cannot be had ends the run at once with the run-time
// error stop, through operator new's handler, and removes the output's
// temporary file first.
#include <cstdlib>
#include <new>

#include "outfile/output_signals.h"
#include "verifier/verify_driver.h"
#include "verifier/verify_messages.h"

namespace {

void StopOutOfMemory() {
  posix::RemoveTemporaryFileNow();
  std::exit(verifier::VerifyRunTimeError(posix::Failure::kOutOfMemory));
}

}  // namespace

int main(int argc, char** argv) {
  outfile::InstallOutputSignalHandling();
  std::set_new_handler(StopOutOfMemory);
  return verifier::RunTrussVerify(argc, argv);
}
