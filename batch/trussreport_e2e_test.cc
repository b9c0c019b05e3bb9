// trussreport run as a user runs it: redirected, comparing whole transcripts
// and exit statuses, and once in a pseudo-terminal for the colours, the key
// wait and the terminal's restoration. Each test works in its own folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "testsupport/trussreport_transcript.h"
#include "testsupport/girder_text.h"
#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/pty_harness.h"

namespace {

namespace fs = std::filesystem;
using trussreport_transcript::kBanner;
using trussreport_transcript::Prompt;
using testsupport::ProcessOptions;
using testsupport::ProcessResult;

// The closing sequence with the run time's seconds as T (WithoutSeconds);
// the second credit line tells whether this run wrote the report.
std::string Closing(const std::string& secondCreditLine) {
  // The seconds are passed as "T" because WithoutSeconds has already turned the run's own seconds
  // into T, so one expected closing matches a run of any length.
  return trussreport_transcript::Closing("T", secondCreditLine);
}
// The closing of a run that wrote Relazione.txt; a test of a run that writes no report builds its
// own closing with a different second credit line.
const std::string kClosing = Closing(trussreport_transcript::kReportWrittenLine);

// The run-time line's seconds become T, so transcripts compare whole.
std::string WithoutSeconds(const std::string& console) {
  // Only seconds with exactly two decimals match, such as "2.25" or "86399.75"; a line in any
  // other form keeps its digits, and the whole-transcript comparison then fails. The static regex
  // is compiled once.
  static const std::regex seconds("Tempo di esecuzione  : [0-9]+\\.[0-9][0-9] secondi");
  return std::regex_replace(console, seconds, "Tempo di esecuzione  : T secondi");
}

// The shared data text without its option line; each test appends its option, as in kProva +
// "ALL\n".
const std::string& kProva = trussreport_transcript::kProvaWithoutOption;

// Each test gets its own folder_, which is the working directory of every run, so data files and
// reports never cross between tests.
class TrussReportRun : public ::testing::Test {
 protected:
  // Runs the program with these console lines; the run-time line's seconds
  // become T so transcripts compare whole.
  ProcessResult Run(const std::string& input) {
    ProcessOptions options;
    options.argv = {testsupport::ProgramPath("trussreport")};
    options.workingDirectory = folder_.string();
    options.input = input;
    // The timeout check is an EXPECT, not an ASSERT, so a stuck run still reaches the transcript
    // comparison and shows what it printed.
    ProcessResult result = RunProcess(options);
    EXPECT_FALSE(result.timedOut);
    // Seconds are replaced after the run and before any comparison, so a slow machine cannot
    // change a transcript.
    result.out = WithoutSeconds(result.out);
    return result;
  }

