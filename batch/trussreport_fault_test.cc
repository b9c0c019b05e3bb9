// trussreport under faults, run as the real program: a report that cannot
// be written because of a read-only file, a read-only folder, an immutable
// file or a read-only file system (as root too: the program is started
// without the capabilities that override permissions, or the protection is
// one that binds root); a report held by another run at the same time; a
// report that is a FIFO whose reader comes late; limits of the process
// (file size, address space); a closed or broken standard output; a signal
// during the line editor and during the key wait in a pseudo-terminal; and
// data files that are huge, one huge line, binary bytes, sparse, unreadable
// (an I/O error), the report itself, a FIFO, a folder or an endless device,
// with the peak resident memory of each run measured and bounded. An
// existing "Relazione.txt" stays untouched on every path that writes no
// report. Big files are written into the test's own folder and removed
// with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>
#include <sstream>
#include <string>
#include <thread>

#include "testsupport/address_limit.h"
#include "testsupport/diagnostic_lines.h"
#include "testsupport/girder_text.h"
#include "testsupport/peak_memory.h"
#include "testsupport/trussreport_transcript.h"
#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/signal_endings.h"
#include "testsupport/pty_harness.h"
#include "testsupport/write_protection.h"

namespace {

namespace fs = std::filesystem;
using trussreport_transcript::kBanner;
using trussreport_transcript::Prompt;
using trussreport_transcript::kValidatedAll;
using testsupport::InputMode;
using testsupport::OutputMode;
using testsupport::ProcessOptions;
using testsupport::ProcessResult;

const std::string kProva = trussreport_transcript::kProvaWithoutOption + "ALL\n";
const std::string kEarlier = "earlier report";

std::string ErrorLine(const char* failure) {
  return std::string("trussreport: errore di esecuzione 217: ") + failure + "\n";
}

// The model's fixed tables: x, y, px and py for 9999 nodes and 19995 bar
// forces, 16 bytes each, and 10000 node numbers: about 1000 KB.
constexpr long kTablesKb = 1000;

void ExpectBoundedPeak(const ProcessResult& r, const std::string& what) {
  testsupport::ExpectPeakWithinBound(r, "trussreport, " + what, kTablesKb);
}

// A 9999-node girder with the load `load` on every even node, each node
// line ended by `lineEnd`.
void WriteGirder(std::ostream& file, const std::string& title, int load, const std::string& lineEnd) {
  testsupport::WriteDataFile(file, {.nodes = 9999,
                                    .loaded = testsupport::LoadedNodes::kEven,
                                    .py = std::to_string(load),
                                    .title = title,
                                    .lineEnd = lineEnd});
}

// The report without its date stamp, which differs from run to run.
std::string WithoutDateStamp(const std::string& report) {
  return report.substr(0, report.find(" Elaborazione effettuata il:"));
}

class TrussReportFault : public ::testing::Test {
 protected:
  void TearDown() override {
    testsupport::SetImmutable((folder_ / "Relazione.txt").string(), false);
  }

  std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) names.insert(entry.path().filename());
    return names;
  }

  ProcessOptions Options(const std::string& input) {
    ProcessOptions options;
    options.argv = {testsupport::ProgramPath("trussreport")};
    options.workingDirectory = folder_.string();
    options.input = input;
    options.timeoutMs = 120000;
    return options;
  }
  ProcessResult Run(ProcessOptions options) {
    ProcessResult result = RunProcess(options);
    EXPECT_FALSE(result.timedOut) << testsupport::Describe(result).substr(0, 2000);
    return result;
  }

  testsupport::ScratchFolder folder_{"trussreport_fault"};
};

