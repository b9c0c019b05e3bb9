// trussdraw: writes an SVG picture of the truss of a trussreport data file,
// with its bar forces, loads and reactions. Memory that cannot be had ends
// the run at once with the run-time error stop, through operator new's
// handler: no exception is thrown, since under so tight a limit the
// exception itself could not be made.
#include <cstdlib>
#include <new>

#include "draw/draw_driver.h"
#include "outfile/output_signals.h"

using namespace outfile;
using posix::RemoveTemporaryFileNow;
using namespace draw;

namespace {

void StopOutOfMemory() {
  RemoveTemporaryFileNow();
  std::exit(DrawRunTimeError(posix::Failure::kOutOfMemory));
}

}  // namespace

int main(int argc, char** argv) {
  InstallOutputSignalHandling();
  std::set_new_handler(StopOutOfMemory);
  return RunTrussDraw(argc, argv);
}
