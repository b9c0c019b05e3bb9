// trussexport run as the real program, its output read back by real
// readers (Python's json and csv modules, from Debian's python3): for the
// worked example and made-up girders, every number reads back to the very
// 80-bit value that the same solver finds for the data file, and every
// printed text equals what trussreport writes into Relazione.txt, byte for
// byte. Then a title of awkward bytes, refused data, a malformed number,
// wrong arguments, and an output that would be the data file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/solver.h"
#include "datafile/data_file.h"
#include "exporter/export_results.h"
#include "exporter/export_test_util.h"
#include "testsupport/girder_text.h"
#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/trussreport_transcript.h"

namespace {

using testsupport::ProcessOptions;
using testsupport::ProcessResult;

// Reading the output with the system's Python checks it with real parsers, not with this project's
// own code.
constexpr const char* kPython = "/usr/bin/python3";

// Reads the JSON export named by argv[1] with Python's json module, the
// numbers kept as their texts, and prints one line a value.
constexpr const char* kReadJson = R"(
import json, sys
with open(sys.argv[1], 'rb') as f:
    d = json.loads(f.read().decode('utf-8'), parse_float=str, parse_int=str)
print('title', d['title'].encode('utf-8').hex())
print('option', d['option'], d['pin'], d['roller'])
for n in d['nodes']:
    print('node', n['node'], n['x'], n['y'], n['px'], n['py'])
r = d['reactions']
for name in ('roller_fy', 'pin_fx', 'pin_fy'):
    print('reaction', r[name], r[name + '_printed'])
for b in d['bars']:
    print('bar', b['bar'], b['from'], b['to'], b['length'], b['force'], b['printed'], b['state'])
print('residual', d['residual'], d['residual_printed'])
print('verified', d['verified'])
)";

// Reads a CSV export with Python's csv module: each row's fields joined by '|'.
constexpr const char* kReadCsv = R"(
import csv, sys
with open(sys.argv[1], newline='') as f:
    for row in csv.reader(f):
        print('|'.join(row))
)";

// The line end is split off only at '\n', so a CR before it stays in the line; ReportTexts'
// patterns rely on that.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Only the first 10 bytes are compared: these are the 80-bit value, so padding bytes after it
// cannot cause a mismatch. Reading back with strtold must therefore give the very same bits, not
// just a close value.
bool SameValue(const std::string& text, long double value) {
  const long double read = std::strtold(text.c_str(), nullptr);
  return std::memcmp(&read, &value, 10) == 0;
}

