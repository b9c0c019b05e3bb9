/*
 * Gives each test an empty folder under gtest's temporary directory, named from a prefix, the
 * process id and the test, and removes it at destruction; Put, Get, Exists and Names resolve names
 * relative to it.
 */
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  path_ = fs::path(::testing::TempDir()) /
          (prefix + "_" + std::to_string(::getpid()) + "_" + (test ? test->name() : "none"));
  // Anything left under the same name by an earlier run is removed first, so the folder starts
  // empty.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Owner bits come back first so remove_all can enter a folder a test made read-only; errors are
  // swallowed, as a destructor must not throw.
  fs::permissions(path_, fs::perms::owner_all, ignored);
  fs::remove_all(path_, ignored);
}

void ScratchFolder::Put(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string ScratchFolder::Get(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ScratchFolder::Exists(const std::string& name) const {
  return fs::exists(fs::symlink_status(path_ / name));
}

std::vector<std::string> ScratchFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testsupport
