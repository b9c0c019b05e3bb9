// trussreport: reads a truss from a data file named at the prompt and writes
// the report "Relazione.txt" in the current directory.
#include "batch/batch_driver.h"
#include "posix/clock.h"
#include "datafile/data_file.h"
#include "console/console.h"

using namespace posix;
using namespace text;
using namespace core;
using namespace datafile;
using namespace batch;

int main() {
  console::Start("trussreport");
  SystemClock clock;
  BatchInput input;  // memory that cannot be had stops the run here, at start
  console::Finish(RunTrussReport(clock, input));
}
