// trussprompt --salva FILE: the girder typed is written as a data file the
// other programs read. Typed at a pseudo-terminal and run again by
// trussreport it gives the report the prompt showed; a malformed answer
// midway keeps what was typed before it; a file that cannot be written is
// refused before the dialogue; a run ended by a signal leaves the earlier
// file as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "testsupport/process_runner.h"
#include "testsupport/pty_harness.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ProcessOptions;
using testsupport::ProcessResult;

using Printed = std::vector<std::string>;  // the reactions, then each bar's "a-b force"

// The results as the prompt's pages show them (escape sequences removed).
Printed PromptResults(const std::string& output) {
  // Removes escape sequences (ESC, "[", digits or semicolons, then a letter) and every "\r", so
  // each line of the pages compares as plain text ending at "\n".
  const std::string text = std::regex_replace(output, std::regex("\x1b\\[[0-9;]*[A-Za-z]|\r"), "");
  // A reaction line is one of three heads followed by "=" and padding: "Appoggio   Fy", "Cerniera
  // Fx", or the blank-led "Fy" under it. Only the value, the first run without spaces after the
  // padding, is kept.
  const std::regex reaction(R"(^ (?:Appoggio   Fy|Cerniera   Fx|           Fy) = +(\S+)$)");
  // A bar line is two node numbers around " - " followed by its force. For example, "  1 - 2
  // -8.5" gives the entry "1-2 -8.5".
  const std::regex bar(R"(^ +(\d+) - (\d+) +(\S+)$)");
  Printed printed;
  std::smatch m;
  std::size_t start = 0;
  // Walks the text line by line. Text after the last "\n" is never examined, so an unterminated
  // final line adds nothing.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = text.substr(start, end - start);
    // Both patterns are tried on every line, and a line matching neither adds nothing, so entries
    // keep the order of the lines.
    if (std::regex_match(line, m, reaction)) printed.push_back(m[1]);
    if (std::regex_match(line, m, bar)) printed.push_back(std::string(m[1]) + "-" + std::string(m[2]) + " " + std::string(m[3]));
  }
  return printed;
}

// The same results as trussreport's report prints them.
Printed ReportResults(const std::string& report) {
  // Here each pattern ends in "\r", because the report's lines end in "\r\n" and nothing strips
  // them.
  const std::regex reaction(R"(^ (?:Appoggio   Fy|Cerniera   Fx|           Fy) = +(\S+)\r$)");
  // The report pads after the dash and puts the force between vertical bars. " 1 -  2 | -8.5 |"
  // gives "1-2 -8.5", the same entry the prompt's line gives.
  const std::regex bar(R"(^ +(\d+) - +(\d+) +\| +(\S+) \|\r$)");
  Printed printed;
  std::smatch m;
  std::size_t start = 0;
  for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
    // Takes the line with its "\n" and then drops that last byte. The "\r" the patterns expect
    // stays at the end.
    const std::string line = report.substr(start, end - start + 1).substr(0, end - start);
    if (std::regex_match(line, m, reaction)) printed.push_back(m[1]);
    if (std::regex_match(line, m, bar)) printed.push_back(std::string(m[1]) + "-" + std::string(m[2]) + " " + std::string(m[3]));
  }
  return printed;
}

// Runs trussreport in the scratch folder and answers its first question with the data file's name
// and an empty line. The report then lands in Relazione.txt beside the data.
ProcessResult RunReport(const testsupport::ScratchFolder& folder, const std::string& dataFile) {
  ProcessOptions options;
  options.argv = {testsupport::ProgramPath("trussreport")};
  options.workingDirectory = folder.string();
  options.input = dataFile + "\n\n";
  return testsupport::RunProcess(options);
}

TEST(TrussPromptSave, AGirderTypedAtTheTerminalIsTheReportsGirder) {
  testsupport::ScratchFolder folder("trussprompt_salva");
  // A 24-row, 80-column pseudo-terminal whose working folder is the scratch folder. Answers are
  // typed ending in "\r", as Enter sends them.
  testsupport::PtyHarness pty({testsupport::ProgramPath("trussprompt"), "--salva", "ponte.dat"}, 24, 80,
                              folder.string());
  ASSERT_TRUE(pty.started());
  ASSERT_TRUE(pty.ReadUntil(" Numero totale dei nodi = "));
  // In order: 5 nodes, then four values per node (node 2 is 1.5, 2, 0, -12.25), then "1" and "5".
  // That makes 1 + 20 + 2 = 23 answers, matching the saved lines below.
  const std::vector<std::string> answers = {"5",   "0", "0", "0", "0",     "1.5", "2", "0", "-12.25", "3", "0",
                                            "2.5", "0", "4.5", "2", "0", "-7.125", "6", "0", "0", "0", "1", "5"};
  // All answers are typed at once, without waiting for each question. The terminal keeps the typed
  // lines until trussprompt reads them.
  for (const std::string& answer : answers) pty.Send(answer + "\r");
  ASSERT_TRUE(pty.ReadUntil("Premi INVIO per visualizzare i risultati di calcolo."));
  pty.Send("\r");
  ASSERT_TRUE(pty.ReadUntil("Premi INVIO per visualizzare gli sforzi nelle aste."));
  pty.Send("\r");
  ASSERT_TRUE(pty.ReadUntil("Premi INVIO per chiudere il programma."));
  pty.Send("\r");
  // Only a normal exit with status 0 counts. A signal, or any other status, fails the test.
  const testsupport::ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
  // The saved file holds the name without ".dat", the node count, and one line per node (its
  // number and four values). It ends with the "1 5" line and "ALL".
  EXPECT_EQ(folder.Get("ponte.dat"),
            "ponte\n5\n1 0 0 0 0\n2 1.5 2 0 -12.25\n3 3 0 2.5 0\n4 4.5 2 0 -7.125\n5 6 0 0 0\n1 5\nALL\n");
  // Nothing else in the folder, so no temporary file was left beside the data.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"ponte.dat"});

  const Printed shown = PromptResults(pty.output());
  // Three reaction values plus seven bars. On failure the whole terminal output is printed, to
  // show what the pages held.
  ASSERT_EQ(shown.size(), 3u + 7u) << pty.output();
  ASSERT_EQ(RunReport(folder, "ponte.dat").exitStatus, 0);
  // The report from the saved file must give the same values, in the same order, as the prompt
  // showed.
  EXPECT_EQ(ReportResults(folder.Get("Relazione.txt")), shown);
}

