// The report, byte for byte, for the worked three-node example in each
// option, the verdict and field edge cases, and a 9999-node report. The
// clock is fixed so the date stamp is known.
#include "batch/write_report.h"

#include <gtest/gtest.h>

#include "core/solver.h"
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/trussreport_transcript.h"
#include "console/console.h"
#include "text/text_input.h"
#include "testsupport/fixed_clock.h"
#include "testsupport/girder_text.h"
#include "testsupport/memory_source.h"

using namespace text;
using namespace datafile;
using namespace batch;

namespace {

// The data of these reports come from memory: no data file to keep apart.
constexpr posix::FileIdentity kFromMemory{};

using testsupport::FixedClock;
using trussreport_transcript::GoldenLines;
using trussreport_transcript::JoinCrLf;

// Binary mode keeps the CRLF pairs, so reports are compared byte for byte as written.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The piece after the last CRLF is always kept: "a\r\nb" gives {"a","b"}, and "a\r\n" gives
// {"a",""}.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

class WriteReportTest : public ::testing::Test {
 protected:
  // The process id keeps test binaries running at the same time from sharing one report file;
  // TearDown deletes it.
  std::string path_ = ::testing::TempDir() + "Relazione_" + std::to_string(::getpid()) + ".txt";
  FixedClock clock_;

  void TearDown() override { std::remove(path_.c_str()); }

  // Reads the data file text, checks it, writes its report, returns the bytes.
  std::string Report(const std::string& dataFile) {
    // Runs the reading stages in file order and expects each to complete. The solution is always
    // allocated, so a non-null pointer reaches WriteReport even under INP, but it is solved only
    // for other options.
    MemorySource source(dataFile);
    TextInput text(source, EndOfTextRule::kDataFile);
    auto input = std::make_unique<BatchInput>();
    EXPECT_EQ(ReadTitleAndNodeCount(text, *input), ReadOutcome::kComplete);
    EXPECT_EQ(ReadNodeLines(text, *input), ReadOutcome::kComplete);
    EXPECT_EQ(ReadSupportsAndOption(text, *input), ReadOutcome::kComplete);
    EXPECT_TRUE(ValidateDataFile(*input));
    const ReportOption option = DecodeReportOption(input->OptionText()).option;
    auto solution = std::make_unique<core::TrussSolution<long double>>(input->model.nodeCount);
    if (option != ReportOption::kInp) core::SolveTruss(input->model, *solution);
    ReportFile report;
    WriteReport(report, path_.c_str(), kFromMemory, *input, solution.get(), option, clock_);
    // The write must leave no failure and Close must succeed before the bytes are read back.
    EXPECT_FALSE(report.failed());
    EXPECT_TRUE(report.Close());
    return ReadFile(path_);
  }
};

std::string Prova(const std::string& option) {
  return trussreport_transcript::kProvaWithoutOption + option + "\n";
}

// Ranges are 1-based and inclusive: {{1,8},{36,73}} picks 8 + 38 = 46 lines.
std::vector<std::string> Lines(const std::vector<std::string>& all,
                               std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<std::string> picked;
  for (auto [first, last] : ranges) {
    for (int i = first; i <= last; ++i) picked.push_back(all[i - 1]);
  }
  return picked;
}

TEST_F(WriteReportTest, WorkedExampleInEachOption) {
  const std::vector<std::string> all = GoldenLines("prova_all.txt");
  // The ALL report of the worked example has 73 lines, the last one without a line end.
  ASSERT_EQ(all.size(), 73u);
  EXPECT_EQ(Report(Prova("ALL")), JoinCrLf(all));
  EXPECT_EQ(Report(Prova("all")), JoinCrLf(all));
  EXPECT_EQ(Report(Prova("Inp")), JoinCrLf(all));  // not accepted: as ALL
  EXPECT_EQ(Report(Prova("RES")), JoinCrLf(Lines(all, {{1, 8}, {36, 73}})));
  // INP keeps heading and input (1–33) plus footer and stamp (60–73), 47 lines in all.
  EXPECT_EQ(Report(Prova("INP")), JoinCrLf(Lines(all, {{1, 33}, {60, 73}})));
}

TEST_F(WriteReportTest, InputFieldsKeepSignsAndWidenWhenLong) {
  // An empty title line gives an empty project name. The long coordinate shows the widened field,
  // and both -0 and -0.0004 print with their minus sign.
  const std::string report = Report("\n2\n1 123456.789 0 -0 -0.0004\n2 1 1 0 0\n1 2\nINP\n");
  EXPECT_NE(report.find("\r\n Progetto : \r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\n Nodo :    1 | 123456.789 |     0.000 |\r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\n Nodo :    1 |    -0.000 |    -0.000 |\r\n"), std::string::npos);
}

TEST_F(WriteReportTest, TwoNodesGiveOneBarRow) {
  const std::string report = Report("Due\n2\n1 0 0 0 0\n2 4 0 3 -8\n1 2\nRES\n");
  // Two nodes yield a single bar between nodes 1 and 2, so no row for nodes 1 and 3 may appear.
  EXPECT_NE(report.find("\r\n    1 -    2    |              3.000 |\r\n"), std::string::npos);
  EXPECT_EQ(report.find("    1 -    3"), std::string::npos);
}

TEST_F(WriteReportTest, LargeRoundingNoiseGivesTheNoVerdict) {
  // Loads of 1e18 on a skewed strip leave rounding noise well above 0.0005.
  const std::string report = Report(
      "Rumore\n4\n1 0 0 0 0\n2 1.3 0.7 1e18 -3e18\n3 2.9 0.1 0 7e17\n4 3.7 1.9 -1e18 1e18\n1 3\nRES\n");
  EXPECT_NE(report.find("\r\n >>> NO - NON E' VERIFICATO L'EQUILIBRIO NODALE.\r\n"
                        "     Controllare il file di input e riavviare il calcolo.\r\n"),
            std::string::npos);
  EXPECT_EQ(report.find("OK - VERIFICATO"), std::string::npos);
}

TEST_F(WriteReportTest, LargestTrussHasOneLinePerRowAndRule) {
  const std::vector<std::string> lines = SplitCrLf(Report(testsupport::DataFile(
      {.nodes = 9999, .loaded = testsupport::LoadedNodes::kEvery, .title = "Grande"})));
  // The total counts every row and rule line of both node tables and the bar table.
  EXPECT_EQ(lines.size(), 80041u);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      " Nodo : 9999 |  9998.000 |     0.000 |"),
            lines.end());
  // The last bar row must sit 21 lines from the end, ahead of its rule and the closing lines.
  EXPECT_EQ(lines[lines.size() - 21].substr(0, 20), " 9998 - 9999    |   ");
  EXPECT_NE(std::find(lines.begin(), lines.end(), " >>> OK - VERIFICATO L'EQUILIBRIO NODALE."),
            lines.end());
}

