// A folder of one test's own, for the files a program under test reads and
// writes: made empty when the test starts, named after the test, removed
// (its permission bits given back first) when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class ScratchFolder {
 public:
  // prefix: what the folder's name starts with, before the process and test.
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::string string() const { return path_.string(); }

  void Put(const std::string& name, const std::string& bytes) const;
  std::string Get(const std::string& name) const;
  // True also for a dangling link.
  bool Exists(const std::string& name) const;
  // Every name in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
