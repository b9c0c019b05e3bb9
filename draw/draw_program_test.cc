// trussdraw run as a user runs it, each test in its own folder: the golden
// pictures of the three-node and four-node examples; the numbers of the
// picture against trussreport's report for random trusses; well-formed
// files that render, up to 9999 nodes in a few elements; and every bad-input outcome, after
// which an existing picture is still there, untouched, with no temporary
// file left beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "draw/draw_test_util.h"
#include "testsupport/nearest_thousandth.h"
#include "testsupport/girder_text.h"
#include "testsupport/diagnostic_lines.h"

namespace {

using namespace drawtest;  // the helpers of the draw tests
using fs::path;
using testsupport::ProcessOptions;
using testsupport::ProcessResult;

// The timeout is only recorded, not asserted, so the caller still gets the result and its own
// status and output checks report what went wrong.
ProcessResult RunDraw(const TestFolder& folder, const std::vector<std::string>& arguments) {
  ProcessResult result = testsupport::RunProcess(DrawOptions(folder, arguments));
  EXPECT_FALSE(result.timedOut);
  return result;
}

// Runs of blanks, tabs and line ends become one blank; ends are trimmed.
std::string NormalisedWhitespace(const std::string& text) {
  // Whitespace only sets a pending blank, which is written just before the next other character
  // and only once something has been written. Leading and trailing runs therefore vanish: "  a
  // \n\tb  " becomes "a b".
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// To renew a golden picture after an intended change of the drawing:
//   build/trussdraw examples/prova.dat testsupport/golden/prova.svg
// then look at it (rsvg-convert testsupport/golden/prova.svg -o /tmp/prova.png).
TEST(TrussDrawProgram, ExamplesMatchTheirGoldenPictures) {
  // Each example gets a fresh folder holding a copy of its data file. With no second argument the
  // picture lands beside the data copy, named after it, so the source tree is never written.
  for (const std::string name : {"prova", "quattro"}) {
    TestFolder folder;
    const std::string source = std::string(TRUSS_SOURCE_DIR) + "/examples/" + name + ".dat";
    WriteFile(folder / (name + ".dat"), ReadFile(source));
    const ProcessResult result = RunDraw(folder, {name + ".dat"});
    // ASSERT returns from the whole test, so a failed run of the first example skips the second.
    ASSERT_TRUE(EndedWith(result, 0)) << testsupport::Describe(result);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    const std::string golden =
        ReadFile(std::string(TRUSS_SOURCE_DIR) + "/testsupport/golden/" + name + ".svg");
    // An empty golden text stops here with the example's name, before the comparison.
    ASSERT_FALSE(golden.empty()) << name;
    // Only the layout of blanks and line ends may differ from the golden picture; any other
    // changed character fails.
    EXPECT_EQ(NormalisedWhitespace(ReadFile(folder / (name + ".svg"))),
              NormalisedWhitespace(golden))
        << name;
  }
}

// ---------------------------------------------------------------------------
// The picture's numbers against the exact values that trussexport gives,
// rounded apart from the programs (testsupport::NearestThousandth), and
// the report's verdict.

struct PictureNumbers {
  std::vector<std::string> coordinates;  // "Nodo i: X = x  Y = y", as the node tooltips
  std::vector<std::string> loads;        // "Px = v" / "Py = v" of the non-zero loads, node order
  std::vector<std::string> bars;         // "Asta k (a-b): v", as the bar tooltips
  // The bare rounded values, each equal to the text after ": " in the matching entry of bars.
  std::vector<std::string> barValues;
  std::vector<std::string> reactions;  // "Fy = r", "Fx = p", "Fy = p"
  // The single rounded residual that the picture must show.
  std::string residual;
};

// Lines are cut on commas with no quoting. getline drops a trailing empty field ("a,b," gives two
// fields), and an empty line gives an empty row.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

using testsupport::NearestThousandth;

// Parsed as long double so that rounding starts from every exported digit; text that is not a
// number gives 0.
long double Exact(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// trussexport runs three times in the folder: node CSV, the default output read as JSON text, and
// bar CSV. The first row of each CSV is skipped as a header. Node columns are number, X, Y, Px,
// Py; bar columns 0 to 2 are number and end nodes, column 4 the value.
PictureNumbers ExpectedNumbers(const TestFolder& folder, const std::string& dataFile) {
  const auto run = [&](const std::vector<std::string>& arguments) {
    ProcessOptions options;
    options.argv = {testsupport::ProgramPath("trussexport")};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = folder.path().string();
    const ProcessResult r = testsupport::RunProcess(options);
    // EXPECT rather than ASSERT, because the lambda returns a value; a failed run still yields its
    // output, and the comparisons that follow fail on it.
    EXPECT_TRUE(EndedWith(r, 0)) << testsupport::Describe(r);
    return r.out;
  };
  PictureNumbers numbers;
  const auto nodes = CsvRows(run({"--csv=nodes", dataFile}));
  std::string rollerFy, pinFx, pinFy;
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const std::vector<std::string>& n = nodes[i];
    numbers.coordinates.push_back("Nodo " + n[0] + ": X = " + NearestThousandth(Exact(n[1])) +
                                  "  Y = " + NearestThousandth(Exact(n[2])));
    // A zero component gives no text, and Px comes before Py within a node, the order the
    // picture's load texts must have.
    if (Exact(n[3]) != 0) numbers.loads.push_back("Px = " + NearestThousandth(Exact(n[3])));
    if (Exact(n[4]) != 0) numbers.loads.push_back("Py = " + NearestThousandth(Exact(n[4])));
  }
  const std::string json = run({dataFile});
  std::smatch m;
  const auto member = [&](const std::string& name) {
    // The member name must be quoted and followed by a colon and exactly one blank; the number is
    // a run of digits, signs, points and 'e'. The first match in the text is taken.
    EXPECT_TRUE(std::regex_search(json, m, std::regex("\"" + name + "\": ([-0-9.e+]+)"))) << name;
    return NearestThousandth(Exact(m[1]));
  };
  // The order roller Fy, pin Fx, pin Fy is the order the picture's reaction texts must have.
  numbers.reactions = {"Fy = " + member("roller_fy"), "Fx = " + member("pin_fx"), "Fy = " + member("pin_fy")};
  numbers.residual = member("residual");
  const auto bars = CsvRows(run({"--csv", dataFile}));
  for (std::size_t k = 1; k < bars.size(); ++k) {
    const std::string value = NearestThousandth(Exact(bars[k][4]));
    numbers.bars.push_back("Asta " + bars[k][0] + " (" + bars[k][1] + "-" + bars[k][2] + "): " + value);
    numbers.barValues.push_back(value);
  }
  return numbers;
}

TEST(TrussDrawProgram, PictureNumbersAreTheExactValuesRounded) {
  // A fixed seed gives the same six trusses on every run, so a failure can be reproduced.
  std::mt19937 random(31337);
  for (int round = 0; round < 6; ++round) {
    TestFolder folder;
    // random() % 20 is 0 to 19, so each truss has 4 to 23 nodes.
    const int nodes = 4 + static_cast<int>(random() % 20);  // short enough for one row
    WriteFile(folder / "casuale.dat", testsupport::RandomDataFile(random, nodes, 3, "ALL"));
    const PictureNumbers expected = ExpectedNumbers(folder, "casuale.dat");
    // The exported bar count must be 2n - 3; for example, 10 nodes give 17 bars.
    ASSERT_EQ(expected.bars.size(), static_cast<std::size_t>(2 * nodes - 3));
    // At least one load, so the load comparison checks something.
    ASSERT_FALSE(expected.loads.empty());

    ProcessOptions report;
    report.argv = {testsupport::ProgramPath("trussreport")};
    report.workingDirectory = folder.path().string();
    // trussreport reads the data file name from standard input, then an empty line, and writes
    // Relazione.txt in the working folder; only its verdict line is used.
    report.input = "casuale.dat\n\n";
    ASSERT_TRUE(EndedWith(testsupport::RunProcess(report), 0));
    const bool verified = ReadFile(folder / "Relazione.txt").find(" >>> OK - VERIFICATO") != std::string::npos;

    const ProcessResult drawn = RunDraw(folder, {"casuale.dat"});
    ASSERT_TRUE(EndedWith(drawn, 0)) << testsupport::Describe(drawn);
    const std::string svg = ReadFile(folder / "casuale.svg");
    const std::string what =
        "round " + std::to_string(round) + ", " + std::to_string(nodes) + " nodes";
    EXPECT_EQ(TitlesInGroup(svg, "nodi"), expected.coordinates) << what;
    EXPECT_EQ(TextsOfClass(svg, "carico"), expected.loads) << what;
    EXPECT_EQ(TitlesInGroup(svg, "aste"), expected.bars) << what;
    EXPECT_EQ(TextsOfClass(svg, "forza-asta"), expected.barValues) << what;
    EXPECT_EQ(TextsOfClass(svg, "reazione"), expected.reactions) << what;
    EXPECT_EQ(TextsOfClass(svg, "residuo"), std::vector<std::string>{expected.residual}) << what;
    // The leading '>' keeps ">VERIFICATO</tspan>" from matching inside ">NON VERIFICATO</tspan>".
    EXPECT_NE(svg.find(verified ? ">VERIFICATO</tspan>" : ">NON VERIFICATO</tspan>"), std::string::npos) << what;
    // The trailing blank keeps a count of 1 from matching a picture that says 12.
    EXPECT_NE(svg.find(">Nodi: " + std::to_string(nodes) + " "), std::string::npos) << what;
  }
}

// ---------------------------------------------------------------------------
// Well-formed, rendered, large.

TEST(TrussDrawProgram, PicturesAreWellFormedAndRender) {
  TestFolder folder;
  // One folder holds every case. The title with '<' and '&' must come out escaped in well-formed
  // XML, the girder with "INP" and the file that cannot be computed must still be drawn, and 9999
  // nodes is the largest count accepted.
  const struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"prova", kProva},
      {"quattro", ReadFile(std::string(TRUSS_SOURCE_DIR) + "/examples/quattro.dat")},
      {"esempio", ReadFile(std::string(TRUSS_SOURCE_DIR) + "/examples/esempio.dat")},
      {"solo_input", Girder(12, "INP")},
      {"non_calcolabile", "Ascissa <&>\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 0 2 0 0\n1 3\nALL\n"},
      {"grande", Girder(9999, "ALL")},
  };
  // Pictures are collected so that all are checked for well-formedness in one call; an empty text
  // from either check means no problem was reported.
  std::vector<path> pictures;
  for (const auto& c : cases) {
    WriteFile(folder / (std::string(c.name) + ".dat"), c.data);
    const ProcessResult result = RunDraw(folder, {std::string(c.name) + ".dat"});
    ASSERT_TRUE(EndedWith(result, 0)) << c.name << ": " << testsupport::Describe(result);
    pictures.push_back(folder / (std::string(c.name) + ".svg"));
  }
  EXPECT_EQ(drawtest::XmlProblems(pictures), "");
  for (const path& picture : pictures) {
    path png = picture;
    // Each render goes beside its picture, with the same name and .png.
    png.replace_extension(".png");
    EXPECT_EQ(drawtest::RenderProblems(picture, png), "") << picture;
  }
  // The largest truss: every bar and node is there, merged into a few
  // elements of a small file, which a browser opens at once.
  const std::string large = ReadFile(folder / "grande.svg");
  // Each bar is drawn as one move ('M') in the bar groups. With 9999 nodes there are 2 * 9999 - 3
  // = 19995 bars, plus one for each cut between rows; for example, 3 rows give 19997.
  const std::string barGroups = GroupsOf(large, "aste");
  const auto rows = static_cast<long>(RowCount(large));
  ASSERT_GT(rows, 1);  // a long girder, over rows; the bar at each cut is in both
  EXPECT_EQ(std::count(barGroups.begin(), barGroups.end(), 'M'), 19995 + (rows - 1));
  // Fewer than 100 + 60 per row opening '<' marks, and under 3 << 20 = 3,145,728 bytes.
  EXPECT_LT(std::count(large.begin(), large.end(), '<'), 100 + 60 * rows);
  EXPECT_LT(large.size(), 3u << 20);
}

