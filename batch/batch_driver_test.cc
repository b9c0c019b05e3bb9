// RunTrussReport run again in the same process gives what a fresh process
// gives: the same transcript, standard error, exit status and report. The
// runs take place in one forked child (testsupport's repeated runs) with the
// console started once and a fixed clock, so the run time reads 0.00 and the
// report's date stamp is the golden one's.
#include "batch/batch_driver.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/trussreport_transcript.h"
#include "console/console.h"
#include "testsupport/fixed_clock.h"
#include "testsupport/repeated_runs.h"
#include "testsupport/run_ended.h"
#include "testsupport/scratch_folder.h"

using namespace datafile;
using namespace batch;

namespace {

using trussreport_transcript::kBanner;
using trussreport_transcript::Prompt;
using testsupport::RepeatedRuns;
using testsupport::RunEnded;
using testsupport::ThrowRunEnded;

// Where a copy of run i's report is kept.
std::string KeptReportName(int run) { return "Relazione." + std::to_string(run) + ".txt"; }

class TrussReportRepeated : public ::testing::Test {
 protected:
  // Runs the program once for each data file, each run answering
  // "prova.dat" and Enter; data file i is written before run i. The
  // folder starts with no report; `setUp` runs in the child before the
  // console starts.
  RepeatedRuns RunEach(const std::vector<std::string>& dataFiles,
                       const std::function<void()>& setUp = [] {},
                       BeforeReportOpens beforeReportOpens = nullptr) {
    const auto runs = static_cast<int>(dataFiles.size());
    std::filesystem::remove(folder_ / "Relazione.txt");
    for (int run = 0; run < runs; ++run) std::filesystem::remove(folder_ / KeptReportName(run));
    return testsupport::RunRepeatedlyInChild(
        folder_.string(), "prova.dat\n\n", runs,
        [&] {
          setUp();
          console::Start("trussreport", ThrowRunEnded);
        },
        [&](int run) {
          folder_.Put("prova.dat", dataFiles[static_cast<std::size_t>(run)]);
          testsupport::FixedClock clock;
          int exitStatus = -1;
          try {
            console::Finish(RunTrussReport(clock, *input_, *solution_, beforeReportOpens));  // as trussreport's main
          } catch (const RunEnded& end) {
            exitStatus = end.exitStatus;
          }
          std::error_code none;  // no report: nothing kept
          std::filesystem::copy_file(folder_ / "Relazione.txt", folder_ / KeptReportName(run), none);
          return exitStatus;
        });
  }

  std::string KeptReport(int run) const {
    return folder_.Exists(KeptReportName(run)) ? folder_.Get(KeptReportName(run)) : "(none)";
  }

  testsupport::ScratchFolder folder_{"trussreport_repeated"};
  std::unique_ptr<BatchInput> input_ = std::make_unique<BatchInput>();  // made once, as in main
  std::unique_ptr<core::TrussSolution<long double>> solution_ =
      std::make_unique<core::TrussSolution<long double>>(kMaxReportNodes);
};

const std::string kProvaAll = trussreport_transcript::kProvaWithoutOption + "ALL\n";

TEST_F(TrussReportRepeated, SecondRunRepeatsTheFirst) {
  struct Case {
    const char* what;
    std::string dataFile;
    int exitStatus;
    std::string out;  // the known transcript
    std::string err;
    std::string report;
  };
  const std::string workedOut =
      kBanner + Prompt("prova.dat") + trussreport_transcript::kValidatedAll +
      trussreport_transcript::Closing("0.00", trussreport_transcript::kReportWrittenLine);
  const std::string workedReport =
      trussreport_transcript::JoinCrLf(trussreport_transcript::GoldenLines("prova_all.txt"));
  const Case cases[] = {
      {"worked example", kProvaAll, 0, workedOut, "", workedReport},
      {"worked example, no line end after the option: the reading meets the end of the file",
       trussreport_transcript::kProvaWithoutOption + "ALL", 0, workedOut, "", workedReport},
      {"malformed number: the run stops in the middle of the data file", "T\n3\n1 0,0 0 0 0\n", 217,
       kBanner + Prompt("prova.dat"),
       "prova.dat:3:3: '0,0' non e' un numero: il separatore decimale e' il punto\n"
       "trussreport: errore di esecuzione 217: Invalid input\n",
       "(none)"},
      {"unsolvable", "Verticale\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 0 2 0 0\n1 3\nRES\n", 1,
       kBanner + Prompt("prova.dat") +
           "\n OK - Il file di input dei dati e' corretto.\n\n"
           " Opzione RES attiva: verranno stampati solo i risultati del calcolo.\n\n"
           " ERRORE - La struttura non e' calcolabile:\n"
           "  I nodi vincolo 1 e 3 hanno la stessa ascissa X.\n\n"
           " Premi INVIO per chiudere il programma.",
       "prova.dat:3:1: i nodi vincolo 1 e 3 hanno la stessa ascissa X (righe 3 e 5)\n", "(none)"},
  };
  for (const auto& c : cases) {
    const RepeatedRuns r = RunEach({c.dataFile, c.dataFile});
    ASSERT_TRUE(r.end.exited && r.end.exitStatus == 0) << c.what;
    for (int run = 0; run < 2; ++run) {
      EXPECT_EQ(r.runs[run].out, c.out) << c.what << ", run " << run;
      EXPECT_EQ(r.runs[run].err, c.err) << c.what << ", run " << run;
      EXPECT_EQ(r.runs[run].exitStatus, c.exitStatus) << c.what << ", run " << run;
      EXPECT_EQ(KeptReport(run), c.report) << c.what << ", run " << run;
    }
  }
}

// A report write that fails ends the run with the report still open; the
// next run must find it closed and unlocked, and fail the same way, not
// be refused the file as if another run held it.
TEST_F(TrussReportRepeated, AReportLeftOpenByTheErrorStopIsClosed) {
  const RepeatedRuns r = RunEach({kProvaAll, kProvaAll}, [] {
    const rlimit limit{1024, 1024};  // below the report's size
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
  });
  ASSERT_TRUE(r.end.exited && r.end.exitStatus == 0);
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(r.runs[run].out, kBanner + Prompt("prova.dat") + trussreport_transcript::kValidatedAll) << run;
    EXPECT_EQ(r.runs[run].err, "trussreport: errore di esecuzione 217: File I/O error\n") << run;
    EXPECT_EQ(r.runs[run].exitStatus, 217) << run;
  }
}