// A report that cannot be created: "Access denied", exit status 217, the
// console stops after the option line, and nothing in the folder changes.
TEST_F(TrussReportFault, AReportThatCannotBeWrittenIsAccessDenied) {
  const std::string folder = folder_.string();
  struct Case {
    const char* what;
    bool earlierReport;
    fs::perms reportMode, folderMode;
    bool immutable, readOnlyMount;
  };
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto readWrite = readOnly | fs::perms::owner_write;
  const auto folderReadOnly = fs::perms::owner_read | fs::perms::owner_exec;
  const Case cases[] = {
      {"a read-only file", true, readOnly, fs::perms::owner_all, false, false},
      {"a read-only folder", false, readWrite, folderReadOnly, false, false},
      {"a read-only file in a read-only folder", true, readOnly, folderReadOnly, false, false},
      {"an immutable file", true, readWrite, fs::perms::owner_all, true, false},
      {"a read-only file system", true, readWrite, fs::perms::owner_all, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::permissions(folder_.path(), fs::perms::owner_all);
    testsupport::SetImmutable((folder_ / "Relazione.txt").string(), false);
    fs::remove_all(folder_ / "Relazione.txt");
    folder_.Put("prova.dat", kProva);
    if (c.earlierReport) {
      folder_.Put("Relazione.txt", kEarlier);
      fs::permissions(folder_ / "Relazione.txt", c.reportMode);
    }
    if (c.immutable) {
      const int error = testsupport::SetImmutable((folder_ / "Relazione.txt").string(), true);
      if (error != 0) {
        std::printf("[ skipped ] %s: the immutable attribute cannot be set here (errno %d)\n", c.what, error);
        continue;
      }
    }
    if (c.readOnlyMount && !testsupport::MountNamespacesAvailable()) {
      std::printf("[ skipped ] %s: no mount namespace can be made here (needs root)\n", c.what);
      continue;
    }
    const bool bitsOnly = !c.immutable && !c.readOnlyMount;
    if (bitsOnly && !testsupport::PermissionOverrideCanBeDropped()) {
      std::printf("[ skipped ] %s: root here cannot give up the override of permissions\n", c.what);
      continue;
    }
    fs::permissions(folder_.path(), c.folderMode);
    const std::set<std::string> before = Names();

    ProcessOptions options = Options("prova.dat\n\n");
    options.inChild = [bitsOnly, readOnlyMount = c.readOnlyMount, folder] {
      if (bitsOnly) testsupport::DropPermissionOverride();
      if (readOnlyMount) testsupport::MountReadOnlyInChild(folder);
    };
    const ProcessResult r = Run(options);
    EXPECT_EQ(r.exitStatus, 217) << testsupport::Describe(r);
    EXPECT_EQ(r.err, ErrorLine("Access denied"));
    EXPECT_EQ(r.out, kBanner + Prompt("prova.dat") + kValidatedAll);
    EXPECT_EQ(Names(), before);
    if (c.earlierReport) {
      EXPECT_EQ(folder_.Get("Relazione.txt"), kEarlier);
    }
  }
}

// A closed or broken standard output ends the run with "File I/O error" and
// status 217 at the first write-out, never a hang. Waiting for the name,
// that is before anything is read; with every answer already in a file,
// the output is first written out right before the report is opened, so
// the earlier report stays as it was.
TEST_F(TrussReportFault, AFailingStandardOutputEndsTheRun) {
  for (OutputMode mode : {OutputMode::kClosed, OutputMode::kBrokenPipe}) {
    const char* how = mode == OutputMode::kClosed ? "closed" : "broken pipe";
    folder_.Put("prova.dat", kProva);
    folder_.Put("Relazione.txt", kEarlier);
    ProcessOptions waiting = Options("");
    waiting.dialogue = {{"never shown", "prova.dat\n\n"}};
    waiting.outputMode = mode;
    waiting.timeoutMs = 20000;
    const ProcessResult first = Run(waiting);
    EXPECT_EQ(first.exitStatus, 217) << how << ": " << testsupport::Describe(first);
    EXPECT_EQ(first.err, ErrorLine("File I/O error")) << how;
    EXPECT_EQ(folder_.Get("Relazione.txt"), kEarlier) << how;

    folder_.Put("answers.txt", "prova.dat\n\n");
    ProcessOptions answered = Options((folder_ / "answers.txt").string());
    answered.inputMode = InputMode::kFile;
    answered.outputMode = mode;
    const ProcessResult second = Run(answered);
    EXPECT_EQ(second.exitStatus, 217) << how << ": " << testsupport::Describe(second);
    EXPECT_EQ(second.err, ErrorLine("File I/O error")) << how;
    EXPECT_EQ(folder_.Get("Relazione.txt"), kEarlier) << how;
  }
}

// With standard output closed, no file the program opens may take its
// descriptor, or console text would land in that file. The names typed
// first fill the console's 64 KiB buffer to just below the brim, so that
// the run-time line, written while the report is open, makes it overflow:
// the write-out must fail ("File I/O error"), not go into the report.
TEST_F(TrussReportFault, AClosedStandardOutputNeverWritesIntoTheReport) {
  constexpr std::size_t kConsoleBuffer = 64 * 1024;
  const std::string refused = " Il file indicato non esiste, controllare e riprovare.\n\n";
  const std::size_t perName = Prompt("").size() + refused.size();
  std::size_t room = kConsoleBuffer - 10 - kBanner.size() - Prompt("prova.dat").size() - kValidatedAll.size();
  std::string typed;
  while (room > 2 * perName + 150) {
    typed += std::string(150, 'n') + "\n";
    room -= perName + 150;
  }
  typed += std::string(room - perName, 'n') + "\nprova.dat\n\n";
  folder_.Put("prova.dat", kProva);
  folder_.Put("answers.txt", typed);
  ProcessOptions options = Options((folder_ / "answers.txt").string());
  options.inputMode = InputMode::kFile;
  options.outputMode = OutputMode::kClosed;
  const ProcessResult r = Run(options);
  EXPECT_EQ(r.exitStatus, 217) << testsupport::Describe(r);
  EXPECT_EQ(r.err, ErrorLine("File I/O error"));
  const std::string report = folder_.Get("Relazione.txt");
  EXPECT_EQ(report.find("INSERIMENTO DATI DI INPUT"), std::string::npos) << report.substr(0, 500);
  EXPECT_EQ(report.find("Nome file dati input"), std::string::npos);
}

// SIGINT (Ctrl-C), SIGTERM and SIGHUP while the name is being typed and
// during the closing key wait: the program ends by the signal, the
// terminal's mode is restored and the default colour written back; nothing
// more is shown. The report is left as it was when the signal came.
TEST_F(TrussReportFault, SignalsRestoreTheTerminal) {
  folder_.Put("prova.dat", kProva);
  testsupport::SignalEndings endings;
  endings.argv = {testsupport::ProgramPath("trussreport")};
  endings.workingDirectory = folder_.string();
  endings.firstPrompt = " Nome file dati input = ";
  endings.points = {{"line editor", "prov", "prov"},
                    {"key wait", "prova.dat\r", " Premi INVIO per chiudere il programma."}};
  endings.beforeEachRun = [&] { folder_.Put("Relazione.txt", kEarlier); };
  testsupport::ExpectSignalEndings(endings, [&](const testsupport::WaitingPoint& point,
                                                const std::string& what,
                                                const testsupport::PtyHarness& pty) {
    const std::string rest(pty.unmatchedOutput());
    EXPECT_NE(rest.find("\x1b[39m"), std::string::npos) << what << ": " << rest;
    EXPECT_EQ(rest.find("Premi"), std::string::npos) << what;
    if (point.name == "key wait") {
      EXPECT_EQ(folder_.Get("Relazione.txt").back(), '.') << what;
    } else {
      EXPECT_EQ(folder_.Get("Relazione.txt"), kEarlier) << what;
    }
  });
}

// A valid data file of about 300 MB: every node line carries 30 KB of
// trailing text, which the reader skips. The report is complete and the
// memory stays that of a small file.
TEST_F(TrussReportFault, AHugeDataFileIsReadInBoundedMemory) {
  folder_.Put("prova.dat", kProva);
  const ProcessResult small = [&] {
    ProcessOptions options = Options("prova.dat\n\n");
    options.measurePeakMemory = true;
    return Run(options);
  }();
  ASSERT_EQ(small.exitStatus, 0) << testsupport::Describe(small);
  ExpectBoundedPeak(small, "the 3-node example");

  {
    std::ofstream file(folder_ / "grande.dat", std::ios::binary);
    WriteGirder(file, "Grande", -1, "  " + std::string(30000, '#') + "\n");
  }
  ASSERT_GT(fs::file_size(folder_ / "grande.dat"), 300u * 1000 * 1000);
  ProcessOptions options = Options("grande.dat\n\n");
  options.measurePeakMemory = true;
  const ProcessResult r = Run(options);
  fs::remove(folder_ / "grande.dat");
  EXPECT_EQ(r.exitStatus, 0) << testsupport::Describe(r).substr(0, 2000);
  const std::string report = folder_.Get("Relazione.txt");
  EXPECT_NE(report.find(" Numero totale dei nodi = 9999\r\n"), std::string::npos);
  EXPECT_NE(report.find(" 9998 - 9999    | "), std::string::npos);
  EXPECT_EQ(report.back(), '.');
  ExpectBoundedPeak(r, "a 300 MB data file");
  EXPECT_LT(r.maxResidentKb - small.maxResidentKb, 2 * 1024) << "the peak grows with the input";
}

// Other inputs no reader should choke on, each with its outcome: a title
// line of 100 MB (its first 34 bytes are the title), a number of 100 MB
// (1.5 amid zeros, with a last 1: it reads as 1.5), 64 MB of binary bytes
// (code 26 ends the text within the first line: the file fails validation;
// without code 26 the first number is malformed), names that are no regular file (a FIFO,
// a folder, an endless device: refused at once, the prompt comes again),
// the report itself named as the data file (refused, the prompt comes
// again, the file untouched) and a file whose read fails ("File I/O
// error", never taken for the end of the text). A standard input that is a
// folder reads as the end of the input.
TEST_F(TrussReportFault, ExtremeDataFilesEndCleanlyInBoundedMemory) {
  const std::string body = kProva.substr(kProva.find('\n'));  // the rows after the title
  // Every byte value in turn; code 26 ends the readable text at once, so
  // the second file leaves it out.
  std::string binary(64 * 1024 * 1024, '\0');
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i % 256);
  std::string binaryWithout26(64 * 1024 * 1024, '\0');
  for (std::size_t i = 0; i < binaryWithout26.size(); ++i) {
    binaryWithout26[i] = static_cast<char>(i % 255 < 26 ? i % 255 : i % 255 + 1);
  }
  const std::string invalidFile =
      "\n ERRORE - Il file di input dei dati non e' corretto.\n"
      " Correggere il file dei dati di input e riavviare il programma.\n\n"
      " Premi INVIO per chiudere il programma.";
  ASSERT_EQ(mkfifo((folder_ / "tubo.dat").c_str(), 0644), 0);
  fs::create_directory(folder_ / "cartella");
  fs::create_symlink("Relazione.txt", folder_ / "collegamento.dat");
  const std::string refused = " Il file indicato non esiste, controllare e riprovare.\n\n";
  const std::string fiftyMillionZeros(50 * 1000 * 1000, '0');
  const std::string theReport = " Il file indicato e' Relazione.txt, che verrebbe sovrascritto.\n\n";

  struct Case {
    const char* what;
    std::string data;  // written to dati.dat unless empty
    std::string typed;
    int exitStatus;
    std::string out;  // the whole console, or its start when the run ends well
    // A line of the new report, or what standard error holds when no report is written.
    std::string errorOrReportLine;
  };
  const Case cases[] = {
      {"a title line of 100 MB", "T" + std::string(100 * 1000 * 1000, 'a') + body, "dati.dat\n\n", 0,
       kBanner + Prompt("dati.dat") + kValidatedAll, " Progetto : T" + std::string(33, 'a') + "\r\n"},
      {"a number of 100 MB", "T\n3\n1 0 0 0 0\n2 " + fiftyMillionZeros + "1.5" + fiftyMillionZeros + "1 1 0 -10\n" +
           "3 2 0 0 0\n1 3\nALL\n", "dati.dat\n\n", 0, kBanner + Prompt("dati.dat") + kValidatedAll,
       " Nodo :    2 |     1.500 |     1.000 |\r\n"},
      {"64 MB of binary bytes", binary, "dati.dat\n\n", 1, kBanner + Prompt("dati.dat") + invalidFile, ""},
      {"64 MB of binary bytes without code 26", binaryWithout26, "dati.dat\n\n", 217,
       kBanner + Prompt("dati.dat"), ErrorLine("Invalid input")},
      {"a FIFO, a folder and an endless device", "", "tubo.dat\ncartella\n/dev/zero\nprova.dat\n\n", 0,
       kBanner + Prompt("tubo.dat") + refused + Prompt("cartella") + refused + Prompt("/dev/zero") +
           refused + Prompt("prova.dat") + kValidatedAll,
       " Progetto : Prova\r\n"},
      {"the report by name, by path and by a link (the prompt again each time)", "",
       "Relazione.txt\n./Relazione.txt\ncollegamento.dat\n", 217,
       kBanner + Prompt("Relazione.txt") + theReport + Prompt("./Relazione.txt") + theReport +
           Prompt("collegamento.dat") + theReport + " Nome file dati input = ",
       ErrorLine("Invalid input")},
      {"a read error (EIO)", "", "/proc/self/mem\n\n", 217, kBanner + Prompt("/proc/self/mem"),
       ErrorLine("File I/O error")},
  };
  folder_.Put("prova.dat", kProva);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder_.Put("Relazione.txt", kEarlier);
    if (!c.data.empty()) folder_.Put("dati.dat", c.data);
    ProcessOptions options = Options(c.typed);
    options.measurePeakMemory = true;
    const ProcessResult r = Run(options);
    fs::remove(folder_ / "dati.dat");
    EXPECT_EQ(r.exitStatus, c.exitStatus) << testsupport::Describe(r).substr(0, 2000);
    if (c.exitStatus == 0 && !c.errorOrReportLine.empty()) {
      EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
      EXPECT_EQ(r.err, "");
      const std::string report = folder_.Get("Relazione.txt");
      EXPECT_NE(report.find(c.errorOrReportLine), std::string::npos);
      EXPECT_EQ(report.back(), '.');
    } else {
      EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(testsupport::WithoutDiagnostics(r.err), c.errorOrReportLine);
      EXPECT_EQ(folder_.Get("Relazione.txt"), kEarlier);
    }
    ExpectBoundedPeak(r, c.what);
  }

  ProcessOptions folderInput = Options((folder_ / "cartella").string());
  folderInput.inputMode = InputMode::kFile;
  const ProcessResult r = Run(folderInput);
  EXPECT_EQ(r.exitStatus, 217) << testsupport::Describe(r);
  EXPECT_EQ(r.out, kBanner + " Nome file dati input = ");
  EXPECT_EQ(r.err, ErrorLine("Invalid input"));
}