TEST_F(WriteReportTest, ReplacesAnEarlierLongerReport) {
  { std::ofstream(path_) << std::string(100000, 'x'); }
  const std::string report = Report(Prova("INP"));
  EXPECT_EQ(SplitCrLf(report).size(), 47u);
}

TEST(ReportFileTest, CreateFailuresAreNamed) {
  ReportFile directory;
  EXPECT_FALSE(directory.Create("/", kFromMemory));
  EXPECT_EQ(directory.failure(), posix::Failure::kAccessDenied);
  ReportFile missingFolder;
  EXPECT_FALSE(missingFolder.Create("/nonexistent-folder/Relazione.txt", kFromMemory));
  EXPECT_EQ(missingFolder.failure(), posix::Failure::kFileIoError);
}

TEST(ReportFileTest, AFullDiskIsNamedWhenABlockGoesOut) {
  ReportFile report;
  ASSERT_TRUE(report.Create("/dev/full", kFromMemory));
  // One byte short of the buffer size stays buffered, so nothing has reached the device yet.
  report.Write(std::string(ReportFile::kBufferSize - 1, 'x'));
  EXPECT_FALSE(report.failed());  // nothing written out yet
  // Two more bytes overflow the buffer and force a write to /dev/full, which refuses it for lack
  // of space.
  report.Write("xx");
  EXPECT_TRUE(report.failed());
  EXPECT_EQ(report.failure(), posix::Failure::kDiskFull);
  EXPECT_FALSE(report.Close());
}

TEST_F(WriteReportTest, DateStampNamesEachDay) {
  const char* names[] = {"Domenica", "Lunedi'", "Martedi'", "Mercoledi'",
                         "Giovedi'", "Venerdi'", "Sabato"};
  for (uint16_t day = 0; day < 7; ++day) {
    // Day index runs 0 to 6. On the first pass the hour is zero, checking that it prints as a
    // single "0".
    clock_.date = {2021, 1, static_cast<uint16_t>(3 + day), day};
    clock_.time = {day == 0 ? uint16_t{0} : uint16_t{12}, 0, 0, 0};
    ReportFile report;
    ASSERT_TRUE(report.Create(path_.c_str(), kFromMemory));
    WriteDateStamp(report, clock_);
    ASSERT_TRUE(report.Close());
    // Two spaces come before the time: one trails the year and one leads the time text. No line
    // end follows.
    const std::string expected = std::string(" Elaborazione effettuata il:\r\n  ") + names[day] + " " +
                                 std::to_string(3 + day) + "/1/2021  " +
                                 (day == 0 ? "0:0:0." : "12:0:0.");
    EXPECT_EQ(ReadFile(path_), expected);
  }
}

}  // namespace