// A three-node file that names node 5 as its roller fails its check in a
// fresh run (slot 5 holds no node number); after a five-node run filled
// slot 5 it must still fail, not reach the solver with a support outside
// the truss.
TEST_F(TrussReportRepeated, NodeNumbersOfAnEarlierRunAreGone) {
  const std::string threeNamingFive = "Tre\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n1 5\nALL\n";
  const std::string five = "Cinque\n5\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n4 3 1 0 -10\n5 4 0 0 0\n1 5\nALL\n";
  const RepeatedRuns r = RunEach({threeNamingFive, five, threeNamingFive});
  ASSERT_TRUE(r.end.exited && r.end.exitStatus == 0);
  EXPECT_EQ(r.runs[0].out, kBanner + Prompt("prova.dat") +
                               "\n ERRORE - Il file di input dei dati non e' corretto.\n"
                               " Correggere il file dei dati di input e riavviare il programma.\n\n"
                               " Premi INVIO per chiudere il programma.");
  EXPECT_EQ(r.runs[0].exitStatus, 1);
  EXPECT_EQ(r.runs[1].exitStatus, 0) << r.runs[1].out;
  EXPECT_EQ(r.runs[2].out, r.runs[0].out);
  EXPECT_EQ(r.runs[2].exitStatus, 1);
}

// Another process puts a link to the data file in the report's place
// after the prompt's check and before the report opens (the hook runs in
// that moment): the report must not empty the data file. Each case is one
// run, since a second run's prompt would see the link and refuse the name.
TEST_F(TrussReportRepeated, ALinkToTheDataFileMadeAfterThePromptIsRefused) {
  struct Case {
    const char* what;
    BeforeReportOpens link;
  };
  const Case cases[] = {
      // in the child: a link that cannot be made ends it, and the test fails
      {"a hard link", [] { if (link("prova.dat", "Relazione.txt") != 0) _exit(125); }},
      {"a symbolic link", [] { if (symlink("prova.dat", "Relazione.txt") != 0) _exit(125); }},
      {"a chain of symbolic links", [] {
         if (symlink("./prova.dat", "altro.dat") != 0 || symlink("altro.dat", "Relazione.txt") != 0) _exit(125);
       }},
  };
  for (const Case& c : cases) {
    const RepeatedRuns r = RunEach({kProvaAll}, [] {}, c.link);
    ASSERT_TRUE(r.end.exited && r.end.exitStatus == 0) << c.what;
    EXPECT_EQ(r.runs[0].out, kBanner + Prompt("prova.dat") + trussreport_transcript::kValidatedAll)
        << c.what;
    EXPECT_EQ(r.runs[0].err, "trussreport: errore di esecuzione 217: Access denied\n") << c.what;
    EXPECT_EQ(r.runs[0].exitStatus, 217) << c.what;
    EXPECT_EQ(folder_.Get("prova.dat"), kProvaAll) << c.what;
    std::filesystem::remove(folder_ / "altro.dat");
  }
}

}  // namespace