// ---------------------------------------------------------------------------
// Arguments, help and bad input.

TEST(TrussDrawProgram, HelpVersionAndUsage) {
  TestFolder folder;
  for (const std::string option : {"-h", "--help"}) {
    const ProcessResult help = RunDraw(folder, {option});
    EXPECT_TRUE(EndedWith(help, 0)) << testsupport::Describe(help);
    // rfind at position 0 checks that the help text starts with the usage line.
    EXPECT_EQ(help.out.rfind("Uso: trussdraw FILEDATI [DISEGNO.svg]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("mostra questo aiuto"), std::string::npos);
    EXPECT_EQ(help.err, "");
  }
  const ProcessResult version = RunDraw(folder, {"--version"});
  EXPECT_TRUE(EndedWith(version, 0)) << testsupport::Describe(version);
  EXPECT_EQ(version.out, "trussdraw " TRUSS_VERSION "\n");
  EXPECT_EQ(version.err, "");
  // No argument, three plain arguments, and an unknown option: each must give the full usage text
  // on standard error and status 2.
  const std::vector<std::vector<std::string>> wrong = {
      {}, {"a.dat", "b.svg", "c"}, {"-x", "a.dat"}};
  for (const auto& arguments : wrong) {
    const ProcessResult usage = RunDraw(folder, arguments);
    EXPECT_TRUE(EndedWith(usage, 2)) << testsupport::Describe(usage);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err,
              "Uso: trussdraw FILEDATI [DISEGNO.svg]\n"
              "     trussdraw --influence=ASTA [--load-nodes=LISTA] [--treno=TRENO [--fattore=F]]\n"
              "               FILEDATI [DISEGNO.svg]\n"
              "     trussdraw --cremona FILEDATI [DISEGNO.svg]\n"
              "     trussdraw --verifica=FILEVERIFICA [DISEGNO.svg]\n"
              "     trussdraw --deformata=FILEVERIFICA [DISEGNO.svg]\n"
              "     trussdraw --williot=FILEVERIFICA [DISEGNO.svg]\n"
              "Per l'aiuto: trussdraw --help\n");
  }
  // Help, version and usage runs must leave the folder empty.
  EXPECT_TRUE(folder.Names().empty());
}

TEST(TrussDrawProgram, NamesThePictureAfterTheDataFileOrAsAsked) {
  TestFolder folder;
  drawtest::fs::create_directory(folder / "dati");
  WriteFile(folder / "dati" / "ponte.v1.dat", kProva);
  // The picture goes beside the data file, in its folder, and only the last extension is replaced:
  // ponte.v1.dat gives ponte.v1.svg.
  ProcessResult result = RunDraw(folder, {"dati/ponte.v1.dat"});
  ASSERT_TRUE(EndedWith(result, 0)) << testsupport::Describe(result);
  const std::string picture = ReadFile(folder / "dati" / "ponte.v1.svg");
  EXPECT_NE(picture.find("<svg "), std::string::npos);

  WriteFile(folder / "altro.svg", "vecchio");
  // An explicit name is taken from the working folder, and an existing file there is replaced by
  // the same picture.
  result = RunDraw(folder, {"dati/ponte.v1.dat", "altro.svg"});
  ASSERT_TRUE(EndedWith(result, 0)) << testsupport::Describe(result);
  EXPECT_EQ(ReadFile(folder / "altro.svg"), picture);
  // No temporary file is left beside the replaced picture.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"altro.svg", "dati"}));
}

TEST(TrussDrawProgram, BadInputEndsLikeTrussreportAndKeepsTheOldPicture) {
  const std::string kOld = "<svg>il disegno di prima</svg>";
  const struct {
    const char* what;
    std::string data;  // written as dati.dat unless empty
    std::vector<std::string> arguments;
    int status;
    std::string message;  // the whole standard error
  } cases[] = {
      {"decimal comma",
       "P\n3\n1 0,0 0 0 0\n2 1 1 0 0\n3 2 0 0 0\n1 3\nALL\n",
       {"dati.dat", "disegno.svg"},
       217,
       "trussdraw: errore di esecuzione 217: Invalid input\n"},
      {"missing node line",
       "P\n3\n1 0 0 0 0\n2 1 1 0 0\n",
       {"dati.dat", "disegno.svg"},
       217,
       "trussdraw: errore di esecuzione 217: Invalid input\n"},
      {"no such data file",
       "",
       {"manca.dat", "disegno.svg"},
       2,
       "trussdraw: il file dati non esiste o non si puo' leggere: manca.dat\n"},
      {"data file is a folder",
       "",
       {"sotto", "disegno.svg"},
       2,
       "trussdraw: il file dati non esiste o non si puo' leggere: sotto\n"},
      {"first node not numbered 1",
       "P\n3\n0 0 0 0 0\n2 1 1 0 0\n3 2 0 0 0\n1 3\nALL\n",
       {"dati.dat", "disegno.svg"},
       1,  // data refused, as in trussexport
       "trussdraw: ERRORE - Il file di input dei dati non e' corretto.\n"},
      {"support outside the truss",
       "P\n3\n1 0 0 0 0\n2 1 1 0 0\n3 2 0 0 0\n1 4\nALL\n",
       {"dati.dat", "disegno.svg"},
       1,  // data refused, as in trussexport
       "trussdraw: ERRORE - Il file di input dei dati non e' corretto.\n"},
      {"10000 nodes",
       "P\n10000\n1 0 0 0 0\n",
       {"dati.dat", "disegno.svg"},
       1,  // data refused, as in trussexport
       "trussdraw: Il numero totale dei nodi deve essere <= 9'999.\n"},
      {"data file that cannot be read (EIO)",
       "",
       {"/proc/self/mem", "disegno.svg"},
       217,
       "trussdraw: errore di esecuzione 217: File I/O error\n"},
      {"picture in a missing folder",
       kProva,
       {"dati.dat", "manca/disegno.svg"},
       2,
       "trussdraw: impossibile scrivere il disegno manca/disegno.svg (cartella inesistente)\n"},
      {"picture named as a folder",
       kProva,
       {"dati.dat", "sotto"},
       2,
       "trussdraw: impossibile scrivere il disegno sotto (e' una cartella)\n"},
      {"picture named as the data file",
       kProva,
       {"disegno.svg"},
       2,
       "trussdraw: il disegno sostituirebbe il file dati: indicare un altro nome per "
       "disegno.svg\n"},
  };
  // Each case gets a fresh folder with an empty subfolder and an old picture. The data file is
  // written only when the case has data, so the missing-file cases have no dati.dat.
  for (const auto& c : cases) {
    TestFolder folder;
    drawtest::fs::create_directory(folder / "sotto");
    WriteFile(folder / "disegno.svg", kOld);
    if (!c.data.empty()) WriteFile(folder / "dati.dat", c.data);
    const std::vector<std::string> before = folder.Names();
    const std::string dataBefore = ReadFile(folder / "dati.dat");
    const ProcessResult result = RunDraw(folder, c.arguments);
    EXPECT_TRUE(EndedWith(result, c.status)) << c.what << ": " << testsupport::Describe(result);
    EXPECT_EQ(result.out, "") << c.what;
    // Only the text left by WithoutDiagnostics is compared to the expected line.
    EXPECT_EQ(testsupport::WithoutDiagnostics(result.err), c.message) << c.what;
    EXPECT_EQ(ReadFile(folder / "disegno.svg"), kOld) << c.what;
    EXPECT_EQ(ReadFile(folder / "dati.dat"), dataBefore) << c.what;
    // No file may appear or disappear, temporary ones included.
    EXPECT_EQ(folder.Names(), before) << c.what;
    // Nothing may be written inside the folder named as data file or as picture.
    EXPECT_TRUE(drawtest::fs::is_empty(folder / "sotto")) << c.what;
  }
}

// A write that fails half-way (here: the file size limit of the process,
// whose signal SIGXFSZ the program ignores) must not leave a part of a
// picture in place of the old one, nor its temporary file.
TEST(TrussDrawProgram, FailedWriteKeepsTheOldPicture) {
  TestFolder folder;
  // A 60-node girder gives a picture too large for the file size limit set below.
  WriteFile(folder / "dati.dat", Girder(60, "ALL"));
  WriteFile(folder / "disegno.svg", "vecchio");
  ProcessOptions options;
  // With sh -c, the argument after the command string becomes $0, here trussdraw's path. exec
  // replaces the shell, so the status seen is trussdraw's own.
  options.argv = {"/bin/sh", "-c", "ulimit -f 8 && exec \"$0\" dati.dat disegno.svg",
                  testsupport::ProgramPath("trussdraw")};
  options.workingDirectory = folder.path().string();
  const ProcessResult result = testsupport::RunProcess(options);
  // Exceeding the limit is reported as a picture that cannot be written, with status 2 and errno's
  // reason.
  EXPECT_TRUE(EndedWith(result, 2)) << testsupport::Describe(result);
  EXPECT_EQ(result.err,
            "trussdraw: impossibile scrivere il disegno disegno.svg (file troppo grande)\n");
  EXPECT_EQ(ReadFile(folder / "disegno.svg"), "vecchio");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dati.dat", "disegno.svg"}));
}

}  // namespace