  // The program opens the typed data name and writes Relazione.txt relative to this folder.
  testsupport::ScratchFolder folder_{"trussreport"};
};

TEST_F(TrussReportRun, SuccessfulRunWithEachOptionAnnouncement) {
  const struct {
    const char* option;
    std::string announcement;
  } cases[] = {
      {"ALL", " Opzione ALL attiva: verra' stampato tutto (dati input e risultati).\n\n"},
      {"inp", " Opzione INP attiva: verranno stampati solo i dati di input.\n\n"},
      {"RES", " Opzione RES attiva: verranno stampati solo i risultati del calcolo.\n\n"},
      {"Inp",
       " Il file prova.dat non contiene un set di istruzioni valido\n"
       " (INP/inp, RES/res/, ALL,all) che definisca il contenuto\n"
       " del file Relazione.txt.\n"
       " >>> Esso viene posto di defaul pari a : ALL\n\n\n"},
  };
  // "Inp" is neither all upper case nor all lower case, so it counts as no valid option. The
  // program explains this and falls back to ALL, which is why its announcement is the long one.
  for (const auto& c : cases) {
    // The option line ends in "\r\n", so each option is also read from a file with CRLF line ends.
    folder_.Put("prova.dat", kProva + c.option + "\r\n");
    // The input is the name, then an empty line that answers the closing key wait.
    const ProcessResult r = Run("prova.dat\n\n");
    EXPECT_EQ(r.out, kBanner + Prompt("prova.dat") + "\n OK - Il file di input dei dati e' corretto.\n\n" +
                         c.announcement + kClosing)
        << c.option;
    EXPECT_EQ(r.exitStatus, 0) << testsupport::Describe(r);
    EXPECT_EQ(r.err, "");
    // The first 15 bytes are CRLF (2), twelve spaces (12) and the banner's '*' (1). This proves a
    // report was written in each case without pinning its contents.
    EXPECT_EQ(folder_.Get("Relazione.txt").substr(0, 15), "\r\n            *");
  }
}

TEST_F(TrussReportRun, PromptRepeatsUntilAFileOpens) {
  folder_.Put("prova.dat", kProva + "ALL\n");
  fs::create_directory(folder_ / "cartella");
  const std::string longName(60, 'p');
  // Each refused answer brings the prompt back: an empty line, blanks only, a folder, and a
  // 60-character name that exists nowhere. Only prova.dat opens.
  const ProcessResult r = Run("\n   \ncartella\n" + longName + "\nprova.dat\n\n");
  const std::string empty = " Scrivere il nome del file di input corretto (NOME.ESTENSIONE).\n\n";
  const std::string missing = " Il file indicato non esiste, controllare e riprovare.\n\n";
  const std::string expected = kBanner + Prompt("") + empty + Prompt("   ") + missing +
                               Prompt("cartella") + missing + Prompt(longName) + missing +
                               Prompt("prova.dat") + "\n OK";
  // Only the start up to "\n OK" is compared; the rest of the ALL run is checked in full
  // elsewhere.
  EXPECT_EQ(r.out.substr(0, expected.size()), expected);
  EXPECT_EQ(r.exitStatus, 0);
}

TEST_F(TrussReportRun, NameIsCutToFiftyCharacters) {
  const std::string name(50, 'n');
  folder_.Put(name, kProva + "ALL\n");
  // The 55 typed characters are cut to their first 50, which is exactly the file's name, so
  // "EXTRA" is dropped and the file opens.
  const ProcessResult r = Run(name + "EXTRA\n\n");
  EXPECT_NE(r.out.find(" OK - Il file di input dei dati e' corretto."), std::string::npos);
  EXPECT_EQ(r.exitStatus, 0);
}

// A shell script runs trussreport on a data file of 10000 nodes, next to
// the report of an earlier run: the exit status tells it that no report was
// written, the earlier one is untouched, and no console line says that a
// report was written or points at "Relazione.txt".
TEST_F(TrussReportRun, NodeLimitTellsAScriptThatNoReportWasWritten) {
  folder_.Put("Relazione.txt", "earlier report");
  // 10000 nodes is one more than the 9999 the program accepts.
  folder_.Put("grande.dat", testsupport::DataFile({.nodes = 10000,
                                                   .loaded = testsupport::LoadedNodes::kEven,
                                                   .title = "Grande"}));
  ProcessOptions options;
  // Because "script" fills $0, "$1" is the program's path. Its standard output goes to
  // console.txt, and echo reports its exit status to the test's own output.
  options.argv = {"/bin/sh", "-c", "printf 'grande.dat\\n\\n' | \"$1\" > console.txt; echo \"status $?\"",
                  "script", testsupport::ProgramPath("trussreport")};
  options.workingDirectory = folder_.string();
  const ProcessResult script = RunProcess(options);
  EXPECT_EQ(script.out, "status 1\n") << testsupport::Describe(script);
  EXPECT_EQ(folder_.Get("Relazione.txt"), "earlier report");
  const std::string console = WithoutSeconds(folder_.Get("console.txt"));
  EXPECT_EQ(console, kBanner + Prompt("grande.dat") +
                         " Il numero totale dei nodi deve essere <= 9'999.\n"
                         " Correggi il file di input e riavvia il programma.\n\n\n" +
                         Closing(" Nessuna relazione di calcolo e' stata scritta."));
  // Neither the report's name nor "scritta nel file" may appear, so the console never suggests
  // that a report exists.
  EXPECT_EQ(console.find("Relazione.txt"), std::string::npos);
  EXPECT_EQ(console.find("scritta nel file"), std::string::npos);
}

TEST_F(TrussReportRun, ValidationFailureEndsAfterItsOwnPrompt) {
  folder_.Put("Relazione.txt", "earlier report");
  folder_.Put("errato.dat", "Errato\n3\n0 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n1 3\nALL\n");
  const ProcessResult r = Run("errato.dat\n\n");
  // A validation failure ends at the key-wait prompt, with no trailing newline and no closing
  // sequence, and exits with status 1.
  EXPECT_EQ(r.out, kBanner + Prompt("errato.dat") +
                       "\n ERRORE - Il file di input dei dati non e' corretto.\n"
                       " Correggere il file dei dati di input e riavviare il programma.\n\n"
                       " Premi INVIO per chiudere il programma.");
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(folder_.Get("Relazione.txt"), "earlier report");
}

TEST_F(TrussReportRun, EmptyDataFileFailsValidation) {
  folder_.Put("vuoto.dat", "");
  const ProcessResult r = Run("vuoto.dat\n\n");
  // An empty file is a validation failure (status 1), not a read fault (status 217).
  EXPECT_NE(r.out.find(Prompt("vuoto.dat") + "\n ERRORE - Il file"), std::string::npos);
  EXPECT_EQ(r.exitStatus, 1);
}

TEST_F(TrussReportRun, MalformedNumbersStopTheRun) {
  const struct {
    const char* what;
    std::string data;
    std::string after;  // console text after the prompt's blank line
  } cases[] = {
      {"decimal comma", "T\n3\n1 0,0 0 0 0\n", ""},
      {"point in a node number", "T\n3\n1.0 0 0 0 0\n", ""},
      {"missing node line", "T\n3\n1 0 0 0 0\n2 1 1 0 0\n", ""},
      {"fault after the node lines", "T\n2\n1 0 0 0 0\n2 1 0 0 0\n1 2,0\nALL\n", "\n"},
      {"count above 32 bits", "T\n2147483648\n", ""},
  };
  // Relazione.txt is reset in every case, so a report written by one case cannot hide a write by
  // the next.
  for (const auto& c : cases) {
    folder_.Put("Relazione.txt", "earlier report");
    folder_.Put("errato.dat", c.data);
    const ProcessResult r = Run("errato.dat\n\n");
    EXPECT_EQ(r.out, kBanner + Prompt("errato.dat") + c.after) << c.what;
    // A malformed number stops the run with status 217 and "Invalid input" on standard error.
    // "2147483648" is one more than the largest 32-bit signed int.
    EXPECT_EQ(r.exitStatus, 217) << c.what;
    EXPECT_NE(r.err.find("Invalid input"), std::string::npos) << c.what;
    EXPECT_EQ(folder_.Get("Relazione.txt"), "earlier report") << c.what;
  }
}

TEST_F(TrussReportRun, EndOfInputAtThePromptStopsTheRun) {
  // After the missing name the input ends at the repeated prompt. The console stops on the prompt
  // text with no newline, and the run ends with 217.
  const ProcessResult r = Run("nessuno.dat\n");
  EXPECT_EQ(r.out, kBanner + Prompt("nessuno.dat") +
                       " Il file indicato non esiste, controllare e riprovare.\n\n"
                       " Nome file dati input = ");
  EXPECT_EQ(r.exitStatus, 217);
  EXPECT_NE(r.err.find("Invalid input"), std::string::npos);
}

TEST_F(TrussReportRun, UnsolvableTrussIsRefusedUnlessOnlyInputIsAsked) {
  // Nodes 1 and 3 both sit at x = 0 ("1 0 ..." and "3 0 2 ..."), which the calculation refuses.
  const std::string sameAbscissa = "Verticale\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 0 2 0 0\n1 3\n";
  folder_.Put("Relazione.txt", "earlier report");
  folder_.Put("v.dat", sameAbscissa + "RES\n");
  const ProcessResult refused = Run("v.dat\n\n");
  EXPECT_EQ(refused.out, kBanner + Prompt("v.dat") +
                             "\n OK - Il file di input dei dati e' corretto.\n\n"
                             " Opzione RES attiva: verranno stampati solo i risultati del calcolo.\n\n"
                             " ERRORE - La struttura non e' calcolabile:\n"
                             "  I nodi vincolo 1 e 3 hanno la stessa ascissa X.\n\n"
                             " Premi INVIO per chiudere il programma.");
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(folder_.Get("Relazione.txt"), "earlier report");

  // With INP only the input is printed, so the same truss yields a report that lists node 3 at
  // (0.000, 2.000).
  folder_.Put("v.dat", sameAbscissa + "INP\n");
  const ProcessResult written = Run("v.dat\n\n");
  EXPECT_EQ(written.exitStatus, 0);
  EXPECT_NE(folder_.Get("Relazione.txt").find(" Nodo :    3 |     0.000 |     2.000 |"), std::string::npos);
}

TEST_F(TrussReportRun, ReportFileFailuresStopTheRun) {
  const struct {
    const char* what;
    void (*prepare)(const fs::path& report);
    const char* failure;
  } cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Access denied"},
      {"a link to a full disk", [](const fs::path& p) { fs::create_symlink("/dev/full", p); },
       "Disk Full"},
  };
  for (const auto& c : cases) {
    // remove_all clears the previous case's folder or link before the next one is made.
    fs::remove_all(folder_ / "Relazione.txt");
    c.prepare(folder_ / "Relazione.txt");
    folder_.Put("prova.dat", kProva + "ALL\n");
    const ProcessResult r = Run("prova.dat\n\n");
    EXPECT_EQ(r.exitStatus, 217) << c.what;
    EXPECT_NE(r.err.find(c.failure), std::string::npos) << c.what << ": " << r.err;
    // The run stops before its closing, so the run-time line never appears.
    EXPECT_EQ(r.out.find("Tempo di esecuzione"), std::string::npos) << c.what;
  }
}

