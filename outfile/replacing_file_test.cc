// Tests of the output file that appears only when complete: a commit
// creates or replaces the target with exactly the bytes written (also
// across many buffer fills) and ordinary permissions; an object dropped
// before its commit, a missing folder and a target that is a folder leave
// the target as it was and no temporary file behind.
#include "outfile/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/scratch_folder.h"

using namespace outfile;

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, named after it.
struct TestFolder : testsupport::ScratchFolder {
  TestFolder() : ScratchFolder("replacing_file") {}
};

constexpr posix::FileIdentity kNothingProtected{};

posix::FileIdentity IdentityOf(const std::string& path) {
  struct stat status;
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return {status.st_dev, status.st_ino, status.st_mode & S_IFMT};
}

TEST(ReplacingFile, CommitCreatesTheFileWithEveryByte) {
  TestFolder folder;
  const std::string target = (folder / "disegno.svg").string();
  std::string expected;
  for (int i = 0; i < 30000; ++i) expected += "riga " + std::to_string(i) + "\n";
  ASSERT_GT(expected.size(), 3 * ReplacingFile::kBufferSize);
  {
    ReplacingFile file;
    ASSERT_TRUE(file.Begin(target, kNothingProtected));
    for (std::size_t at = 0; at < expected.size(); at += 1000)
      file.Write(std::string_view(expected).substr(at, 1000));
    ASSERT_TRUE(file.Commit()) << file.error();
  }
  EXPECT_EQ(folder.Get("disegno.svg"), expected);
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
  folder.Put("disegno.svg", std::string(100000, 'x'));
  ReplacingFile file;
  ASSERT_TRUE(file.Begin(target, kNothingProtected));
  file.Write("corto");
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(folder.Get("disegno.svg"), "corto");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"disegno.svg"});
}

TEST(ReplacingFile, NoCommitLeavesTheTargetUntouched) {
  TestFolder folder;
  const std::string target = (folder / "disegno.svg").string();
  folder.Put("disegno.svg", "vecchio");
  {
    ReplacingFile file;
    ASSERT_TRUE(file.Begin(target, kNothingProtected));
    file.Write(std::string(3 * ReplacingFile::kBufferSize, 'n'));  // some of it reached the disk
  }
  {
    ReplacingFile file;
    ASSERT_TRUE(file.Begin(target, kNothingProtected));
    file.Write("nuovo");
    file.Abandon();
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(folder.Get("disegno.svg"), "vecchio");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"disegno.svg"});
}

TEST(ReplacingFile, FailuresKeepTheirErrorAndLeaveNothingBehind) {
  TestFolder folder;
  fs::create_directory(folder / "cartella");
  folder.Put("cartella/dentro.txt", "resta");
  fs::create_symlink("cartella", folder / "verso_cartella");
  fs::create_symlink("cerchio", folder / "cerchio");
  struct Case {
    std::string target;
    ReplacingFile::Step step;
    int error;
  };
  const Case cases[] = {
      {(folder / "manca/disegno.svg").string(), ReplacingFile::Step::kFolder, ENOENT},
      {(folder / "cartella").string(), ReplacingFile::Step::kFolder, EISDIR},
      {(folder / "cartella/").string(), ReplacingFile::Step::kFolder, EISDIR},
      {(folder / "nuovo.svg/").string(), ReplacingFile::Step::kFolder, EISDIR},
      {(folder / "verso_cartella").string(), ReplacingFile::Step::kFolder, EISDIR},
      {(folder / ".").string(), ReplacingFile::Step::kFolder, EISDIR},
      {(folder / "cartella/..").string(), ReplacingFile::Step::kFolder, EISDIR},
      {(folder / "cerchio").string(), ReplacingFile::Step::kFolder, ELOOP},
  };
  for (const Case& c : cases) {
    ReplacingFile file;
    EXPECT_FALSE(file.Begin(c.target, kNothingProtected)) << c.target;
    EXPECT_EQ(file.error(), c.error) << c.target;
    EXPECT_EQ(file.step(), c.step) << c.target;
    EXPECT_FALSE(file.isProtectedFile()) << c.target;
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"cartella", "cerchio", "verso_cartella"}));
  EXPECT_EQ(folder.Get("cartella/dentro.txt"), "resta");
}

// Another process puts the data file in the picture's place while the
// picture is written: a hard link made after Begin, or a symbolic link
// swapped to the data before Begin (which then follows it). Either way the
// data stay as they were and no temporary file is left.
TEST(ReplacingFile, TheProtectedFileIsNeverReplaced) {
  const std::string data = "4 nodi, i dati dell'utente\n";
  struct Case {
    const char* what;
    bool linkAfterBegin;
  };
  for (const Case c : {Case{"a hard link made after Begin", true},
                       Case{"a symbolic link to the data when Begin follows it", false}}) {
    TestFolder folder;
    const std::string dataPath = (folder / "dati.dat").string();
    const std::string target = (folder / "disegno.svg").string();
    folder.Put("dati.dat", data);
    if (!c.linkAfterBegin) fs::create_symlink("dati.dat", target);
    ReplacingFile file;
    ASSERT_TRUE(file.Begin(target, IdentityOf(dataPath))) << c.what;
    if (c.linkAfterBegin) fs::create_hard_link(dataPath, target);
    file.Write("<svg/>");
    EXPECT_FALSE(file.Commit()) << c.what;
    EXPECT_TRUE(file.isProtectedFile()) << c.what;
    EXPECT_EQ(folder.Get("dati.dat"), data) << c.what;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dati.dat", "disegno.svg"})) << c.what;
  }
}

}  // namespace
