// The install rules: `cmake --install` into a scratch prefix puts the four
// programs in bin, a compressed man page for each in share/man/man1, and the
// README and the example data files in share/doc/truss; the installed
// programs then run on an installed example.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/trussprompt_transcript.h"
#include "tests/installed_run.h"
#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using installed_run::RunToSuccess;

// RunToSuccess only records a failure on a nonzero status and still returns the result, so each
// check below runs even after an earlier step failed.
TEST(Install, InstalledProgramsRunOnAnInstalledExample) {
  const testsupport::ScratchFolder prefix("install-prefix");
  RunToSuccess({TRUSS_CMAKE_COMMAND, "--install", TRUSS_BINARY_DIR, "--prefix", prefix.string()});

  const fs::path bin = prefix / "bin";
  const fs::path doc = prefix / "share/doc/truss";
  // Each program must have both its binary and its gzip-compressed page in man1.
  for (const char* program : {"trussreport", "trussprompt", "trussdraw", "trussexport", "trussverify"}) {
    EXPECT_TRUE(fs::is_regular_file(bin / program)) << program;
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man1" / (std::string(program) + ".1.gz")))
        << program;
  }
  // These paths are relative to share/doc/truss under the prefix.
  for (const char* file : {"README.md", "copyright", "examples/esempio.dat", "examples/warren.dat",
                           "examples/pratt.dat", "examples/howe.dat", "examples/capriata.dat",
                           "examples/capriata.ver", "docs/esempio.png"}) {
    EXPECT_TRUE(fs::is_regular_file(doc / file)) << file;
  }
  // The installed pages point at the examples where this install put them.
  for (const char* page : {"trussreport.1.gz", "trussdraw.1.gz", "trussexport.1.gz", "trussverify.1.gz"}) {
    const std::string text = RunToSuccess({"/bin/gzip", "-dc", (prefix / "share/man/man1" / page).string()}).out;
    EXPECT_NE(text.find((doc / "examples").string()), std::string::npos) << page;
  }

  const testsupport::ScratchFolder work("install-work");
  // This copies prova.dat into work and runs trussreport there, so it must come before the
  // trussdraw and trussexport runs below, which read that copy.
  installed_run::ExpectReportOfProva(bin / "trussreport", doc, work);

  // trussdraw writes prova.svg into work, which is checked below for an svg element.
  RunToSuccess({(bin / "trussdraw").string(), "prova.dat"}, work.string());
  // The CSV row for bar 1-2 carries the same -7.070 force that the report and trussprompt show.
  EXPECT_NE(RunToSuccess({(bin / "trussexport").string(), "--csv", "prova.dat"}, work.string())
                .out.find("1,1,2,1.4142135623730950488,-7.071067811865475244,-7.070,compression,true\n"),
            std::string::npos);
  EXPECT_NE(work.Get("prova.svg").find("<svg "), std::string::npos);
  EXPECT_NE(RunToSuccess({(bin / "trussverify").string(), (doc / "examples/capriata.ver").string()})
                .out.find(" >>> OK - TUTTE LE ASTE VERIFICATE.\n"),
            std::string::npos);
  EXPECT_EQ(RunToSuccess({(bin / "trussdraw").string(), "--version"}).out,
            "trussdraw " TRUSS_VERSION "\n");

  // trussprompt is given no working directory; it reads only the typed answers, and its table must
  // show bar 1-2 at -7.070.
  testsupport::ProcessOptions prompt;
  prompt.argv = {(bin / "trussprompt").string()};
  prompt.input = trussprompt_transcript::kThreeNodeAnswers;
  const testsupport::ProcessResult shown = testsupport::RunProcess(prompt);
  EXPECT_TRUE(shown.exited && shown.exitStatus == 0) << testsupport::Describe(shown);
  EXPECT_NE(shown.out.find("      1 - 2                   -7.070\n"), std::string::npos) << shown.out;
}

}  // namespace