class TrussExportProgram : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return testsupport::RunProgram("trussexport", folder_.string(), arguments);
  }

  // The script runs through -c, with the file's full path passed as sys.argv[1].
  ProcessResult Python(const char* script, const std::string& file) {
    ProcessOptions options;
    options.argv = {kPython, "-c", script, (folder_ / file).string()};
    return testsupport::RunProcess(options);
  }

  // The report of trussreport for the data file, its printed results in
  // order: the three reactions, each bar's force, the residual.
  std::vector<std::string> ReportTexts(const std::string& dataFile) {
    ProcessOptions options;
    options.argv = {testsupport::ProgramPath("trussreport")};
    options.workingDirectory = folder_.string();
    // The data file's name goes to trussreport on standard input, followed by two blank answers;
    // trussreport then writes Relazione.txt into the working folder.
    options.input = dataFile + "\n\n";
    const ProcessResult r = testsupport::RunProcess(options);
    EXPECT_TRUE(r.exited && r.exitStatus == 0) << testsupport::Describe(r);
    // Both patterns require the CRLF line ends of Relazione.txt. The unnamed "Fy" line is the
    // pin's Fy, which follows its Fx line, so the matches come out as roller Fy, pin Fx, pin Fy,
    // each bar, then the residual.
    const std::regex rounded(R"(^ (?:Appoggio   Fy|Cerniera   Fx|           Fy|Somma forze nei nodi) = +(\S+)\r$)");
    const std::regex bar(R"(^ +\d+ - +\d+    \| +(\S+) \|\r$)");
    std::vector<std::string> texts;
    for (const std::string& line : Lines(folder_.Get("Relazione.txt"))) {
      std::smatch m;
      if (std::regex_match(line, m, rounded) || std::regex_match(line, m, bar)) texts.push_back(m[1]);
    }
    return texts;
  }

  // The data file solved in this process by the same reader and solver.
  std::unique_ptr<exporter::SolvedDataFile> Solve(const std::string& dataFile) {
    auto solved = exporter::SolveDataFile((folder_ / dataFile).string());
    // Validation must succeed here, or the values compared below would come from a model the
    // program refused.
    EXPECT_TRUE(datafile::ValidateDataFile(*solved->input));
    return solved;
  }

  // The JSON export read back and held against the report and the solver.
  void ExpectExportMatches(const std::string& dataFile, const std::string& what) {
    const ProcessResult exported = Run({"-o", "out.json", dataFile});
    ASSERT_TRUE(exported.exited && exported.exitStatus == 0) << what << testsupport::Describe(exported);
    // Writing to a file with -o must leave standard output empty.
    EXPECT_EQ(exported.out, "") << what;
    const ProcessResult read = Python(kReadJson, "out.json");
    ASSERT_TRUE(read.exited && read.exitStatus == 0) << what << testsupport::Describe(read);
    const std::vector<std::string> printed = ReportTexts(dataFile);
    const auto solved = Solve(dataFile);
    const auto& m = solved->input->model;
    const auto& r = solved->results;
    // Example: a 3-node girder has 3 bars, so 3 reactions + 3 bars + 1 residual gives 7 printed
    // texts.
    ASSERT_EQ(printed.size(), static_cast<std::size_t>(3 + core::BarCountOf(m.nodeCount) + 1)) << what;

    // kReadJson prints reactions, then bars, then the residual, in the same order as ReportTexts.
    // A single index can therefore walk the printed texts.
    std::size_t nextPrinted = 0;
    int nodes = 0, bars = 0;
    // This order matches both the script's loop (roller_fy, pin_fx, pin_fy) and the report's
    // reaction lines.
    const long double reactions[] = {r.reactions.rollerFy, r.reactions.pinFx, r.reactions.pinFy};
    for (const std::string& line : Lines(read.out)) {
      const std::vector<std::string> w = Words(line);
      if (w[0] == "node") {
        const auto i = static_cast<std::size_t>(std::stoi(w[1]));
        EXPECT_TRUE(SameValue(w[2], m.x[i]) && SameValue(w[3], m.y[i]) && SameValue(w[4], m.px[i]) &&
                    SameValue(w[5], m.py[i]))
            << what << ": " << line;
        ++nodes;
      } else if (w[0] == "reaction") {
        EXPECT_TRUE(SameValue(w[1], reactions[nextPrinted])) << what << ": " << line;
        EXPECT_EQ(w[2], printed[nextPrinted++]) << what << ": " << line;
      } else if (w[0] == "bar") {
        const int k = std::stoi(w[1]);
        const core::BarEnds ends = core::BarEndNodes(k);
        EXPECT_EQ(w[2] + " " + w[3], std::to_string(ends.a) + " " + std::to_string(ends.b)) << what;
        EXPECT_TRUE(SameValue(w[4], core::BarLength(m, k))) << what << ": " << line;
        const long double force = r.BarForce(k);
        EXPECT_TRUE(SameValue(w[5], force)) << what << ": " << line;
        EXPECT_EQ(w[6], printed[nextPrinted++]) << what << ": " << line;
        // The state is derived from the printed text. "0.000" and "-0.000" have no non-zero digit
        // and count as zero; "-7.070" is compression; "5.000" is tension.
        const std::string state = w[6].find_first_of("123456789") == std::string::npos ? "zero"
                                  : w[6][0] == '-'                                    ? "compression"
                                                                                      : "tension";
        EXPECT_EQ(w[7], state) << what << ": " << line;
        ++bars;
      } else if (w[0] == "residual") {
        EXPECT_TRUE(SameValue(w[1], r.residual)) << what << ": " << line;
        EXPECT_EQ(w[2], printed[nextPrinted++]) << what << ": " << line;
      } else if (w[0] == "verified") {
        EXPECT_EQ(w[1], r.verified ? "True" : "False") << what;
      }
    }
    // Counting the rows shows that each node and bar appeared once, not only that the rows present
    // were right.
    EXPECT_EQ(nodes, m.nodeCount) << what;
    EXPECT_EQ(bars, core::BarCountOf(m.nodeCount)) << what;
  }

  testsupport::ScratchFolder folder_{"trussexport"};
};