TEST_F(TrussReportRun, BinaryDataEndsCleanly) {
  std::string junk;
  // 7919 is odd, so (i * 7919 + 13) % 256 runs through all 256 byte values in every 256 bytes.
  for (int i = 0; i < 200000; ++i) junk += static_cast<char>((i * 7919 + 13) % 256);
  folder_.Put("junk.dat", junk);
  const ProcessResult r = Run("junk.dat\n\n");
  EXPECT_TRUE(r.exited) << testsupport::Describe(r);
  // Either outcome is accepted; the test only requires an ordinary exit, not an end by a signal.
  EXPECT_TRUE(r.exitStatus == 0 || r.exitStatus == 217) << testsupport::Describe(r);
}

TEST(TrussReportTerminal, ColoursKeyWaitAndRestoredTerminal) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("trussreport_pty_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "prova.dat") << kProva << "ALL\n";
  testsupport::PtyHarness pty({testsupport::ProgramPath("trussreport")}, 24, 80, folder.string());
  ASSERT_TRUE(pty.started());
  ASSERT_TRUE(pty.ReadUntil(" Nome file dati input = "));
  EXPECT_NE(pty.output().find("\x1b[91m             *---"), std::string::npos);  // LightRed banner
  EXPECT_NE(pty.output().find("\x1b[94m =============== INSERIMENTO"), std::string::npos);
  // "prova.dax", then DEL (0x7f), then "t\r" submits "prova.dat" only if the line editor erased
  // the 'x'.
  pty.Send("prova.dax");
  pty.Send("\x7f");  // Backspace
  pty.Send("t\r");
  ASSERT_TRUE(pty.ReadUntil("Premi INVIO per chiudere il programma."));
  EXPECT_NE(pty.output().find("\x1b[93m"), std::string::npos);  // the name is typed in Yellow
  EXPECT_NE(pty.output().find("\x1b[92m OK - Il file"), std::string::npos);
  termios during{};
  // The mode is read while the program still waits for its key.
  ASSERT_TRUE(pty.CurrentMode(during));
  EXPECT_FALSE(during.c_lflag & ICANON);  // the key wait reads raw keys
  pty.Send("\x1b[A");                     // an arrow key ends the wait
  const testsupport::ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_NE(pty.output().rfind("\x1b[39m"), std::string::npos);  // default foreground restored
  termios after{};
  ASSERT_TRUE(pty.CurrentMode(after));
  // After the exit, the terminal's input mode must equal the mode it had before the program
  // started.
  EXPECT_TRUE(testsupport::SameInputMode(after, pty.initialMode()));
  std::ifstream report(folder / "Relazione.txt");
  EXPECT_TRUE(report.good());
  fs::remove_all(folder);
}

