// The Debian package: `cpack -G DEB` in the build folder makes a .deb whose
// control fields name the version, section and library dependencies; unpacked
// with dpkg -x, its trussreport runs on its own example; lintian finds no
// error in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/installed_run.h"
#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using installed_run::RunToSuccess;

// Returns the one .deb in the folder, or an empty path when there is none; a second .deb records a
// failure, and the one met last in iteration order is returned.
fs::path OnlyPackageIn(const fs::path& folder) {
  fs::path found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".deb") {
      EXPECT_TRUE(found.empty()) << "two packages: " << found << " " << entry.path();
      found = entry.path();
    }
  }
  return found;
}

TEST(DebianPackage, UnpacksRunsAndPassesLintian) {
  ASSERT_STRNE(TRUSS_LINTIAN, "") << "lintian is missing: scripts/setup.sh test installs it";
  const testsupport::ScratchFolder packages("package-out");
  // cpack runs in the build folder with the generated config and writes its output into the
  // scratch folder through -B.
  RunToSuccess({TRUSS_CPACK_COMMAND, "-G", "DEB", "--config",
                std::string(TRUSS_BINARY_DIR) + "/CPackConfig.cmake", "-B", packages.string()},
               TRUSS_BINARY_DIR);
  const fs::path deb = OnlyPackageIn(packages.path());
  ASSERT_FALSE(deb.empty()) << "cpack made no .deb";
  // rfind with position 0 is a starts-with test: the name must begin with truss_, the version and
  // an underscore.
  EXPECT_EQ(deb.filename().string().rfind("truss_" TRUSS_VERSION "_", 0), 0u) << deb;

  const std::string fields =
      RunToSuccess({TRUSS_DPKG_DEB, "--field", deb.string(), "Version", "Section", "Depends",
                    "Maintainer", "Description"}).out;
  EXPECT_NE(fields.find("Version: " TRUSS_VERSION "\n"), std::string::npos) << fields;
  EXPECT_NE(fields.find("Section: science\n"), std::string::npos) << fields;
  EXPECT_NE(fields.find("Depends: libc6"), std::string::npos) << fields;
  // libstdc++6 is searched for anywhere in the printed fields, not only on the Depends line.
  EXPECT_NE(fields.find("libstdc++6"), std::string::npos) << fields;

  const testsupport::ScratchFolder root("package-root");
  // dpkg-deb -x only extracts the files, so the programs run from root/usr/bin and find their
  // examples under root.
  RunToSuccess({TRUSS_DPKG_DEB, "-x", deb.string(), root.string()});
  for (const char* page : {"trussreport.1.gz", "trussprompt.1.gz", "trussdraw.1.gz"}) {
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/man/man1" / page)) << page;
  }
  const testsupport::ScratchFolder work("package-work");
  installed_run::ExpectReportOfProva(root / "usr/bin/trussreport", root / "usr/share/doc/truss", work);

  const testsupport::ProcessResult lint =
      RunToSuccess({TRUSS_LINTIAN, "--fail-on", "error", deb.string()});
  // --fail-on error already turns errors into a nonzero status; the E: search also prints the
  // output when one appears.
  EXPECT_EQ(lint.out.find("E: "), std::string::npos) << lint.out;
}

}  // namespace
