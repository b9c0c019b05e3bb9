// Fuzz target of trussreport's road from the data file to the report: the
// input is a data file, read by ReadDataFile and checked by
// ValidateDataFile; a file that passes and that FindUnsolvableCause accepts
// (or any file with the INP option) is solved and written by WriteReport
// into "Relazione.txt" in a temporary folder of its own (removed at exit). The report must then be complete: written and
// closed without failure, with the line count its option and node count
// give, ending with the "." of the date stamp. The solver runs with the
// zero-divisor check of UBSan on, so data that passes the precondition
// check but meets a zero divisor is a crash here.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "datafile/data_file.h"
#include "batch/report_file.h"
#include "batch/write_report.h"
#include "text/text_input.h"
#include "core/solvability.h"
#include "core/solver.h"
#include "testsupport/fixed_clock.h"
#include "testsupport/memory_source.h"

using namespace text;
using namespace core;
using namespace datafile;
using namespace batch;

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// The one BatchInput, sized once like the program's; each input clears
// what the one before it filled.
BatchInput& Input() {
  static BatchInput input;
  return input;
}

// The report goes to "Relazione.txt" in a folder of the run's own, put in
// place there by a rename as the program does it, and is read back by name.
const std::string& ReportPath() {
  static const std::string path = [] {
    static char folder[] = "/tmp/data_file_fuzz.XXXXXX";
    Check(mkdtemp(folder) != nullptr);
    std::atexit([] {
      unlink((std::string(folder) + "/Relazione.txt").c_str());
      rmdir(folder);
    });
    return std::string(folder) + "/Relazione.txt";
  }();
  return path;
}

std::string ReadBackReport() {
  const int fd = open(ReportPath().c_str(), O_RDONLY | O_CLOEXEC);
  Check(fd >= 0);
  std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
  Check(pread(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()));
  close(fd);
  return text;
}

// Lines of a complete report: N nodes, and one more for the NO verdict.
std::size_t ExpectedLines(ReportOption option, int32_t n, bool noVerdict) {
  const auto nodes = static_cast<std::size_t>(n);
  switch (option) {
    case ReportOption::kInp: return 4 * nodes + 35;
    case ReportOption::kRes: return 4 * nodes + 34 + (noVerdict ? 1 : 0);
    case ReportOption::kAll: return 8 * nodes + 49 + (noVerdict ? 1 : 0);
  }
  return 0;
}

void CheckReport(const std::string& report, ReportOption option, int32_t nodeCount) {
  Check(!report.empty() && report.back() == '.');
  std::size_t lines = 1;
  for (std::size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at + 2)) {
    ++lines;
  }
  // A whole line (the title cannot hold a line end).
  const bool noVerdict = report.find("\r\n >>> NO - NON E' VERIFICATO L'EQUILIBRIO NODALE.\r\n") !=
                         std::string::npos;
  Check(lines == ExpectedLines(option, nodeCount, noVerdict));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  BatchInput& input = Input();
  input.Clear();
  MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size), 1 + size % 4093);
  TextInput text(source, EndOfTextRule::kDataFile);
  const ReadOutcome outcome = ReadDataFile(text, input);
  if (outcome == ReadOutcome::kNodeLimitExceeded) Check(input.model.nodeCount == 0);
  if (outcome != ReadOutcome::kComplete || !ValidateDataFile(input)) return 0;

  const DecodedOption decoded = DecodeReportOption(input.OptionText());
  const int32_t nodeCount = input.model.nodeCount;
  if (decoded.option != ReportOption::kInp &&
      FindUnsolvableCause(input.model).kind != UnsolvableKind::kNone) {
    return 0;
  }
  static core::TrussSolution<long double> solution(kMaxReportNodes);
  if (decoded.option != ReportOption::kInp) core::SolveTruss(input.model, solution);
  ReportFile report;
  testsupport::FixedClock clock;
  WriteReport(report, ReportPath().c_str(), {}, input, &solution, decoded.option, clock);  // no data file
  Check(!report.failed());
  Check(report.Close());
  CheckReport(ReadBackReport(), decoded.option, nodeCount);
  return 0;
}