// Two runs in one folder at the same time, many times over: the report is
// held by one run at a time, so each run leaves either its own whole
// report or "Access denied" (its console stopped after the option line)
// and the other run's whole report; never a report of both.
TEST_F(TrussReportFault, ConcurrentRunsNeverMixTheirReports) {
  constexpr int kRounds = 20;
  const std::string names[2] = {"primo.dat", "secondo.dat"};
  std::string wholeReport[2];
  for (int run = 0; run < 2; ++run) {
    std::ostringstream data;
    WriteGirder(data, run == 0 ? "Primo" : "Secondo", run == 0 ? -1 : -2, "\n");
    folder_.Put(names[run], data.str());
    const ProcessResult alone = Run(Options(names[run] + "\n\n"));
    ASSERT_EQ(alone.exitStatus, 0) << testsupport::Describe(alone).substr(0, 2000);
    wholeReport[run] = WithoutDateStamp(folder_.Get("Relazione.txt"));
  }
  ASSERT_NE(wholeReport[0], wholeReport[1]);
  int refusals = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ProcessResult r[2];
    std::thread other([&] { r[1] = Run(Options(names[1] + "\n\n")); });
    r[0] = Run(Options(names[0] + "\n\n"));
    other.join();
    const std::string report = folder_.Get("Relazione.txt");
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), '.') << "the report is cut short";
    const std::string left = WithoutDateStamp(report);
    EXPECT_TRUE(left == wholeReport[0] || left == wholeReport[1]) << "a mixed report";
    for (int run = 0; run < 2; ++run) {
      if (r[run].exitStatus == 0) continue;
      ++refusals;
      EXPECT_EQ(r[run].exitStatus, 217) << testsupport::Describe(r[run]).substr(0, 2000);
      EXPECT_EQ(r[run].err, ErrorLine("Access denied"));
      EXPECT_EQ(r[run].out, kBanner + Prompt(names[run]) + kValidatedAll);
      EXPECT_EQ(r[1 - run].exitStatus, 0) << "both runs refused";
      EXPECT_EQ(left, wholeReport[1 - run]) << "the refused run touched the other's report";
    }
  }
  std::printf("[ concurrent runs ] %d rounds of two 9999-node runs: %d refused with Access denied\n",
              kRounds, refusals);
}

