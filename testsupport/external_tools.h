// The external checkers the tests run, found on PATH: a tool's path, a
// tool a test requires (missing is a failure, not a skip: scripts/setup.sh
// installs each), and xmllint's verdict on XML files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/process_runner.h"

namespace testsupport {

// The full path of an installed tool, or "" when PATH has none.
inline std::string FindTool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The tool's path; a test that needs a missing tool fails, it does not skip:
// scripts/setup.sh installs both.
inline std::string RequireTool(const std::string& tool, const std::string& package) {
  const std::string path = FindTool(tool);
  EXPECT_FALSE(path.empty()) << tool << " is missing: install the Debian package " << package
                             << " (scripts/setup.sh does)";
  return path;
}

// xmllint's verdict on the files: empty when all are well-formed XML.
inline std::string XmlProblems(const std::vector<std::filesystem::path>& files) {
  const std::string xmllint = RequireTool("xmllint", "libxml2-utils");
  if (xmllint.empty()) return "xmllint missing";
  ProcessOptions options;
  options.argv = {xmllint, "--noout", "--nonet"};
  for (const auto& file : files) options.argv.push_back(file.string());
  const ProcessResult result = RunProcess(options);
  if (result.exited && result.exitStatus == 0 && result.err.empty()) return {};
  return Describe(result);
}

}  // namespace testsupport
