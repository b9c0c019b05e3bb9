// The FILE:LINE:COLUMN lines of the three programs that read data files,
// for a table of faults whose places were worked out by hand from each
// fixture's text: a malformed number of every kind at the start, in the
// middle and at the end of a line, after LF, CR LF and CR line ends, in a
// file cut by code 26, a token of a million digits, a token in UTF-8; the
// end of the file where a row was due; a node line short of a number and
// a node count too large, found where they are although numbers carry
// over line ends; each failed check of the validation; a girder that
// cannot be computed. Refused data end with status 1 in every program. Each program writes the
// same line on standard error, before its own last line, and its standard
// output and exit status are those it had without the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ProcessOptions;
using testsupport::ProcessResult;

enum class Kind { kMalformed, kInvalid, kUnsolvable };

struct Case {
  const char* what;
  std::string data;
  std::string diagnostics;
  Kind kind;
};

const std::string kTail = "3 2 0 0 0\n1 3\nALL\n";

std::vector<Case> Cases() {
  return {
      {"a decimal comma in the middle of a line, LF", "Esempio\n3\n1 0 0 0 0\n2 1,5 1 0 -10\n" + kTail,
       "dati.dat:4:3: '1,5' non e' un numero: il separatore decimale e' il punto\n", Kind::kMalformed},
      {"a node number at the start of a line, CR LF", "T\r\n3\r\n1 0 0 0 0\r\nn2 1 1 0 -10\r\n3 2 0 0 0\r\n1 3\r\n",
       "dati.dat:4:1: 'n2' non e' un numero intero (il numero del nodo 2)\n", Kind::kMalformed},
      {"a load at the end of a line, CR", "T\r3\r1 0 0 0 0\r2 1 1 0 -1O\r3 2 0 0 0\r1 3\rALL\r",
       "dati.dat:4:9: '-1O' non e' un numero (il carico Py del nodo 2)\n", Kind::kMalformed},
      {"a minus sign from a word processor", "T\n3\n1 0 0 0 0\n2 1 1 0 \xe2\x88\x92" "10\n" + kTail,
       "dati.dat:4:9: '\xe2\x88\x92" "10' non e' un numero (il carico Py del nodo 2)\n", Kind::kMalformed},
      {"a byte that is no UTF-8", "T\n3\n1 0 0 0 0\n2 1 1 \xff 0\n" + kTail,
       "dati.dat:4:7: '\\xff' non e' un numero (il carico Px del nodo 2)\n", Kind::kMalformed},
      {"a node count with a point", "T\n3.0\n1 0 0 0 0\n",
       "dati.dat:2:1: '3.0' non e' un numero intero: il numero dei nodi si scrive senza punto decimale\n",
       Kind::kMalformed},
      {"a support node beyond 32 bits", "T\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n1  99999999999\n",
       "dati.dat:6:4: '99999999999' e' fuori dall'intervallo degli interi a 32 bit\n", Kind::kMalformed},
      {"an exponent without digits", "T\n3\n1 0 0 0 0\n2 1e+ 1 0 -10\n" + kTail,
       "dati.dat:4:3: '1e+' non e' un numero: l'esponente non ha cifre\n", Kind::kMalformed},
      {"a token of a million digits", "T\n3\n1 0 0 0 0\n2 1 1 0 " + std::string(1000000, '7') + ",5\n" + kTail,
       "dati.dat:4:9: '77777777777777777777777777777777...' non e' un numero: il separatore decimale e' il punto\n",
       Kind::kMalformed},
      {"a node line missing at the end", "T\n4\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n",
       "dati.dat:6:1: manca la riga del nodo 4\n"
       "dati.dat:2:1: il numero dei nodi e' 4, ma le righe dei nodi sono 3\n",
       Kind::kMalformed},
      // Numbers carry over line ends: node 4 takes its Py from the next
      // line, and the word found two lines later points back at it.
      {"a node line with four numbers", "Ponte\n5\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n4 3 1 0\n5 4 0 0 0\n1 5\nRES\n",
       "dati.dat:9:1: 'RES' non e' un numero (la coordinata Y del nodo 5)\n"
       "dati.dat:6:1: la riga del nodo 4 ha 4 numeri invece di 5\n",
       Kind::kMalformed},
      {"a node count larger than the node lines", "T\n5\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n4 3 1 0 0\n1 4\nALL\n",
       "dati.dat:8:1: 'ALL' non e' un numero (la coordinata Y del nodo 5)\n"
       "dati.dat:2:1: il numero dei nodi e' 5, ma le righe dei nodi sono 4\n",
       Kind::kMalformed},
      {"code 26 before the last node line", "T\n3\n1 0 0 0 0\n2 1 1 0 -10\n\x1a" + kTail,
       "dati.dat:5:1: manca la riga del nodo 3\n"
       "dati.dat:2:1: il numero dei nodi e' 3, ma le righe dei nodi sono 2\n",
       Kind::kMalformed},
      // (Px reads 0 after the line end, as at the end of any file; Py is missing.)
      {"a node line cut short", "T\n3\n1 0 0 0 0\n2 1 1\n",
       "dati.dat:5:1: la riga del nodo 2 e' incompleta: manca il carico Py del nodo 2\n",
       Kind::kMalformed},
      {"every check of the validation, CR LF", "T\r\n3\r\n0 0 0 0 0\r\n2 1 1 0 -10\r\n7 2 0 0 0\r\n2 15\r\n",
       "dati.dat:3:1: il primo nodo deve avere il numero 1, non 0\n"
       "dati.dat:5:1: l'ultimo nodo deve avere il numero 3, non 7\n"
       "dati.dat:6:3: il nodo appoggio 15 e' fuori dai nodi 1..3\n",
       Kind::kInvalid},
      {"the pin's node line carries another number", "T\n4\n1 0 0 0 0\n  5 1 1 0 -10\n3 2 0 0 0\n4 3 1 0 0\n2 4\nALL\n",
       "dati.dat:4:3: la riga 2 (nodo cerniera) porta il numero 5\n", Kind::kInvalid},
      {"no support line", "T\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n",
       "dati.dat:6:1: manca la riga dei vincoli (nodo cerniera e nodo appoggio)\n", Kind::kInvalid},
      {"three nodes in line", "T\n3\n1 0 0 0 0\n2 1 0 0 -10\n3 2 0 0 0\n1 3\nALL\n",
       "dati.dat:3:1: i nodi 1, 2 e 3 sono allineati (righe 3, 4 e 5)\n", Kind::kUnsolvable},
      {"two nodes on one place", "T\n4\n1 0 0 0 0\n2 0 0 0 -10\n3 2 0 0 0\n4 3 1 0 0\n1 4\nALL\n",
       "dati.dat:3:1: i nodi 1 e 2 coincidono (righe 3 e 4)\n", Kind::kUnsolvable},
  };
}

