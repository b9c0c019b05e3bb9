// The exit status of every way a run of either program ends, in one table:
// 0 when trussreport wrote its report or trussprompt showed its results, 1
// when the data were refused and nothing was computed, 217 for the run-time
// error stop. trussreport runs next to an earlier "Relazione.txt", which
// must be replaced exactly when the status is 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/trussprompt_transcript.h"
#include "testsupport/diagnostic_lines.h"
#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kEarlier = "earlier report";
const std::string kRows = "3\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n1 3\n";
const std::string kSameAbscissa = "3\n1 0 0 0 0\n2 1 1 0 -10\n3 0 2 0 0\n1 3\n";

struct EndingCase {
  const char* program;
  const char* what;
  std::string dataFile;  // trussreport: dati.dat, when not empty
  std::string typed;
  int exitStatus;
  bool reportIsAFolder = false;  // trussreport: "Relazione.txt" cannot be created
};

const EndingCase kEndings[] = {
    {"trussreport", "report written", "T\n" + kRows + "ALL\n", "dati.dat\n\n", 0},
    {"trussreport", "report written, option not accepted", "T\n" + kRows + "Inp\n", "dati.dat\n\n", 0},
    {"trussreport", "input-only report of data the solver cannot take", "T\n" + kSameAbscissa + "INP\n",
     "dati.dat\n\n", 0},
    {"trussreport", "node count above 9999", "T\n10000\n1 0 0 0 0\n", "dati.dat\n\n", 1},
    {"trussreport", "validation fails", "T\n3\n0 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n1 3\nALL\n",
     "dati.dat\n\n", 1},
    {"trussreport", "data the solver cannot take", "T\n" + kSameAbscissa + "RES\n", "dati.dat\n\n", 1},
    {"trussreport", "malformed number in the data file", "T\n3\n1 0,0 0 0 0\n", "dati.dat\n\n", 217},
    {"trussreport", "report cannot be created", "T\n" + kRows + "ALL\n", "dati.dat\n\n", 217, true},
    {"trussreport", "end of input at the prompt", "", "nessuno.dat\n", 217},
    {"trussprompt", "results shown", "", trussprompt_transcript::kThreeNodeAnswers, 0},
    {"trussprompt", "data the solver cannot take", "", "3\n0\n0\n0\n0\n1\n0\n0\n0\n2\n0\n0\n-1\n1\n3\n\n\n", 1},
    {"trussprompt", "malformed number", "", "3\n0,5\n", 217},
    {"trussprompt", "end of input", "", "3\n0\n", 217},
};

TEST(ExitStatus, EveryEndingOfBothPrograms) {
  for (const EndingCase& c : kEndings) {
    SCOPED_TRACE(std::string(c.program) + ": " + c.what);
    testsupport::ScratchFolder folder("exit_status");
    if (c.reportIsAFolder) {
      fs::create_directory(folder / "Relazione.txt");
    } else {
      folder.Put("Relazione.txt", kEarlier);
    }
    if (!c.dataFile.empty()) folder.Put("dati.dat", c.dataFile);
    testsupport::ProcessOptions options;
    options.argv = {testsupport::ProgramPath(c.program)};
    options.workingDirectory = folder.string();
    options.input = c.typed;
    const testsupport::ProcessResult r = testsupport::RunProcess(options);
    ASSERT_TRUE(r.exited) << testsupport::Describe(r);
    EXPECT_EQ(r.exitStatus, c.exitStatus) << testsupport::Describe(r);
    EXPECT_EQ(testsupport::WithoutDiagnostics(r.err).empty(), c.exitStatus != 217) << r.err;
    if (!c.reportIsAFolder) {
      const bool reportWritten = std::string(c.program) == "trussreport" && c.exitStatus == 0;
      EXPECT_EQ(folder.Get("Relazione.txt") != kEarlier, reportWritten)
          << "the earlier report is replaced exactly when the status says a report was written";
    }
  }
}

}  // namespace
