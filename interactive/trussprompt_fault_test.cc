// trussprompt under faults, run as the real program: a closed or broken
// standard output; limits of the process (file size, address space);
// SIGINT, SIGTERM and SIGHUP during the line editor and
// during a key wait in a pseudo-terminal; typed input of several hundred
// megabytes, a single line of 100 MB, binary bytes and a standard input
// that is a folder, with the peak resident memory of each run measured and
// bounded (the largest truss's tables, 100000 nodes, included). Big inputs
// are written to a file of the test's own and removed after the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "testsupport/trussprompt_transcript.h"
#include "testsupport/address_limit.h"
#include "testsupport/diagnostic_lines.h"
#include "testsupport/girder_text.h"
#include "testsupport/peak_memory.h"
#include "testsupport/process_runner.h"
#include "testsupport/pty_harness.h"
#include "testsupport/signal_endings.h"

namespace {

namespace fs = std::filesystem;
using testsupport::InputMode;
using testsupport::OutputMode;
using testsupport::ProcessOptions;
using testsupport::ProcessResult;

const std::string kErrorStart = "trussprompt: errore di esecuzione 217: ";
// A three-node truss, then the three key waits.
const std::string& kThreeNodes = trussprompt_transcript::kThreeNodeAnswers;

// The model's fixed tables: x, y, px and py for 100000 nodes and 199997
// bar forces, 8 bytes each: about 4700 KB.
constexpr long kTablesKb = 4700;

void ExpectBoundedPeak(const ProcessResult& r, const std::string& what) {
  testsupport::ExpectPeakWithinBound(r, "trussprompt, " + what, kTablesKb);
}

class TrussPromptFault : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("trussprompt_fault_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Writes the typed input to a file with `write`, runs the program with
  // that file as its standard input, then removes the file.
  ProcessResult RunWithInputFile(const std::function<void(std::ofstream&)>& write, bool measure = true) {
    const fs::path path = folder_ / "typed.txt";
    {
      std::ofstream file(path, std::ios::binary);
      write(file);
    }
    ProcessOptions options;
    options.argv = {testsupport::ProgramPath("trussprompt")};
    options.inputMode = InputMode::kFile;
    options.input = path.string();
    options.timeoutMs = 180000;
    options.measurePeakMemory = measure;
    ProcessResult result = RunProcess(options);
    fs::remove(path);
    EXPECT_FALSE(result.timedOut);
    return result;
  }

  fs::path folder_;
};

// A closed or broken standard output ends the run with "File I/O error" and
// status 217 at the first write-out, never a hang: waiting for the first
// answer, or, with every answer already in a file, at the first key wait.
TEST_F(TrussPromptFault, AFailingStandardOutputEndsTheRun) {
  for (OutputMode mode : {OutputMode::kClosed, OutputMode::kBrokenPipe}) {
    const char* how = mode == OutputMode::kClosed ? "closed" : "broken pipe";
    ProcessOptions waiting;
    waiting.argv = {testsupport::ProgramPath("trussprompt")};
    waiting.dialogue = {{"never shown", kThreeNodes}};
    waiting.outputMode = mode;
    const ProcessResult first = RunProcess(waiting);
    EXPECT_FALSE(first.timedOut) << how;
    EXPECT_EQ(first.exitStatus, 217) << how << ": " << testsupport::Describe(first);
    EXPECT_EQ(first.err, kErrorStart + "File I/O error\n") << how;

    std::ofstream(folder_ / "typed.txt") << kThreeNodes;
    ProcessOptions answered = waiting;
    answered.dialogue.clear();
    answered.inputMode = InputMode::kFile;
    answered.input = (folder_ / "typed.txt").string();
    const ProcessResult second = RunProcess(answered);
    EXPECT_FALSE(second.timedOut) << how;
    EXPECT_EQ(second.exitStatus, 217) << how << ": " << testsupport::Describe(second);
    EXPECT_EQ(second.err, kErrorStart + "File I/O error\n") << how;
  }
}

// SIGINT (Ctrl-C), SIGTERM and SIGHUP while the node count is being typed
// and during the key wait after the input summary: the program ends by the
// signal, the terminal's mode is restored, and nothing more is shown. The
// program never sets a colour, so none is written back either.
TEST_F(TrussPromptFault, SignalsRestoreTheTerminal) {
  static const std::regex colour("\x1b\\[[0-9;]*m");
  testsupport::SignalEndings endings;
  endings.argv = {testsupport::ProgramPath("trussprompt")};
  endings.firstPrompt = " Numero totale dei nodi = ";
  endings.points = {{"line editor", "12", "12"},
                    {"key wait", "2\r0\r0\r0\r0\r1\r0\r0\r-8\r1\r2\r",
                     " Premi INVIO per visualizzare i risultati di calcolo."}};
  testsupport::ExpectSignalEndings(endings, [](const testsupport::WaitingPoint&,
                                               const std::string& what,
                                               const testsupport::PtyHarness& pty) {
    EXPECT_FALSE(std::regex_search(pty.output(), colour)) << what;
    const std::string rest(pty.unmatchedOutput());
    EXPECT_EQ(rest.find("Premi"), std::string::npos) << what << ": " << rest;
    EXPECT_EQ(rest.find("Nodo"), std::string::npos) << what << ": " << rest;
  });
}

// The largest truss, and about 320 MB of typed input (a 2000-node truss
// whose every answer line carries 40 KB of trailing text, which is
// dropped): both end normally, and the peak memory is the tables' and a
// small constant, whatever the input's size.
TEST_F(TrussPromptFault, HugeInputsRunInBoundedMemory) {
  const ProcessResult largest = RunWithInputFile([](std::ofstream& file) {
    testsupport::WriteAnswers(file, {.nodes = 100000, .loaded = testsupport::LoadedNodes::kEvery});
    file << "\n\n\n";
  });
  EXPECT_EQ(largest.exitStatus, 0) << testsupport::Describe(largest).substr(0, 2000);
  EXPECT_NE(largest.out.find("      99999 - 100000 "), std::string::npos);
  ExpectBoundedPeak(largest, "the largest truss (100000 nodes)");

  const std::string padding = " " + std::string(40000, '#') + "\n";
  const ProcessResult huge = RunWithInputFile([&](std::ofstream& file) {
    testsupport::WriteAnswers(
        file, {.nodes = 2000, .loaded = testsupport::LoadedNodes::kEven, .lineEnd = padding});
    file << "\n\n\n";
  });
  EXPECT_EQ(huge.exitStatus, 0) << testsupport::Describe(huge).substr(0, 2000);
  EXPECT_NE(huge.out.find("      1999 - 2000 "), std::string::npos);
  EXPECT_NE(huge.out.find(" Somma forze nei nodi =    "), std::string::npos);
  ExpectBoundedPeak(huge, "320 MB of typed input");
  EXPECT_LT(huge.maxResidentKb - largest.maxResidentKb, 2 * 1024) << "the peak grows with the input";
}

// A node count typed on a line of 100 MB (its first 254 characters count),
// 64 MB of binary bytes (the first number is malformed: "Invalid input"),
// and a standard input that is a folder (read as the end of the input).
TEST_F(TrussPromptFault, ExtremeInputsEndCleanlyInBoundedMemory) {
  const ProcessResult longLine = RunWithInputFile([](std::ofstream& file) {
    file << "3" << std::string(100 * 1000 * 1000, ' ') << kThreeNodes.substr(1);
  });
  EXPECT_EQ(longLine.exitStatus, 0) << testsupport::Describe(longLine).substr(0, 2000);
  EXPECT_NE(longLine.out.find(" Numero totale dei nodi = 3" + std::string(253, ' ') + "\n"), std::string::npos);
  EXPECT_NE(longLine.out.find(" Appoggio   Fy =     5.000\n"), std::string::npos);
  ExpectBoundedPeak(longLine, "a line of 100 MB");

  const ProcessResult binary = RunWithInputFile([](std::ofstream& file) {
    std::string block(1 << 20, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i % 256);
    for (int i = 0; i < 64; ++i) file << block;
  });
  EXPECT_EQ(binary.exitStatus, 217) << testsupport::Describe(binary).substr(0, 2000);
  EXPECT_EQ(testsupport::WithoutDiagnostics(binary.err), kErrorStart + "Invalid input\n");
  EXPECT_EQ(binary.out.find("Nodo 1"), std::string::npos);
  ExpectBoundedPeak(binary, "64 MB of binary bytes");

  ProcessOptions folderInput;
  folderInput.argv = {testsupport::ProgramPath("trussprompt")};
  folderInput.inputMode = InputMode::kFile;
  folderInput.input = folder_.string();
  folderInput.measurePeakMemory = true;
  const ProcessResult folder = RunProcess(folderInput);
  EXPECT_EQ(folder.exitStatus, 217) << testsupport::Describe(folder);
  EXPECT_EQ(folder.err, kErrorStart + "Invalid input\n");
  EXPECT_EQ(folder.out.substr(folder.out.size() - 26), " Numero totale dei nodi = ");
  ExpectBoundedPeak(folder, "a folder as standard input");
}

// Limits of the process: with standard output a file and a file-size limit
// (ulimit -f) below the transcript's size, the write-out fails: "File I/O
// error", never the signal SIGXFSZ. An address-space limit (ulimit -v) that
// loads the program but leaves its tables out: "Out of memory" at start,
// nothing shown, the terminal's mode restored.
TEST_F(TrussPromptFault, ProcessLimitsEndWithTheErrorStop) {
  const std::string transcript = (folder_ / "transcript.txt").string();
  ProcessOptions sized;
  sized.argv = {testsupport::ProgramPath("trussprompt")};
  sized.input = kThreeNodes;
  sized.inChild = [transcript] {
    const int fd = open(transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const rlimit limit{512, 512};
    if (fd < 0 || dup2(fd, 1) != 1 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
  };
  const ProcessResult r = RunProcess(sized);
  EXPECT_TRUE(r.exited) << testsupport::Describe(r);
  EXPECT_EQ(r.exitStatus, 217) << testsupport::Describe(r);
  EXPECT_EQ(r.err, kErrorStart + "File I/O error\n");
  EXPECT_EQ(fs::file_size(transcript), 512u) << "the transcript is written up to the limit";

  ProcessOptions unanswered;
  unanswered.argv = {testsupport::ProgramPath("trussprompt")};
  const testsupport::LimitedRun limited = testsupport::RunAtSmallestAddressLimit(unanswered);
  if (limited.limitKb < 0) GTEST_SKIP() << "no address-space limit loads this build (sanitizers)";
  std::printf("[ address limit ] trussprompt: %ld KB\n", limited.limitKb);
  EXPECT_EQ(limited.result.exitStatus, 217) << testsupport::Describe(limited.result);
  EXPECT_EQ(limited.result.err, kErrorStart + "Out of memory\n");
  EXPECT_EQ(limited.result.out, "");

  // At a terminal (a little above that limit, for the shell that sets it):
  // the same stop, and the terminal's mode as it was.
  testsupport::PtyHarness pty(
      testsupport::UnderAddressLimit(limited.limitKb + 256, {testsupport::ProgramPath("trussprompt")}));
  ASSERT_TRUE(pty.started());
  const testsupport::ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 217) << pty.output();
  EXPECT_NE(pty.output().find(kErrorStart + "Out of memory"), std::string::npos) << pty.output();
  termios after{};
  ASSERT_TRUE(pty.CurrentMode(after));
  EXPECT_TRUE(testsupport::SameInputMode(after, pty.initialMode()));
}

// A stack of 32 KiB is enough for a whole dialogue (no large buffer lives
// in a stack frame). A sanitized build needs far more stack for itself.
TEST(TrussPromptSmallStack, RunsWithASmallStack) {
  if (testsupport::SanitizedBuild()) GTEST_SKIP() << "AddressSanitizer needs a larger stack";
  ProcessOptions options;
  options.argv = {"/bin/sh", "-c", "ulimit -s 32 && exec \"$0\"", testsupport::ProgramPath("trussprompt")};
  options.input = trussprompt_transcript::kThreeNodeAnswers;
  const ProcessResult r = RunProcess(options);
  EXPECT_TRUE(r.exited && r.exitStatus == 0) << testsupport::Describe(r);
  EXPECT_EQ(r.out, trussprompt_transcript::kThreeNodeTranscript);
}

}  // namespace