TEST_F(TrussExportProgram, JsonValuesAreTheSolversAndTheReportsTexts) {
  // The worked example is given an ALL option line, so the file is complete.
  folder_.Put("prova.dat", trussreport_transcript::kProvaWithoutOption + "ALL\n");
  ExpectExportMatches("prova.dat", "the worked example");
  folder_.Put("trave.dat", testsupport::DataFile({.nodes = 41, .loaded = testsupport::LoadedNodes::kEven,
                                                   .py = "-12.5", .pxNode = 7, .px = "3"}));
  ExpectExportMatches("trave.dat", "a 41-node girder");
  // A long girder: every bar of thousands.
  folder_.Put("lunga.dat", testsupport::DataFile({.nodes = 2601, .loaded = testsupport::LoadedNodes::kOdd,
                                                   .py = "-3.25", .pxNode = 1300, .px = "-2"}));
  ExpectExportMatches("lunga.dat", "a 2601-node girder");
  // A fixed seed makes every run produce the same five girders.
  std::mt19937 random(20261212);
  for (int round = 0; round < 5; ++round) {
    // Girders range from 3 to 62 nodes.
    const int nodes = 3 + static_cast<int>(random() % 60);
    folder_.Put("casuale.dat", testsupport::RandomDataFile(random, nodes, 4, "RES"));
    ExpectExportMatches("casuale.dat", "round " + std::to_string(round) + ", " + std::to_string(nodes) + " nodes");
  }
}

TEST_F(TrussExportProgram, CsvTablesReadBackWithTheJsonsValues) {
  folder_.Put("prova.dat", trussreport_transcript::kProvaWithoutOption + "INP\n");
  // Plain --csv writes the bar table; --csv=nodes below, given through the --output= form, writes
  // the node table.
  ASSERT_EQ(Run({"--csv", "-o", "aste.csv", "prova.dat"}).exitStatus, 0);
  ASSERT_EQ(Run({"--csv=nodes", "--output=nodi.csv", "prova.dat"}).exitStatus, 0);
  const ProcessResult bars = Python(kReadCsv, "aste.csv");
  const ProcessResult nodes = Python(kReadCsv, "nodi.csv");
  ASSERT_TRUE(bars.exited && bars.exitStatus == 0) << testsupport::Describe(bars);
  EXPECT_EQ(bars.out,
            "bar|from|to|length|force|printed|state|verified\n"
            "1|1|2|1.4142135623730950488|-7.071067811865475244|-7.070|compression|true\n"
            "2|1|3|2|5|5.000|tension|true\n"
            "3|2|3|1.4142135623730950488|-7.071067811865475244|-7.070|compression|true\n");
  EXPECT_EQ(nodes.out,
            "node|x|y|px|py|rx|ry|verified\n"
            "1|0|0|0|0|-0|5|true\n"
            "2|1|1|0|-10|0|0|true\n"
            "3|2|0|0|0|0|5|true\n");
  // Line ends must be bare LF, unlike the report's CRLF.
  EXPECT_EQ(folder_.Get("aste.csv").find('\r'), std::string::npos) << "LF line ends";
  // A long table: every row once, in order.
  folder_.Put("lunga.dat", testsupport::DataFile({.nodes = 2601, .loaded = testsupport::LoadedNodes::kEven}));
  ASSERT_EQ(Run({"--csv", "-o", "lunga.csv", "lunga.dat"}).exitStatus, 0);
  const std::vector<std::string> rows = Lines(Python(kReadCsv, "lunga.csv").out);
  // One header row plus one row per bar: 2 × 2601 − 3 = 5199 bars, the same count as 3 bars for
  // the 3-node example.
  ASSERT_EQ(rows.size(), 1u + 2 * 2601 - 3);
  for (std::size_t k = 1; k < rows.size(); ++k) {
    // Each row's bar number must equal its position, so no row is missing, repeated or out of
    // order.
    ASSERT_EQ(rows[k].substr(0, rows[k].find('|')), std::to_string(k)) << rows[k];
  }
  // The option INP of the data file is reported, and the results are there all the same.
  ASSERT_EQ(Run({"-o", "out.json", "prova.dat"}).exitStatus, 0);
  // The option line lists the option, then the pin node, then the roller node.
  EXPECT_NE(Python(kReadJson, "out.json").out.find("option INP 1 3\n"), std::string::npos);
}