TEST(TrussPromptSave, AMalformedAnswerKeepsWhatWasTypedBeforeIt) {
  testsupport::ScratchFolder folder("trussprompt_salva");
  ProcessOptions options;
  options.argv = {testsupport::ProgramPath("trussprompt"), "--salva=parziale.dat"};
  options.workingDirectory = folder.string();
  // Four nodes: node 1 is 0 0 0 0 and node 2 is 1 1 0 -10. Node 3's X is 2, and its Y, "0,5", is
  // the eleventh input line.
  options.input = "4\n0\n0\n0\n0\n1\n1\n0\n-10\n2\n0,5\n";  // node 3's Y with a decimal comma
  const ProcessResult r = testsupport::RunProcess(options);
  EXPECT_TRUE(r.exited && r.exitStatus == 217) << testsupport::Describe(r);
  EXPECT_EQ(r.err,
            "<stdin>:11:1: '0,5' non e' un numero: il separatore decimale e' il punto (risposta a \"Nodo 3 --> Y3 =\")\n"
            "trussprompt: i dati inseriti finora sono salvati in parziale.dat\n"
            "trussprompt: errore di esecuzione 217: Invalid input\n");
  // Only the two complete nodes are kept. Node 3's X, typed before the bad Y, is not saved.
  EXPECT_EQ(folder.Get("parziale.dat"), "parziale\n4\n1 0 0 0 0\n2 1 1 0 -10\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"parziale.dat"});
}

TEST(TrussPromptSave, AFileThatCannotBeWrittenIsRefusedBeforeTheDialogue) {
  testsupport::ScratchFolder folder("trussprompt_salva");
  // Each case gives the arguments after the program name and the whole text expected on standard
  // error.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--salva", "manca/ponte.dat"}, "trussprompt: impossibile salvare i dati in manca/ponte.dat (cartella inesistente)\n"},
      {{"--salva", "-"}, "trussprompt: i dati sostituirebbero lo standard output: indicare un altro nome per -\n"},
      {{"--salva"}, "Uso: trussprompt [--salva FILE | --help | --version]\n"},
      {{"--salva=a.dat", "b.dat"}, "Uso: trussprompt [--salva FILE | --help | --version]\n"},
  };
  for (const auto& c : cases) {
    ProcessOptions options;
    options.argv = {testsupport::ProgramPath("trussprompt")};
    options.argv.insert(options.argv.end(), c.arguments.begin(), c.arguments.end());
    options.workingDirectory = folder.string();
    options.input = "3\n";
    const ProcessResult r = testsupport::RunProcess(options);
    // Every case ends with status 2 and an empty standard output, so not even the first question
    // was printed.
    EXPECT_TRUE(r.exited && r.exitStatus == 2) << c.err << testsupport::Describe(r);
    EXPECT_EQ(r.out, "") << c.err;
    EXPECT_EQ(r.err, c.err);
  }
  // None of the refused runs left a file or folder behind, not even the missing "manca".
  EXPECT_TRUE(folder.Names().empty());
}

// Ended by a signal while the girder is typed: the earlier file stays as
// it was and no temporary file is left.
TEST(TrussPromptSave, ASignalLeavesTheEarlierFile) {
  testsupport::ScratchFolder folder("trussprompt_salva");
  // The same folder serves all three signals, each on a fresh "vecchio" file. A temporary file
  // left by one run would fail the names check of that run.
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    folder.Put("ponte.dat", "vecchio");
    testsupport::PtyHarness pty({testsupport::ProgramPath("trussprompt"), "--salva", "ponte.dat"}, 24, 80,
                                folder.string());
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.ReadUntil(" Numero totale dei nodi = "));
    pty.Send("3\r");
    ASSERT_TRUE(pty.ReadUntil(" Nodo 1 --> X1 = "));
    // The signal comes after the node count, while the dialogue waits for node 1's X.
    pty.SendSignal(signalNumber);
    const testsupport::ChildEnd end = pty.WaitForExit();
    // The run must end by the signal itself, not by an exit status.
    EXPECT_EQ(end.signal, signalNumber);
    EXPECT_EQ(folder.Get("ponte.dat"), "vecchio");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"ponte.dat"});
  }
}

}  // namespace