// NO_COLOR set and not empty: not one SGR sequence reaches the terminal, while
// line editing, the key wait and the report stay as they are. Unset or empty,
// the colours are there.
TEST(TrussReportTerminal, NoColourLeavesOutTheColoursOnly) {
  const struct {
    const char* noColour;  // nullptr: unset
    bool coloured;
  } cases[] = {{nullptr, true}, {"", true}, {"1", false}};
  // This matches any SGR sequence: ESC, '[', numeric parameters, 'm'.
  const std::regex sgr("\x1b\\[[0-9;]*m");
  for (const auto& c : cases) {
    // The case's label for failure messages: "unset", or the value in quotes.
    const std::string what = c.noColour == nullptr ? "unset" : std::string("\"") + c.noColour + "\"";
    if (c.noColour == nullptr) {
      ::unsetenv("NO_COLOR");
    } else {
      ::setenv("NO_COLOR", c.noColour, 1);
    }
    const testsupport::ScratchFolder folder("trussreport_no_colour");
    folder.Put("prova.dat", kProva + "ALL\n");
    // NO_COLOR is set only around the harness's construction, so later cases and tests never see
    // it.
    testsupport::PtyHarness pty({testsupport::ProgramPath("trussreport")}, 24, 80, folder.string());
    ::unsetenv("NO_COLOR");
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.ReadUntil(" Nome file dati input = ")) << what;
    pty.Send("prova.dax\x7ft\r");  // Backspace mends the name
    ASSERT_TRUE(pty.ReadUntil("Premi INVIO per chiudere il programma.")) << what;
    termios during{};
    ASSERT_TRUE(pty.CurrentMode(during));
    EXPECT_FALSE(during.c_lflag & ICANON) << what;  // the key wait reads raw keys
    // Any key ends the wait; "x" is used here.
    pty.Send("x");
    const testsupport::ChildEnd end = pty.WaitForExit();
    EXPECT_TRUE(end.exited && end.exitStatus == 0) << what;
    // Colours must be present exactly when NO_COLOR is unset or empty.
    EXPECT_EQ(std::regex_search(pty.output(), sgr), c.coloured) << what << ": " << pty.output();
    EXPECT_TRUE(folder.Exists("Relazione.txt")) << what;
  }
}

// A data file whose name holds a non-ASCII letter, typed key by key.
TEST(TrussReportTerminal, OpensADataFileWithAnAccentedNameTypedKeyByKey) {
  const testsupport::ScratchFolder folder("trussreport_utf8_name");
  // "\xc3\xa0" is the UTF-8 form of 'à', a two-byte character.
  folder.Put("citt\xc3\xa0.dat", kProva + "ALL\n");
  testsupport::PtyHarness pty({testsupport::ProgramPath("trussreport")}, 24, 80, folder.string());
  ASSERT_TRUE(pty.ReadUntil(" Nome file dati input = "));
  // The accented letter is sent as one key of two bytes, so the editor has to keep a multibyte key
  // whole for the name to match the file.
  for (const char* key : {"c", "i", "t", "t", "\xc3\xa0", ".", "d", "a", "t", "\r"}) pty.Send(key);
  EXPECT_TRUE(pty.ReadUntil("OK - Il file di input dei dati e' corretto.")) << pty.output();
  // "\r" answers the closing key wait.
  pty.Send("\r");
  const testsupport::ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
  EXPECT_TRUE(folder.Exists("Relazione.txt"));
}

}  // namespace