// Loads near the end of the 80-bit range overflow the solver: every force
// and reaction is a not-a-number. Each output says so instead of calling
// them zero: the JSON and CSV state "nonfinite", the CSV field empty with
// "false" in the last column of every row, the picture's bars black and
// dashed with their legend entry.
TEST_F(TrussExportProgram, ForcesThatAreNoFiniteNumberAreSaidSo) {
  // The comment above the test says these loads lie near the end of the 80-bit range, so the
  // solver overflows.
  folder_.Put("limite.dat",
              "Limite\n5\n1 0 0 0 0\n2 1 1 -1.1e4932 0\n3 2 0 -1.1e4932 0\n4 3 1 -1.1e4932 0\n5 4 0 0 0\n1 5\nALL\n");
  ASSERT_EQ(Run({"-o", "out.json", "limite.dat"}).exitStatus, 0);
  ASSERT_EQ(Run({"--csv", "-o", "aste.csv", "limite.dat"}).exitStatus, 0);
  ASSERT_EQ(Run({"--csv=nodes", "-o", "nodi.csv", "limite.dat"}).exitStatus, 0);
  const ProcessResult json = Python(R"(
import json, sys
r = json.load(open(sys.argv[1]))
print(r['verified'], sorted({b['state'] for b in r['bars']}), {b['force'] for b in r['bars']})
)", "out.json");
  // Every non-finite force reads back as JSON null (Python's None), never as zero.
  EXPECT_EQ(json.out, "False ['nonfinite'] {None}\n") << testsupport::Describe(json);
  const std::vector<std::string> bars = Lines(Python(kReadCsv, "aste.csv").out);
  // A header plus 7 bars for 5 nodes.
  ASSERT_EQ(bars.size(), 8u);
  EXPECT_EQ(bars[0], "bar|from|to|length|force|printed|state|verified");
  // The force field is empty, while the printed column keeps the report's text.
  EXPECT_EQ(bars[1], "1|1|2|1.4142135623730950488||Nan|nonfinite|false");
  const std::vector<std::string> nodes = Lines(Python(kReadCsv, "nodi.csv").out);
  ASSERT_EQ(nodes.size(), 6u);
  EXPECT_EQ(nodes[1], "1|0|0|0|0|||false");  // the pin's reactions
  EXPECT_EQ(nodes[2], "2|1|1|-1.1e+4932|0|0|0|false");
  // No lowercase "nan" may appear anywhere in the CSV, since a reader could parse it as a number.
  EXPECT_EQ(folder_.Get("aste.csv").find("nan"), std::string::npos);

  ASSERT_EQ(testsupport::RunProgram("trussdraw", folder_.string(), {"limite.dat", "limite.svg"}).exitStatus, 0);
  const std::string svg = folder_.Get("limite.svg");
  std::size_t dashedBars = 0;
  // Each <line element is scanned up to its closing '>'. Those drawn black and dashed are counted.
  for (std::size_t at = svg.find("<line"); at != std::string::npos; at = svg.find("<line", at + 1)) {
    const std::string line = svg.substr(at, svg.find('>', at) - at);
    if (line.find("stroke=\"#000000\"") != std::string::npos &&
        line.find("stroke-dasharray=\"6 4\"") != std::string::npos) {
      ++dashedBars;
    }
  }
  // The expected count is all 7 bars plus the legend's sample.
  EXPECT_EQ(dashedBars, 7u + 1u);  // every bar, and the legend's sample
  EXPECT_NE(svg.find(">sforzo non finito<"), std::string::npos);
  // When find and rfind agree, the word appears at most once.
  EXPECT_EQ(svg.find(">sforzo nullo<"), svg.rfind(">sforzo nullo<"));  // only the legend's word
}

