// The command line of every program: --help prints the usage line and
// what the program does, --version its name and the project's version,
// both with status 0; anything else is status 2 with a usage line on
// standard error and nothing on standard output. The dialogue programs,
// which take no arguments, start no dialogue then. A help or version that
// cannot be written says so; a result piped to a reader that went away
// ends quietly, as a filter does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fcntl.h>
#include <string>
#include <vector>

#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/girder_text.h"

namespace {

testsupport::ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  testsupport::ProcessOptions options;
  options.argv = {testsupport::ProgramPath(program)};
  options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
  return testsupport::RunProcess(options);
}

TEST(CommandLine, HelpVersionAndUsageOfEveryProgram) {
  for (const std::string program : {"trussreport", "trussprompt", "trussdraw", "trussexport", "trussverify"}) {
    for (const std::string help : {"--help", "-h"}) {
      const testsupport::ProcessResult r = RunProgram(program, {help});
      EXPECT_TRUE(r.exited && r.exitStatus == 0) << program << " " << help << testsupport::Describe(r);
      EXPECT_EQ(r.out.rfind("Uso: " + program, 0), 0u) << program << ": " << r.out;
      EXPECT_GT(r.out.size(), 200u) << program << " says what it does";
      EXPECT_EQ(r.err, "") << program;
    }
    const testsupport::ProcessResult version = RunProgram(program, {"--version"});
    EXPECT_TRUE(version.exited && version.exitStatus == 0) << program;
    EXPECT_EQ(version.out, program + " " TRUSS_VERSION "\n");

    const testsupport::ProcessResult r = RunProgram(program, {"--colore"});
    EXPECT_TRUE(r.exited && r.exitStatus == 2) << program << testsupport::Describe(r);
    EXPECT_EQ(r.out, "") << program;
    EXPECT_EQ(r.err.rfind("Uso: " + program, 0), 0u) << program << ": " << r.err;
  }
  // The dialogue programs take no file to read: trussreport no argument at
  // all, trussprompt only the file to save the girder in.
  for (const std::string program : {"trussreport", "trussprompt"}) {
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"dati.dat"},
                                                  std::vector<std::string>{"--help", "--version"}}) {
      const testsupport::ProcessResult r = RunProgram(program, wrong);
      EXPECT_TRUE(r.exited && r.exitStatus == 2) << program << " " << wrong[0] << testsupport::Describe(r);
      EXPECT_EQ(r.out, "") << program;
      EXPECT_EQ(r.err, "Uso: " + program +
                           (program == "trussprompt" ? " [--salva FILE | --help | --version]\n" : " [--help | --version]\n"));
    }
  }
}

// --help and --version to a full disk: status 2 and the reason on
// standard error (they ended with 2 and said nothing).
TEST(CommandLine, AnAnswerThatCannotBeWrittenSaysWhy) {
  for (const std::string program : {"trussreport", "trussprompt", "trussdraw", "trussexport", "trussverify"}) {
    for (const std::string word : {"--help", "--version"}) {
      testsupport::ProcessOptions options;
      options.argv = {testsupport::ProgramPath(program), word};
      options.inChild = [] {
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full < 0 || dup2(full, 1) != 1) _exit(125);
      };
      const testsupport::ProcessResult r = testsupport::RunProcess(options);
      EXPECT_TRUE(r.exited && r.exitStatus == 2) << program << " " << word << testsupport::Describe(r);
      EXPECT_EQ(r.err, program + ": impossibile scrivere sullo standard output (disco pieno)\n") << word;
    }
  }
}

// A result written to a pipe whose reader has gone (`trussexport ... |
// head -c 10`): no message, a failure status (it said "errore di sistema
// 32").
TEST(CommandLine, AReaderThatWentAwayEndsTheRunQuietly) {
  testsupport::ScratchFolder folder("reader_gone");
  folder.Put("trave.dat", testsupport::DataFile({.nodes = 999}));
  const std::vector<std::vector<std::string>> runs = {{"trussexport", "trave.dat"},
                                                      {"trussexport", "--csv=envelope", "trave.dat"},
                                                      {"trussdraw", "trave.dat", "-"}};
  for (const std::vector<std::string>& run : runs) {
    testsupport::ProcessOptions options;
    options.argv = {testsupport::ProgramPath(run[0])};
    options.argv.insert(options.argv.end(), run.begin() + 1, run.end());
    options.workingDirectory = folder.string();
    options.outputMode = testsupport::OutputMode::kBrokenPipe;
    const testsupport::ProcessResult r = testsupport::RunProcess(options);
    EXPECT_TRUE(r.exited && r.exitStatus == 2) << run[1] << testsupport::Describe(r);
    EXPECT_EQ(r.err, "") << run[0] << " " << run[1];
  }
}

}  // namespace