// A report that is a FIFO: opening it waits for a reader, and everything
// the console holds is shown before that wait.
TEST_F(TrussReportFault, AFifoReportShowsTheConsoleBeforeItsReaderComes) {
  folder_.Put("prova.dat", kProva);
  const fs::path fifo = folder_ / "Relazione.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  testsupport::PtyHarness pty({testsupport::ProgramPath("trussreport")}, 24, 80, folder_.string());
  ASSERT_TRUE(pty.started());
  ASSERT_TRUE(pty.ReadUntil(" Nome file dati input = "));
  pty.Send("prova.dat\r");
  ASSERT_TRUE(pty.ReadUntil(" Opzione ALL attiva: verra' stampato tutto (dati input e risultati)."))
      << "the console text is held back while the report waits for its reader";
  EXPECT_EQ(pty.unmatchedOutput().find("Tempo"), std::string::npos);

  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::string report;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (char block[4096]; std::chrono::steady_clock::now() < deadline;) {
    pollfd entry{reader, POLLIN, 0};
    poll(&entry, 1, 100);
    const ssize_t count = read(reader, block, sizeof block);
    if (count == 0) break;
    if (count > 0) report.append(block, static_cast<std::size_t>(count));
  }
  close(reader);
  EXPECT_NE(report.find(" Progetto : Prova\r\n"), std::string::npos);
  EXPECT_EQ(report.back(), '.');
  ASSERT_TRUE(pty.ReadUntil(" Premi INVIO per chiudere il programma."));
  pty.Send("\r");
  const testsupport::ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
}

