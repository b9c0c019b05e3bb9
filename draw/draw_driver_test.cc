// trussdraw's run in the test process, with another process's move made in
// the moment between the reading of the data file and the writing of the
// picture (the driver's hook): a symbolic link swapped from an older picture
// to the data file, or a hard link of the data file put in the picture's
// place. The data must stay as they were, the old picture's target too,
// and no temporary file may be left.
#include "draw/draw_driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "draw/draw_test_util.h"

using namespace draw;

namespace {

using namespace drawtest;  // the helpers of the draw tests

// The folder the hooks work in (a hook takes no arguments).
std::string hookFolder;

void SwapSymbolicLinkToData() {
  const std::string picture = hookFolder + "/disegno.svg";
  const std::string swapped = hookFolder + "/nuovo_collegamento";
  if (symlink("dati.dat", swapped.c_str()) != 0 || rename(swapped.c_str(), picture.c_str()) != 0) {
    ADD_FAILURE() << "the link could not be swapped";
  }
}

void HardLinkDataAsPicture() {
  const std::string picture = hookFolder + "/disegno.svg";
  if (unlink(picture.c_str()) != 0 || link((hookFolder + "/dati.dat").c_str(), picture.c_str()) != 0) {
    ADD_FAILURE() << "the link could not be made";
  }
}

TEST(TrussDrawDriver, APictureLinkedToTheDataFileMeanwhileIsRefused) {
  struct Case {
    const char* what;
    BeforePictureWritten hook;
  };
  for (const Case& c : {Case{"a symbolic link swapped to the data file", SwapSymbolicLinkToData},
                        Case{"a hard link of the data file", HardLinkDataAsPicture}}) {
    TestFolder folder;
    hookFolder = folder.path().string();
    WriteFile(folder / "dati.dat", kProva);
    WriteFile(folder / "vecchio.svg", "vecchio");
    drawtest::fs::create_symlink("vecchio.svg", folder / "disegno.svg");
    const std::string data = (folder / "dati.dat").string();
    const std::string picture = (folder / "disegno.svg").string();
    const char* argv[] = {"trussdraw", data.c_str(), picture.c_str(), nullptr};
    EXPECT_EQ(RunTrussDraw(3, argv, c.hook), kDrawFailed) << c.what;
    EXPECT_EQ(ReadFile(folder / "dati.dat"), kProva) << c.what;
    EXPECT_EQ(ReadFile(folder / "vecchio.svg"), "vecchio") << c.what;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dati.dat", "disegno.svg", "vecchio.svg"}))
        << c.what;
  }
}

}  // namespace
