// trussexport: writes the results of a trussreport data file as JSON or
// CSV, for scripts and spreadsheets. Memory that cannot be had ends the
// run at once with the run-time error stop, through operator new's
// handler, and removes the output's temporary file first.
#include <cstdlib>
#include <new>

#include "exporter/export_driver.h"
#include "outfile/output_signals.h"

namespace {

void StopOutOfMemory() {
  posix::RemoveTemporaryFileNow();
  std::exit(exporter::ExportRunTimeError(posix::Failure::kOutOfMemory));
}

}  // namespace

int main(int argc, char** argv) {
  outfile::InstallOutputSignalHandling();
  std::set_new_handler(StopOutOfMemory);
  return exporter::RunTrussExport(argc, argv);
}
