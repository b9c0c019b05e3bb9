// The man pages: mandoc's lint and groff with all warnings find nothing to
// say about any of them, and each has the sections a user looks for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/process_runner.h"

namespace {

// The pages as the build configured them (the examples' folder filled in).
std::string Page(const std::string& name) { return std::string(TRUSS_BINARY_DIR) + "/man/" + name; }

testsupport::ProcessResult RunTool(const std::vector<std::string>& argv) {
  testsupport::ProcessOptions options;
  options.argv = argv;
  return testsupport::RunProcess(options);
}

TEST(ManPages, LintCleanWithTheSectionsUsersLookFor) {
  ASSERT_STRNE(TRUSS_MANDOC, "") << "mandoc is missing: scripts/setup.sh test installs it";
  ASSERT_STRNE(TRUSS_GROFF, "") << "groff is missing: scripts/setup.sh test installs it";
  for (const char* name : {"trussreport.1", "trussprompt.1", "trussdraw.1", "trussexport.1", "trussverify.1"}) {
    const testsupport::ProcessResult lint = RunTool({TRUSS_MANDOC, "-T", "lint", Page(name)});
    EXPECT_TRUE(lint.exited && lint.exitStatus == 0) << name << testsupport::Describe(lint);
    EXPECT_EQ(lint.out + lint.err, "") << name;

    const testsupport::ProcessResult groff =
        RunTool({TRUSS_GROFF, "-ww", "-man", "-Tutf8", "-z", Page(name)});
    EXPECT_TRUE(groff.exited && groff.exitStatus == 0) << name << testsupport::Describe(groff);
    EXPECT_EQ(groff.err, "") << name;

    std::ifstream file(Page(name));
    std::stringstream text;
    text << file.rdbuf();
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH EXIT STATUS",
                                ".SH EXAMPLES", ".SH SEE ALSO"}) {
      EXPECT_NE(text.str().find(section), std::string::npos) << name << ": " << section;
    }
    EXPECT_EQ(text.str().find('@'), std::string::npos) << name << ": a placeholder left unfilled";
  }
  // The examples' folder is the one this build installs into.
  for (const char* name : {"trussreport.1", "trussdraw.1", "trussexport.1", "trussverify.1"}) {
    std::ifstream file(Page(name));
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(TRUSS_EXAMPLES_DIR), std::string::npos) << name;
  }
}

}  // namespace