// Holes of a sparse data file read as separators: a file of 1 TiB whose
// few real bytes lie at its start, in its middle and before a last hole is
// the worked example, done in the time of its bytes.
TEST_F(TrussReportFault, ASparseDataFileTakesTheTimeOfItsBytes) {
  constexpr off_t kApparentSize = off_t{1} << 40;
  const std::string pieces[] = {"Sparsa\n3\n1 0.0 0.0 0.0 0.0\n", "2 1.0 1.0 0.0 -10.0\n",
                                "3 2.0 0.0 0.0 0.0\n1 3\nALL\n"};
  const off_t offsets[] = {0, kApparentSize / 2, kApparentSize - (off_t{1} << 30)};
  {
    const int fd = open((folder_ / "sparsa.dat").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(pwrite(fd, pieces[i].data(), pieces[i].size(), offsets[i]),
                static_cast<ssize_t>(pieces[i].size()));
    }
    const bool sized = ftruncate(fd, kApparentSize) == 0;
    close(fd);
    if (!sized) GTEST_SKIP() << "the file system here takes no file of 1 TiB";
  }
  const auto start = std::chrono::steady_clock::now();
  const ProcessResult r = Run(Options("sparsa.dat\n\n"));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("[ sparse file ] 1 TiB apparent size: %.3f s\n", seconds);
  EXPECT_EQ(r.exitStatus, 0) << testsupport::Describe(r).substr(0, 2000);
  EXPECT_LT(seconds, 1.0);
  const std::string report = folder_.Get("Relazione.txt");
  EXPECT_NE(report.find(" Progetto : Sparsa\r\n"), std::string::npos);
  EXPECT_NE(report.find(" Appoggio   Fy =     5.000\r\n"), std::string::npos);
  EXPECT_EQ(report.back(), '.');
}