class DataFileDiagnostics : public ::testing::Test {
 protected:
  ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& input = "") {
    ProcessOptions options;
    options.argv = {testsupport::ProgramPath(program)};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = folder_.string();
    options.input = input;
    return testsupport::RunProcess(options);
  }
  testsupport::ScratchFolder folder_{"diagnostics"};
};

TEST_F(DataFileDiagnostics, EachProgramPointsAtTheFault) {
  for (const Case& c : Cases()) {
    folder_.Put("dati.dat", c.data);
    const ProcessResult report = Run("trussreport", {}, "dati.dat\n\n");
    const ProcessResult draw = Run("trussdraw", {"dati.dat", "dati.svg"});
    const ProcessResult exported = Run("trussexport", {"dati.dat"});
    switch (c.kind) {
      case Kind::kMalformed:
        EXPECT_EQ(report.err, c.diagnostics + "trussreport: errore di esecuzione 217: Invalid input\n") << c.what;
        EXPECT_EQ(draw.err, c.diagnostics + "trussdraw: errore di esecuzione 217: Invalid input\n") << c.what;
        EXPECT_EQ(exported.err, c.diagnostics + "trussexport: errore di esecuzione 217: Invalid input\n") << c.what;
        for (const ProcessResult* r : {&report, &draw, &exported}) EXPECT_EQ(r->exitStatus, 217) << c.what;
        break;
      case Kind::kInvalid:
        EXPECT_EQ(report.err, c.diagnostics) << c.what;
        EXPECT_NE(report.out.find(" ERRORE - Il file di input dei dati non e' corretto.\n"), std::string::npos);
        EXPECT_EQ(draw.err, c.diagnostics + "trussdraw: ERRORE - Il file di input dei dati non e' corretto.\n")
            << c.what;
        EXPECT_EQ(exported.err,
                  c.diagnostics + "trussexport: ERRORE - Il file di input dei dati non e' corretto.\n")
            << c.what;
        for (const ProcessResult* r : {&report, &draw, &exported}) EXPECT_EQ(r->exitStatus, 1) << c.what;
        break;
      case Kind::kUnsolvable:
        EXPECT_EQ(report.err, c.diagnostics) << c.what;
        EXPECT_EQ(draw.err, c.diagnostics) << c.what;
        EXPECT_EQ(exported.err.rfind(c.diagnostics + "trussexport: ERRORE - La struttura non e' calcolabile: ", 0),
                  0u)
            << c.what << ": " << exported.err;
        EXPECT_EQ(report.exitStatus, 1) << c.what;
        EXPECT_EQ(draw.exitStatus, 0) << c.what;  // drawn with its reason
        EXPECT_EQ(exported.exitStatus, 1) << c.what;
        break;
    }
    EXPECT_EQ(exported.out, "") << c.what;
  }
}

// A data file named with a line end in it: the name is quoted as a shell
// would, so the diagnostic stays one line.
TEST_F(DataFileDiagnostics, ANameWithALineEndIsQuoted) {
  folder_.Put("a\nb.dat", "T\n3\n1 0,0 0 0 0\n");
  const ProcessResult r = Run("trussexport", {"a\nb.dat"});
  EXPECT_EQ(r.err, "$'a\\nb.dat':3:3: '0,0' non e' un numero: il separatore decimale e' il punto\n"
                   "trussexport: errore di esecuzione 217: Invalid input\n");
}

}  // namespace
