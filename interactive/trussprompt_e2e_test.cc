// trussprompt run as a user runs it: whole redirected transcripts (a form
// feed for each cleared screen), the re-ask loops, the error page, the
// error stop, the largest truss, and how its double arithmetic differs
// from trussreport's extended one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/trussprompt_transcript.h"
#include "testsupport/girder_text.h"
#include "testsupport/process_runner.h"
#include "testsupport/pty_harness.h"

namespace {

// Wide enough for a 64-bit significand times 1000 (under 2^74) without overflow.
__extension__ typedef unsigned __int128 Uint128;  // exact products of significands

using testsupport::ProcessOptions;
using testsupport::ProcessResult;

// The answers come through a non-terminal standard input. The run has a 60-second limit: a timeout
// fails the test, but the partial result is still returned.
ProcessResult RunPrompt(const std::string& answers) {
  ProcessOptions options;
  options.argv = {testsupport::ProgramPath("trussprompt")};
  options.input = answers;
  options.timeoutMs = 60000;
  ProcessResult result = RunProcess(options);
  EXPECT_FALSE(result.timedOut);
  return result;
}

using trussprompt_transcript::kBanner;
using trussprompt_transcript::NodeBlock;
using trussprompt_transcript::SummaryRow;

TEST(TrussPromptRun, ThreeNodeTrussWholeTranscript) {
  const ProcessResult r = RunPrompt(trussprompt_transcript::kThreeNodeAnswers);
  EXPECT_EQ(r.out, trussprompt_transcript::kThreeNodeTranscript);
  EXPECT_EQ(r.exitStatus, 0) << testsupport::Describe(r);
  EXPECT_EQ(r.err, "");
}

TEST(TrussPromptRun, FourNodeTrussResultPages) {
  // Four nodes at (0,0), (1,1), (2,0) and (2,1), with a load of (2,-4) on node 4. The pin is on
  // node 1 and the roller on node 3. The three empty lines answer the summary wait and the two
  // result-page waits.
  const ProcessResult r =
      RunPrompt("4\n0 0\n0\n0\n0\n1\n1\n0\n0\n2\n0\n0\n0\n2\n1\n2\n-4\n1\n3\n\n\n\n");
  const std::string results =
      "\f\n ========== RISULTATI DEL CALCOLO ==========\n\n REAZIONI VINCOLARI:\n\n"
      " Appoggio   Fy =     5.000\n\n Cerniera   Fx =    -1.999\n            Fy =    -0.999\n\n\n"
      " Premi INVIO per visualizzare gli sforzi nelle aste."
      "\f ASTA Nodo-Nodo     SFORZO NELL'ASTA\n -----------------------------------\n"
      "      1 - 2                    1.414\n"
      "      1 - 3                    1.000\n"
      "      2 - 3                   -1.413\n"
      "      2 - 4                    2.000\n"
      "      3 - 4                   -3.999\n"
      "\n Somma forze nei nodi =        0.000\n\n\n Premi INVIO per chiudere il programma.";
  // The result pages end the output, so only its last results.size() bytes are compared. The
  // ASSERT keeps substr from starting before the beginning.
  ASSERT_GE(r.out.size(), results.size());
  EXPECT_EQ(r.out.substr(r.out.size() - results.size()), results);
  // "0 0" answers X1 with 0; the rest of its line is dropped.
  EXPECT_NE(r.out.find(" Nodo 1 --> X1 = 0 0\n Nodo 1 --> Y1 = 0\n"), std::string::npos);
  EXPECT_EQ(r.exitStatus, 0);
}

// The screen samples: node 1 answered 0, 2.5, 0, -10, and the start of both
// result pages for four nodes with a load of -10 on node 4.
TEST(TrussPromptRun, ScreenSamples) {
  const ProcessResult r =
      RunPrompt("4\n0\n2.5\n0\n-10\n1\n1\n0\n0\n2\n0\n0\n0\n3\n1\n0\n-10\n1\n3\n\n\n\n");
  // Node 1 appears in the summary twice: once with its coordinates and once with its load.
  EXPECT_NE(r.out.find(NodeBlock(1, "0", "2.5", "0", "-10")), std::string::npos);
  EXPECT_NE(r.out.find(SummaryRow(1, "    0.000", "    2.500")), std::string::npos);
  EXPECT_NE(r.out.find(SummaryRow(1, "    0.000", "  -10.000")), std::string::npos);
  EXPECT_EQ(r.exitStatus, 0);

  // Node 1 is moved to the origin with no load, so only node 4 carries -10. Each page is found
  // from the form feed that clears the screen for it.
  const ProcessResult pages =
      RunPrompt("4\n0\n0\n0\n0\n1\n1\n0\n0\n2\n0\n0\n0\n3\n1\n0\n-10\n1\n3\n\n\n\n");
  EXPECT_NE(pages.out.find("\f\n ========== RISULTATI DEL CALCOLO ==========\n\n REAZIONI VINCOLARI:\n\n"
                           " Appoggio   Fy =    15.000\n"),
            std::string::npos);
  EXPECT_NE(pages.out.find("\f ASTA Nodo-Nodo     SFORZO NELL'ASTA\n -----------------------------------\n"
                           "      1 - 2                    7.071\n"),
            std::string::npos);
  EXPECT_NE(pages.out.find("\n Somma forze nei nodi =        0.000\n\n\n"), std::string::npos);
}

TEST(TrussPromptRun, CountsAndSupportsAreAskedAgain) {
  // The node count 100001 is above the limit and 1 is below 2, and each is asked again. The pin
  // answers 0 and 3 and the roller answer 0 fall outside 1..2.
  const ProcessResult r = RunPrompt("100001\n1\n2\n0\n0\n0\n0\n1\n0\n0\n0\n0\n3\n1\n0\n2\n\n\n\n");
  const std::string reask = " >>> Inserire il nuovo valore = ";
  const std::string expected =
      kBanner + " Numero totale dei nodi = 100001\n\n" +
      " Il numero totale dei nodi deve essere <= 100'000.\n" + reask + "1\n" +
      " Il numero totale dei nodi deve essere >= 2.\n" + reask + "2\n" +
      "\n Fornire le coordinate di ogni nodo - Ni(Xi;Yi)\n" + NodeBlock(1, "0", "0", "0", "0") +
      NodeBlock(2, "1", "0", "0", "0") + "\n Nodo vincolo CERNIERA = 0\n" +
      " Il nodo vincolo deve essere compreso tra 1 e 2.\n" + reask + "3\n" +
      " Il nodo vincolo deve essere compreso tra 1 e 2.\n" + reask + "1\n" +
      " Nodo vincolo APPOGGIO = 0\n Il nodo vincolo deve essere compreso tra 1 e 2.\n" + reask +
      "2\n\n\f";
  // Only the text up to the first form feed is compared.
  EXPECT_EQ(r.out.substr(0, expected.size()), expected);
  EXPECT_EQ(r.exitStatus, 0);

  // Both nodes have x = 5, so the roller on node 2 is refused. The input then runs out while the
  // roller is being asked again.
  const ProcessResult same = RunPrompt("2\n5\n0\n0\n0\n5\n1\n0\n0\n1\n2\n");
  EXPECT_NE(same.out.find(" Nodo vincolo APPOGGIO = 2\n"
                          " I nodi CERNIERA e APPOGGIO devono avere ascisse X diverse.\n" + reask),
            std::string::npos);
  EXPECT_EQ(same.exitStatus, 217);  // the input ended while the roller was asked again
}

TEST(TrussPromptRun, UnsolvableTrussEndsOnTheErrorPage) {
  // Nodes (0,0), (1,0) and (2,0) lie on one line. The two empty lines answer the summary wait and
  // the error page's wait.
  const ProcessResult r =
      RunPrompt("3\n0\n0\n0\n0\n1\n0\n0\n0\n2\n0\n0\n-1\n1\n3\n\n\n");
  const std::string page =
      " Premi INVIO per visualizzare i risultati di calcolo."
      "\f\n ERRORE - La struttura non e' calcolabile:\n  I nodi 1, 2 e 3 sono allineati.\n\n"
      " Premi INVIO per chiudere il programma.";
  ASSERT_GE(r.out.size(), page.size());
  EXPECT_EQ(r.out.substr(r.out.size() - page.size()), page);
  EXPECT_EQ(r.exitStatus, 1);
}

TEST(TrussPromptRun, MalformedAnswerOrEndOfInputStops) {
  const struct {
    const char* what;
    const char* answers;
  } cases[] = {
      {"decimal comma", "3\n2,5\n"},
      {"point in a whole number", "3.0\n"},
      {"end of input", "3\n0\n"},
      {"no input at all", ""},
  };
  for (const auto& c : cases) {
    const ProcessResult r = RunPrompt(c.answers);
    EXPECT_EQ(r.exitStatus, 217) << c.what;
    EXPECT_NE(r.err.find("Invalid input"), std::string::npos) << c.what;
    // "RIEPILOGO" never appearing shows that each stop came before the input summary.
    EXPECT_EQ(r.out.find("RIEPILOGO"), std::string::npos) << c.what;
  }
}

TEST(TrussPromptRun, EmptyLinesWaitWithoutRepeatingThePrompt) {
  // An empty line and a blank line are both waited through, and the prompt is not shown again.
  // "1e3" is accepted as 1000.
  const ProcessResult r = RunPrompt("\n  \n2\n0\n0\n0\n0\n1e3\n0\n0\n0\n1\n2\n\n\n\n");
  EXPECT_NE(r.out.find(" Numero totale dei nodi = \n  \n2\n\n\n Fornire"), std::string::npos);
  EXPECT_NE(r.out.find(" Nodo 2 :  1000.000       0.000\n"), std::string::npos);
  EXPECT_EQ(r.exitStatus, 0);
}

TEST(TrussPromptRun, LargestTrussListsEveryBar) {
  const ProcessResult r = RunPrompt(
      testsupport::Answers({.nodes = 100000, .loaded = testsupport::LoadedNodes::kEvery}) +
      "\n\n\n");
  ASSERT_EQ(r.exitStatus, 0) << testsupport::Describe(r).substr(0, 2000);
  const std::size_t barPage = r.out.rfind('\f');
  ASSERT_NE(barPage, std::string::npos);
  std::istringstream page(r.out.substr(barPage + 1));
  int barLines = 0;
  std::string line, last;
  // The first getline takes the column heading. Bar rows are the only lines that begin with six
  // spaces: the dashes and the "Somma" line begin with one.
  for (std::getline(page, line); std::getline(page, line);) {
    if (line.rfind("      ", 0) == 0) {
      ++barLines;
      last = line;
    }
  }
  // 2n - 3 bars for n = 100000 nodes: 200000 - 3 = 199997.
  EXPECT_EQ(barLines, 199997);
  EXPECT_EQ(last.substr(0, 20), "      99999 - 100000");
  EXPECT_NE(r.out.find(" Somma forze nei nodi =    "), std::string::npos);
}

// The three-node truss with a load of -2.001 gives a roller reaction of
// 2.001/2, which lies just on either side of 1.0005 in the two formats: the
// report (extended) prints 1.001, the prompt (double) prints 1.000.
TEST(TrussPromptRun, DoubleArithmeticPrintsOtherDigitsThanExtended) {
  // Independent check of the stored values, in exact integer arithmetic:
  // the double nearest to 2.001 lies below it, the extended one above it.
  const double d = 2.001;
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  // Adding the implicit bit to the 52 stored bits gives m with d = m / 2^51, because 2.001 has
  // exponent 1. So d < 2.001 exactly when m * 1000 < 2001 * 2^51.
  const Uint128 doubleSignificand = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  EXPECT_LT(doubleSignificand * 1000, static_cast<Uint128>(2001) << 51);  // d < 2.001
  const long double e = 2.001L;
  uint64_t extendedSignificand;
  std::memcpy(&extendedSignificand, &e, sizeof extendedSignificand);  // explicit leading bit, 2^1 scale
  // Here d = m / 2^62 with the 64-bit significand, so e > 2.001 exactly when m * 1000 > 2001 *
  // 2^62.
  EXPECT_GT(static_cast<Uint128>(extendedSignificand) * 1000,
            static_cast<Uint128>(2001) << 62);  // e > 2.001
  // Half of each (exact) is below or above 1.0005: RoundTo3 gives 1.000 and 1.001.

  const ProcessResult prompt = RunPrompt("3\n0\n0\n0\n0\n1\n1\n0\n-2.001\n2\n0\n0\n0\n1\n3\n\n\n\n");
  // Nodes (0,0), (1,1) and (2,0), with a load of -2.001 on node 2, pin on node 1 and roller on
  // node 3.
  EXPECT_NE(prompt.out.find(" Appoggio   Fy =     1.000\n"), std::string::npos);

  namespace fs = std::filesystem;
  // The process id keeps parallel runs apart.
  const fs::path folder = fs::path(::testing::TempDir()) / ("precision_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The same girder as a data file for trussreport, titled P, with supports 1 3 and the option
  // RES.
  std::ofstream(folder / "p.dat") << "P\n3\n1 0 0 0 0\n2 1 1 0 -2.001\n3 2 0 0 0\n1 3\nRES\n";
  ProcessOptions options;
  options.argv = {testsupport::ProgramPath("trussreport")};
  options.workingDirectory = folder.string();
  options.input = "p.dat\n\n";
  const ProcessResult report = RunProcess(options);
  EXPECT_EQ(report.exitStatus, 0);
  // The report's lines end in CRLF, hence the binary read and the "\r\n" searched for.
  std::ifstream in(folder / "Relazione.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(" Appoggio   Fy =     1.001\r\n"), std::string::npos);
  fs::remove_all(folder);
}

TEST(TrussPromptTerminal, ClearScreenKeyWaitsAndNoRepeatedPrompt) {
  // A real pseudo-terminal of 24 rows by 80 columns, so the clear-screen and key-wait code takes
  // its terminal path rather than the form feed used on redirected output.
  testsupport::PtyHarness pty({testsupport::ProgramPath("trussprompt")}, 24, 80);
  ASSERT_TRUE(pty.started());
  ASSERT_TRUE(pty.ReadUntil(" Numero totale dei nodi = "));
  EXPECT_EQ(pty.output().find("\x1b["), std::string::npos);  // no colour is ever set
  pty.Send("\r");  // an empty answer: the cursor moves on, the prompt is not repeated
  pty.Send("2\r");
  ASSERT_TRUE(pty.ReadUntil(" Nodo 1 --> X1 = "));
  // Looks for a second copy of the prompt after the first one. It must be absent.
  EXPECT_EQ(pty.output().find(" Numero totale dei nodi = ", 10 + pty.output().find("Numero totale")),
            std::string::npos);
  for (const char* answer : {"0\r", "0\r", "0\r", "0\r", "1\r", "0\r", "0\r", "-8\r", "1\r", "2\r"}) {
    pty.Send(answer);
  }
  ASSERT_TRUE(pty.ReadUntil("Premi INVIO per visualizzare i risultati di calcolo."));
  // At a terminal the screen is cleared by cursor home plus erase, not by a form feed.
  EXPECT_NE(pty.output().find("\x1b[H\x1b[2J"), std::string::npos);
  pty.Send("\x1b[B");  // an arrow: its second part also satisfies the next wait
  ASSERT_TRUE(pty.ReadUntil("Premi INVIO per chiudere il programma."));
  EXPECT_NE(pty.output().find(" Appoggio   Fy =     8.000"), std::string::npos);
  // Any key ends the last wait, not only Enter.
  pty.Send("x");
  const testsupport::ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.exitStatus, 0);
  termios after{};
  ASSERT_TRUE(pty.CurrentMode(after));
  // The terminal's input mode after exit must equal the mode from before the program started.
  EXPECT_TRUE(testsupport::SameInputMode(after, pty.initialMode()));
}

}  // namespace