// Limits of the process: a file-size limit (ulimit -f) below the report's
// size makes a report write fail: "File I/O error" after the console
// shown so far, never the signal SIGXFSZ. An address-space limit (ulimit
// -v) that loads the program but leaves its tables out: "Out of memory"
// at start, nothing else shown, the terminal's mode restored.
TEST_F(TrussReportFault, ProcessLimitsEndWithTheErrorStop) {
  folder_.Put("prova.dat", kProva);
  ProcessOptions sized = Options("prova.dat\n\n");
  sized.inChild = [] {
    const rlimit limit{1024, 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
  };
  const ProcessResult r = Run(sized);
  EXPECT_TRUE(r.exited) << testsupport::Describe(r);
  EXPECT_EQ(r.exitStatus, 217) << testsupport::Describe(r);
  EXPECT_EQ(r.err, ErrorLine("File I/O error"));
  EXPECT_EQ(r.out, kBanner + Prompt("prova.dat") + kValidatedAll);

  folder_.Put("Relazione.txt", kEarlier);
  // No answer is given: the runs of the search that load end at the prompt.
  const testsupport::LimitedRun limited = testsupport::RunAtSmallestAddressLimit(Options(""));
  if (limited.limitKb < 0) GTEST_SKIP() << "no address-space limit loads this build (sanitizers)";
  std::printf("[ address limit ] trussreport: %ld KB\n", limited.limitKb);
  EXPECT_EQ(limited.result.exitStatus, 217) << testsupport::Describe(limited.result);
  EXPECT_EQ(limited.result.err, ErrorLine("Out of memory"));
  EXPECT_EQ(limited.result.out, "");
  EXPECT_EQ(folder_.Get("Relazione.txt"), kEarlier);

  // At a terminal (a little above that limit, for the shell that sets it):
  // the same stop, and the terminal's mode as it was.
  testsupport::PtyHarness pty(
      testsupport::UnderAddressLimit(limited.limitKb + 256, {testsupport::ProgramPath("trussreport")}), 24, 80,
      folder_.string());
  ASSERT_TRUE(pty.started());
  const testsupport::ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 217) << pty.output();
  EXPECT_NE(pty.output().find("trussreport: errore di esecuzione 217: Out of memory\r\n"), std::string::npos) << pty.output();
  termios after{};
  ASSERT_TRUE(pty.CurrentMode(after));
  EXPECT_TRUE(testsupport::SameInputMode(after, pty.initialMode()));
}

