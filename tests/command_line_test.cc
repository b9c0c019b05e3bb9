// The command line of every program: --help prints the usage line and
// what the program does, --version its name and the project's version,
// both with status 0; anything else is status 2 with a usage line on
// standard error and nothing on standard output. The dialogue programs,
// which take no arguments, start no dialogue then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/process_runner.h"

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
  // The dialogue programs take no arguments at all.
  for (const std::string program : {"trussreport", "trussprompt"}) {
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"dati.dat"},
                                                  std::vector<std::string>{"--help", "--version"}}) {
      const testsupport::ProcessResult r = RunProgram(program, wrong);
      EXPECT_TRUE(r.exited && r.exitStatus == 2) << program << " " << wrong[0] << testsupport::Describe(r);
      EXPECT_EQ(r.out, "") << program;
      EXPECT_EQ(r.err, "Uso: " + program + " [--help | --version]\n");
    }
  }
}

}  // namespace