// "title" is the report's 34 bytes, "title_line" the whole first line
// (up to 4096 bytes).
TEST_F(TrussExportProgram, TheWholeTitleLineIsKept) {
  // The body drops the first six bytes of the worked example, so that each case's own line stands
  // first.
  const std::string body = trussreport_transcript::kProvaWithoutOption.substr(6) + "ALL\n";
  const struct {
    std::string line, title, titleLine;
  } cases[] = {
      {"Ponte sul fiume Adda, campata centrale di 48 metri", "Ponte sul fiume Adda, campata cent",
       "Ponte sul fiume Adda, campata centrale di 48 metri"},
      {"Breve", "Breve", "Breve"},
      {std::string(5000, 'x'), std::string(34, 'x'), std::string(4096, 'x')},
  };
  for (const auto& c : cases) {
    // The title line ends with CRLF; the expected titles carry no CR.
    folder_.Put("titolo.dat", c.line + "\r\n" + body);
    ASSERT_EQ(Run({"-o", "out.json", "titolo.dat"}).exitStatus, 0);
    const ProcessResult read = Python(R"(
import json, sys
r = json.load(open(sys.argv[1]))
print(r['title']); print(r['title_line'])
)", "out.json");
    EXPECT_EQ(read.out, c.title + "\n" + c.titleLine + "\n") << c.title;
  }
}

TEST_F(TrussExportProgram, ATitleOfAwkwardBytesStaysValidJson) {
  // Quotes, a comma, a backslash, a tab, an ESC, a CR-free line end is not
  // possible in a title (it ends the line), then bytes that are no UTF-8.
  const std::string title = "\"Ponte\", c\\1\t\x1b[31m \xc3\xa0 \xff\xc3";
  folder_.Put("strano.dat", title + "\n" + trussreport_transcript::kProvaWithoutOption.substr(6) + "ALL\n");
  ASSERT_EQ(Run({"-o", "out.json", "strano.dat"}).exitStatus, 0);
  const ProcessResult read = Python(kReadJson, "out.json");
  ASSERT_TRUE(read.exited && read.exitStatus == 0) << testsupport::Describe(read);
  // The title as the report keeps it, each byte outside UTF-8 as U+FFFD.
  const std::string expected = "\"Ponte\", c\\1\t\x1b[31m \xc3\xa0 \xef\xbf\xbd\xef\xbf\xbd";
  // Each byte becomes two lowercase hex digits, the same form as Python's bytes.hex() in
  // kReadJson.
  std::string hex;
  for (const unsigned char c : expected) {
    static constexpr char kHex[] = "0123456789abcdef";
    hex += kHex[c >> 4];
    hex += kHex[c & 0xf];
  }
  // kReadJson prints the title line first.
  EXPECT_EQ(Lines(read.out).front(), "title " + hex);
}