// Standard output that is the report file: the console would land inside
// the report (or after an older one's date stamp). The run stops with
// "Access denied" before the report is emptied, whether the shell emptied
// the file (>) or appends to it (>>).
TEST_F(TrussReportFault, StandardOutputThatIsTheReportIsRefused) {
  folder_.Put("prova.dat", kProva);
  for (const char* redirection : {">", ">>"}) {
    folder_.Put("Relazione.txt", kEarlier);
    ProcessOptions options = Options("prova.dat\n\n");
    options.argv = {"/bin/sh", "-c", std::string("exec \"$0\" ") + redirection + " Relazione.txt",
                    testsupport::ProgramPath("trussreport")};
    const ProcessResult r = Run(options);
    EXPECT_EQ(r.exitStatus, 217) << redirection << ": " << testsupport::Describe(r);
    EXPECT_EQ(r.err, ErrorLine("Access denied")) << redirection;
    const std::string kept = std::string(redirection) == ">>" ? kEarlier : "";
    EXPECT_EQ(folder_.Get("Relazione.txt"), kept + kBanner + Prompt("prova.dat") + kValidatedAll)
        << redirection;
    EXPECT_EQ(folder_.Get("prova.dat"), kProva);
  }
}

// A run ended while it writes its report, by any signal, SIGKILL too:
// the earlier report is whole (or the new one is, when the signal came
// after the rename). The signal is sent as the temporary file appears;
// a run that was done by then is tried again. SIGKILL may leave the
// temporary file behind, nothing else does.
TEST_F(TrussReportFault, AnInterruptedReportLeavesTheEarlierOneWhole) {
  constexpr int kTries = 20;
  std::ostringstream data;
  WriteGirder(data, "Grande", -1, "\n");
  folder_.Put("grande.dat", data.str());
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signalNumber));
    int caught = 0;
    int attempt = 0;
    for (; attempt < kTries && caught == 0; ++attempt) {
      for (const std::string& name : Names()) {
        if (name != "grande.dat") fs::remove(folder_ / name);
      }
      folder_.Put("Relazione.txt", kEarlier);
      const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
      ASSERT_GE(watch, 0);
      ASSERT_GE(inotify_add_watch(watch, folder_.string().c_str(), IN_CREATE), 0);
      testsupport::PtyHarness run({testsupport::ProgramPath("trussreport")}, 24, 80, folder_.string());
      ASSERT_TRUE(run.started());
      ASSERT_TRUE(run.ReadUntil(" Nome file dati input = "));
      run.Send("grande.dat\r");
      pollfd entry{watch, POLLIN, 0};
      const bool created = poll(&entry, 1, 60000) == 1;
      close(watch);
      ASSERT_TRUE(created) << "no temporary file appeared";
      run.SendSignal(signalNumber);
      const testsupport::ChildEnd end = run.WaitForExit(60000);
      EXPECT_EQ(end.signal, signalNumber);  // a finished run waits for its key
      const std::string report = folder_.Get("Relazione.txt");
      if (report == kEarlier) {
        ++caught;
      } else {
        EXPECT_EQ(report.back(), '.') << "a cut report under the final name";
        EXPECT_NE(report.find(" Progetto : Grande"), std::string::npos);
      }
      std::set<std::string> left = Names();
      left.erase("grande.dat");
      left.erase("Relazione.txt");
      if (signalNumber == SIGKILL && left.size() == 1) {
        EXPECT_EQ(left.begin()->rfind(".Relaz", 0), 0u) << *left.begin();
      } else {
        EXPECT_TRUE(left.empty()) << *left.begin();
      }
    }
    EXPECT_EQ(caught, 1) << "no run was caught while it wrote, in " << kTries << " tries";
    std::printf("[ ended mid-report ] %s: caught writing at run %d\n", strsignal(signalNumber), attempt);
  }
}

