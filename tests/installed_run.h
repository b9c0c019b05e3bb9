// Runs an installed or unpacked trussreport on one of the installed example
// data files, the way a user would: the example copied into a folder of the
// user's own, its name typed at the prompt, Enter at the closing prompt.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace installed_run {

namespace fs = std::filesystem;

// The three-node example's bar forces as Relazione.txt writes them.
inline const std::string kProvaBarRow = "    1 -    2    |             -7.070 |\r\n";

// Copies docDir/examples/prova.dat into `work`, runs `program` there and
// checks that it ended normally and wrote the example's report.
inline void ExpectReportOfProva(const fs::path& program, const fs::path& docDir,
                                const testsupport::ScratchFolder& work) {
  fs::copy_file(docDir / "examples" / "prova.dat", work / "prova.dat",
                fs::copy_options::overwrite_existing);
  testsupport::ProcessOptions options;
  options.argv = {program.string()};
  options.workingDirectory = work.string();
  options.input = "prova.dat\n\n";
  const testsupport::ProcessResult result = testsupport::RunProcess(options);
  ASSERT_TRUE(result.exited && result.exitStatus == 0) << testsupport::Describe(result);
  const std::string report = work.Get("Relazione.txt");
  EXPECT_NE(report.find(" Progetto : Prova\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find(kProvaBarRow), std::string::npos) << report;
}

// Runs a command line to its end and expects exit status 0.
inline testsupport::ProcessResult RunToSuccess(const std::vector<std::string>& argv,
                                               const std::string& workingDirectory = {}) {
  testsupport::ProcessOptions options;
  options.argv = argv;
  options.workingDirectory = workingDirectory;
  options.timeoutMs = 120000;
  testsupport::ProcessResult result = testsupport::RunProcess(options);
  EXPECT_TRUE(result.exited && result.exitStatus == 0) << argv[0] << "\n"
                                                       << testsupport::Describe(result);
  return result;
}

}  // namespace installed_run