TEST_F(TrussExportProgram, RefusedDataAndBadArgumentsWriteNothing) {
  struct Case {
    std::string what;
    std::string data;
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::string prova = trussreport_transcript::kProvaWithoutOption + "ALL\n";
  // Refused data exits with 1, argument and file problems exit with 2, and a malformed number
  // exits with 217. Every case writes nothing to standard output.
  const Case cases[] = {
      {"a failed validation", "T\n3\n0 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n1 3\nALL\n", {"dati.dat"}, 1,
       "dati.dat:3:1: il primo nodo deve avere il numero 1, non 0\n"
       "dati.dat:3:1: la riga 1 (nodo cerniera) porta il numero 0\n"
       "trussexport: ERRORE - Il file di input dei dati non e' corretto.\n"},
      {"too many nodes", "T\n  10000\n", {"dati.dat"}, 1,
       "dati.dat:2:3: il numero dei nodi deve essere <= 9'999, non 10000\n"
       "trussexport: Il numero totale dei nodi deve essere <= 9'999.\n"},
      {"too few nodes", "T\n1\n1 0 0 0 0\n1 1\nALL\n", {"dati.dat"}, 1,
       "dati.dat:2:1: servono almeno 2 nodi, non 1\n"
       "trussexport: ERRORE - La struttura non e' calcolabile: Servono almeno 2 nodi.\n"},
      {"an infinite value", "T\n3\n1 0 0 0 0\n2 1 inf 0 -10\n3 2 0 0 0\n1 3\nALL\n", {"dati.dat"}, 1,
       "dati.dat:4:5: il nodo 2 ha coordinate o carichi non finiti (riga 4)\n"
       "trussexport: ERRORE - La struttura non e' calcolabile: Il nodo 2 ha coordinate o carichi non finiti.\n"},
      {"a value beyond the 80-bit range", "T\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 1e99999\n1 3\nALL\n",
       {"dati.dat"}, 1,
       "dati.dat:5:9: il nodo 3 ha coordinate o carichi non finiti (riga 5)\n"
       "trussexport: ERRORE - La struttura non e' calcolabile: Il nodo 3 ha coordinate o carichi non finiti.\n"},
      {"supports on one abscissa", "T\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 0 2 0 0\n1 3\nALL\n", {"dati.dat"}, 1,
       "dati.dat:3:1: i nodi vincolo 1 e 3 hanno la stessa ascissa X (righe 3 e 5)\n"
       "trussexport: ERRORE - La struttura non e' calcolabile: I nodi vincolo 1 e 3 hanno la stessa ascissa X.\n"},
      {"three nodes in line", "T\n3\n1 0 0 0 0\n2 1 0 0 -10\n3 2 0 0 0\n1 3\nALL\n", {"dati.dat"}, 1,
       "dati.dat:3:1: i nodi 1, 2 e 3 sono allineati (righe 3, 4 e 5)\n"
       "trussexport: ERRORE - La struttura non e' calcolabile: I nodi 1, 2 e 3 sono allineati.\n"},
      {"a decimal comma", "T\n3\n1 0,5 0 0 0\n", {"dati.dat"}, 217,
       "dati.dat:3:3: '0,5' non e' un numero: il separatore decimale e' il punto\n"
       "trussexport: errore di esecuzione 217: Invalid input\n"},
      {"no data file named", prova, {}, 2,
       "Uso: trussexport [--csv[=bars|nodes]] [-o FILE | --output=FILE] FILEDATI\n"
       "     trussexport --influence [--load-nodes=LISTA] [--bars=LISTA]\n"
       "                 [--csv=envelope|influence] [-o FILE] FILEDATI\n"
       "     trussexport --treno=TRENO [--fattore=F] [--load-nodes=LISTA] [--influence]\n"
       "                 [--csv=envelope] [-o FILE] FILEDATI\n"
       "     trussexport --csv=combinations [-o FILE] FILEVERIFICA\n"
       "Per l'aiuto: trussexport --help\n"},
      {"a data file that is missing", prova, {"manca.dat"}, 2,
       "trussexport: il file dati non esiste o non si puo' leggere: manca.dat\n"},
      {"the output named as the data file", prova, {"-o", "dati.dat", "dati.dat"}, 2,
       "trussexport: il risultato sostituirebbe il file dati: indicare un altro nome per dati.dat\n"},
      {"the output a link to the data file", prova, {"--output=collegamento", "dati.dat"}, 2,
       "trussexport: il risultato sostituirebbe il file dati: indicare un altro nome per collegamento\n"},
      {"an output in a missing folder", prova, {"-o", "manca/out.json", "dati.dat"}, 2,
       "trussexport: impossibile scrivere il risultato manca/out.json (cartella inesistente)\n"},
  };
  for (const Case& c : cases) {
    // The link is removed before each case, because create_symlink fails when the name already
    // exists.
    std::filesystem::remove(folder_ / "collegamento");
    folder_.Put("dati.dat", c.data);
    // The link's target is relative, so it resolves inside the scratch folder, next to dati.dat.
    std::filesystem::create_symlink("dati.dat", folder_ / "collegamento");
    const ProcessResult r = Run(c.arguments);
    EXPECT_TRUE(r.exited && r.exitStatus == c.status) << c.what << testsupport::Describe(r);
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    // The data file must be unchanged after every case, including those that name it, or a link to
    // it, as the output.
    EXPECT_EQ(folder_.Get("dati.dat"), c.data) << c.what;
  }
}

TEST_F(TrussExportProgram, HelpAndVersion) {
  const ProcessResult help = Run({"--help"});
  EXPECT_TRUE(help.exited && help.exitStatus == 0);
  // rfind with position 0 only matches at the start, so this checks that the help text begins with
  // the usage line.
  EXPECT_EQ(help.out.rfind("Uso: trussexport ", 0), 0u) << help.out;
  const ProcessResult version = Run({"--version"});
  EXPECT_TRUE(version.exited && version.exitStatus == 0);
  // TRUSS_VERSION is a string macro, joined to the literals at compile time.
  EXPECT_EQ(version.out, "trussexport " TRUSS_VERSION "\n");
}

}  // namespace