// A report that does not fit (a file-size limit, a full file system of
// 64 KiB or of 1 MiB) stops the run with the failure named, the earlier
// report whole and no temporary file left. The file systems are tmpfs
// mounts in a mount namespace the test process enters for itself.
TEST_F(TrussReportFault, AReportThatDoesNotFitLeavesTheEarlierOneWhole) {
  std::ostringstream data;
  WriteGirder(data, "Grande", -1, "\n");
  folder_.Put("grande.dat", data.str());
  folder_.Put("Relazione.txt", kEarlier);
  ProcessOptions limited = Options("grande.dat\n\n");
  limited.inChild = [] {
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
  };
  const ProcessResult r = Run(limited);
  EXPECT_EQ(r.exitStatus, 217) << testsupport::Describe(r).substr(0, 2000);
  EXPECT_EQ(r.err, ErrorLine("File I/O error"));
  EXPECT_EQ(folder_.Get("Relazione.txt"), kEarlier);
  EXPECT_EQ(Names(), (std::set<std::string>{"Relazione.txt", "grande.dat"}));

  if (!testsupport::MountNamespacesAvailable() || unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    std::printf("[ skipped ] full file systems: no mount namespace can be made here (needs root)\n");
    return;
  }
  for (const char* size : {"size=64k", "size=1m"}) {
    SCOPED_TRACE(size);
    const fs::path small = folder_ / "piccolo";
    fs::create_directory(small);
    ASSERT_EQ(mount("tmpfs", small.c_str(), "tmpfs", 0, size), 0) << std::strerror(errno);
    std::ofstream(small / "Relazione.txt") << kEarlier;
    ProcessOptions full = Options("../grande.dat\n\n");
    full.workingDirectory = small.string();
    const ProcessResult f = Run(full);
    EXPECT_EQ(f.exitStatus, 217) << testsupport::Describe(f).substr(0, 2000);
    EXPECT_EQ(f.err, ErrorLine("Disk Full"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(small)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Relazione.txt"});
    std::ifstream kept(small / "Relazione.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), kEarlier);
    kept.close();
    umount2(small.c_str(), MNT_DETACH);
    fs::remove(small);
  }
}

// Standard output that is the data file (`trussreport >> ponte.dat`,
// naming ponte.dat at the prompt, the answers from a file): the console
// would be appended to the data. The run stops with "Access denied" once
// the name is known, nothing written to the data file, no report made.
TEST_F(TrussReportFault, StandardOutputThatIsTheDataFileIsRefused) {
  folder_.Put("prova.dat", kProva);
  folder_.Put("answers.txt", "prova.dat\n\n");
  for (const char* redirection : {">>", "1<>"}) {
    ProcessOptions options = Options((folder_ / "answers.txt").string());
    options.inputMode = InputMode::kFile;
    options.argv = {"/bin/sh", "-c", std::string("exec \"$0\" ") + redirection + " prova.dat",
                    testsupport::ProgramPath("trussreport")};
    const ProcessResult r = Run(options);
    EXPECT_EQ(r.exitStatus, 217) << redirection << ": " << testsupport::Describe(r);
    EXPECT_EQ(r.err, ErrorLine("Access denied")) << redirection;
    EXPECT_EQ(folder_.Get("prova.dat"), kProva) << redirection;
    EXPECT_FALSE(folder_.Exists("Relazione.txt")) << redirection;
  }
}

// A stack of 32 KiB is enough for a whole run (no large buffer lives in a
// stack frame). A sanitized build needs far more stack for itself.
TEST_F(TrussReportFault, RunsWithASmallStack) {
  if (testsupport::SanitizedBuild()) GTEST_SKIP() << "AddressSanitizer needs a larger stack";
  folder_.Put("prova.dat", kProva);
  ProcessOptions options = Options("prova.dat\n\n");
  options.argv = {"/bin/sh", "-c", "ulimit -s 32 && exec \"$0\"", testsupport::ProgramPath("trussreport")};
  const ProcessResult r = Run(options);
  EXPECT_TRUE(r.exited && r.exitStatus == 0) << testsupport::Describe(r);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(folder_.Get("Relazione.txt").find("VERIFICATO"), std::string::npos);
}

}  // namespace
