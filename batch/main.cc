// trussreport: reads a truss from a data file named at the prompt and writes
// the report "Relazione.txt" in the current directory.
#include "batch/batch_driver.h"
#include "batch/clock.h"
#include "console/console.h"

int main() {
  console::Start("trussreport");
  SystemClock clock;
  console::Finish(RunTrussReport(clock));
}
