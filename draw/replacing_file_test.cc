// Tests of the output file that appears only when complete: a commit
// creates or replaces the target with exactly the bytes written (also
// across many buffer fills) and ordinary permissions; an object dropped
// before its commit, a missing folder and a target that is a folder leave
// the target as it was and no temporary file behind.
#include "draw/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "draw/draw_test_util.h"

namespace {

using drawtest::ReadFile;
using drawtest::TestFolder;
using drawtest::WriteFile;

TEST(ReplacingFile, CommitCreatesTheFileWithEveryByte) {
  TestFolder folder;
  const std::string target = (folder / "disegno.svg").string();
  std::string expected;
  for (int i = 0; i < 30000; ++i) expected += "riga " + std::to_string(i) + "\n";
  ASSERT_GT(expected.size(), 3 * ReplacingFile::kBufferSize);
  {
    ReplacingFile file;
    ASSERT_TRUE(file.Begin(target));
    for (std::size_t at = 0; at < expected.size(); at += 1000)
      file.Write(std::string_view(expected).substr(at, 1000));
    ASSERT_TRUE(file.Commit()) << file.error();
  }
  EXPECT_EQ(ReadFile(target), expected);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"disegno.svg"});
  struct stat status;
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST(ReplacingFile, CommitReplacesAnExistingFileWhole) {
  TestFolder folder;
  const std::string target = (folder / "disegno.svg").string();
  WriteFile(target, std::string(100000, 'x'));
  ReplacingFile file;
  ASSERT_TRUE(file.Begin(target));
  file.Write("corto");
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadFile(target), "corto");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"disegno.svg"});
}

TEST(ReplacingFile, NoCommitLeavesTheTargetUntouched) {
  TestFolder folder;
  const std::string target = (folder / "disegno.svg").string();
  WriteFile(target, "vecchio");
  {
    ReplacingFile file;
    ASSERT_TRUE(file.Begin(target));
    file.Write(std::string(3 * ReplacingFile::kBufferSize, 'n'));  // some of it reached the disk
  }
  {
    ReplacingFile file;
    ASSERT_TRUE(file.Begin(target));
    file.Write("nuovo");
    file.Abandon();
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(ReadFile(target), "vecchio");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"disegno.svg"});
}

TEST(ReplacingFile, FailuresKeepTheirErrorAndLeaveNothingBehind) {
  TestFolder folder;
  {
    ReplacingFile file;
    EXPECT_FALSE(file.Begin((folder / "manca/disegno.svg").string()));
    EXPECT_EQ(file.error(), ENOENT);
  }
  drawtest::fs::create_directory(folder / "cartella");
  WriteFile(folder / "cartella" / "dentro.txt", "resta");
  {
    ReplacingFile file;
    ASSERT_TRUE(file.Begin((folder / "cartella").string()));
    file.Write("<svg/>");
    EXPECT_FALSE(file.Commit());
    EXPECT_NE(file.error(), 0);
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"cartella"});
  EXPECT_EQ(ReadFile(folder / "cartella" / "dentro.txt"), "resta");
}

}  // namespace
