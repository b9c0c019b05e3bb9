// trussdraw: writes an SVG picture of the truss of a trussreport data file,
// with its bar forces, loads and reactions. Memory that cannot be had ends
// the run with the run-time error stop; the unwinding removes a temporary
// file on its way.
#include <new>

#include "draw/draw_driver.h"
#include "draw/draw_signals.h"

int main(int argc, char** argv) {
  InstallDrawSignalHandling();
  try {
    return RunTrussDraw(argc, argv);
  } catch (const std::bad_alloc&) {
    return DrawRunTimeError("Out of memory");
  }
}
