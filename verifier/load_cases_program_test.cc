// trussverify with load cases as a user runs it: the bundled roof girder
// whose envelopes were worked out by hand, and the case files it refuses
// (another girder, a file that does not open, one file under two names).
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ProcessResult;

class LoadCasesProgram : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return testsupport::RunProgram("trussverify", folder_.string(), arguments);
  }
  testsupport::ScratchFolder folder_{"trussverify-cases"};
};

// The number after `"key": ` in the text that follows `anchor`.
double NumberAfter(const std::string& json, const std::string& anchor, const std::string& key) {
  const std::size_t at = json.find(anchor);
  if (at == std::string::npos) return -1e300;
  std::smatch found;
  const std::string rest = json.substr(at);
  if (!std::regex_search(rest, found, std::regex("\"" + key + "\": (-?[0-9.e]+)"))) return -1e300;
  return std::stod(found[1]);
}

// examples/copertura: a Warren roof of 12 m, six panels of 2 m, 1.5 m deep,
// loads at the six top nodes (x = 1, 3, ..., 11 m), per node: G1 3 kN, G2
// 5 kN, snow 12 kN down; wind 4 kN up with 2 kN along x from the left or
// from the right; H 5 kN down (psi 0). By hand, NTC 2018:
// - largest compression of the end diagonal 1-2 (length sqrt(3.25)): snow
//   leading, 1.3 x 3 + 1.5 x 5 + 1.5 x 12 = 29.4 kN a node, R = 88.2 kN,
//   N = -88.2 x sqrt(3.25) / 1.5 = -106.0025 kN;
// - the top chord 6-8 at mid-span: M = 88.2 x 6 - 29.4 x 9 = 264.6 kNm,
//   N = -264.6 / 1.5 = -176.4 kN; SLE characteristic 20 kN a node: -120;
//   frequent 8 + 0.2 x 12 = 10.4: -62.4; quasi-permanent 8: -48;
// - least roller reaction: 1.0 x 3 + 0.8 x 5 - 1.5 x 4 = 1 kN down a node
//   and 3 kN along -x at 1.5 m (wind from the right):
//   Fy = (36 - 27) / 12 = 0.75 kN; the pin takes Fx = +18 kN.
TEST_F(LoadCasesProgram, RoofGirderEnvelopesCheckedByHand) {
  const ProcessResult json = Run({"--json", TRUSS_SOURCE_DIR "/examples/copertura.ver"});
  ASSERT_TRUE(json.exited && json.exitStatus == 0) << testsupport::Describe(json);
  const std::string& j = json.out;
  EXPECT_NEAR(NumberAfter(j, "{\"bar\": 1, ", "n_compression"), -88.2 * std::sqrt(3.25) / 1.5, 1e-9);
  EXPECT_NE(j.find("\"combination_compression\": \"1.3 copertura-g1.dat + 1.5 copertura-g2.dat + 1.5 "
                   "copertura-neve.dat (principale: neve copertura-neve.dat)\""),
            std::string::npos);
  EXPECT_NEAR(NumberAfter(j, "{\"bar\": 12, ", "n_compression"), -176.4, 1e-9);
  // SLE characteristic, diagonal 1-2: 20 kN a node, R = 60 kN.
  EXPECT_NEAR(NumberAfter(j, "\"characteristic\"", "min"), -60 * std::sqrt(3.25) / 1.5, 1e-9);
  EXPECT_NEAR(NumberAfter(j.substr(j.find("\"characteristic\"")), "{\"bar\": 12, ", "min"), -120, 1e-9);
  EXPECT_NEAR(NumberAfter(j.substr(j.find("\"frequent\"")), "{\"bar\": 12, ", "min"), -62.4, 1e-9);
  EXPECT_NEAR(NumberAfter(j.substr(j.find("\"quasi_permanent\"")), "{\"bar\": 12, ", "min"), -48, 1e-9);
  const std::string reactions = j.substr(j.find("\"reactions\": {\"pin_fx\""));
  EXPECT_NEAR(NumberAfter(reactions, "\"roller_fy\"", "min"), 0.75, 1e-9);
  EXPECT_NEAR(NumberAfter(reactions, "\"roller_fy\"", "max"), 88.2, 1e-9);
  EXPECT_NEAR(NumberAfter(reactions, "\"pin_fx\"", "max"), 18, 1e-9);
  EXPECT_NEAR(NumberAfter(reactions, "\"pin_fx\"", "min"), -18, 1e-9);

  const ProcessResult report = Run({TRUSS_SOURCE_DIR "/examples/copertura.ver"});
  ASSERT_TRUE(report.exited && report.exitStatus == 0) << testsupport::Describe(report);
  const std::string& r = report.out;
  EXPECT_NE(r.find(" Q5    vento (alt.) 0.60  0.20  0.00  copertura-vento-dx.dat\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" C1    = 1.3 Q1 + 1.5 Q2 + 1.5 Q3  (neve Q3)\n"), std::string::npos) << r;
  EXPECT_NE(r.find("     1 1-2         2L60x60x6             0.000      -106.003   0.575  OK\n"), std::string::npos);
  EXPECT_NE(r.find(" Appoggio   Fy =         88.200     C1           0.750     C3\n"), std::string::npos) << r;
  std::istringstream lines(r);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The roof's deflection: every case's displacements are linear in its
// loads, so under the characteristic combination G1 + G2 + snow (20 kN a
// node) the variable part (snow, 12 kN a node) is 12/20 of the total, at
// the same node, mid-span (node 7).
TEST_F(LoadCasesProgram, TheVariablePartOfTheDeflectionIsItsShareOfTheLoads) {
  const ProcessResult json = Run({"--json", TRUSS_SOURCE_DIR "/examples/copertura.ver"});
  ASSERT_TRUE(json.exited && json.exitStatus == 0) << testsupport::Describe(json);
  const double total = NumberAfter(json.out, "\"displacements\"", "deflection");
  EXPECT_GT(total, 1);
  EXPECT_NEAR(NumberAfter(json.out, "\"displacements\"", "deflection_variable"), 0.6 * total, 1e-12 * total);
  EXPECT_NEAR(NumberAfter(json.out, "\"displacements\"", "at_node"), 7, 0);
  EXPECT_NEAR(NumberAfter(json.out, "\"displacements\"", "max_v"), -total, 1e-12 * total);
  EXPECT_NE(json.out.find("\"limit_total\": 200, \"limit_variable\": 250"), std::string::npos);
}

// examples/carroponte: the same Warren girder with G1 3 kN at each top
// node and two crane wheels of 80 kN at 2.5 m, dynamic factor 1.25, on the
// top chord (nodes 2, 4, ..., 12 at x = 1, 3, ..., 11 m; a wheel between
// two of them shared by both). By hand, NTC 2018, the train leading:
// - bottom chord 1-3, tension: the moment about node 2 (x = 1) has the
//   line (12 - x) / 12 for x >= 1, so wheels at 1 and 3.5: 100 (11 + 8.5)
//   / 12 = 162.5 kNm, N = 108.333 kN; G1: R = 9, M = 9, N = 6;
//   1.3 x 6 + 1.5 x 108.333 = 170.3 kN;
// - top chord 6-8, compression: the moment about node 7 (x = 6) has the
//   ordinates 2.5 at x = 5 and 7, level between them, so a wheel at 5 or
//   7 and the other 2.5 m away: 100 (2.5 + 2.25) = 475 kNm, N = -316.667;
//   G1: M = 54 - 27 = 27, N = -18; 1.3 x (-18) + 1.5 x (-316.667) = -498.4.
TEST_F(LoadCasesProgram, CraneRunwayCheckedByHand) {
  const ProcessResult json = Run({"--json", TRUSS_SOURCE_DIR "/examples/carroponte.ver"});
  ASSERT_TRUE(json.exited) << testsupport::Describe(json);
  const std::string& j = json.out;
  EXPECT_NEAR(NumberAfter(j, "{\"bar\": 2, ", "n_tension"), 170.3, 1e-9);
  EXPECT_NEAR(NumberAfter(j, "{\"bar\": 12, ", "n_compression"), -498.4, 1e-9);
  EXPECT_NE(j.find("\"combination_tension\": \"1.3 copertura-g1.dat + 1.5 treno 80,80@2.5 fattore 1.25 nodi even "
                   "(posizioni dei massimi) (principale: mobile treno 80,80@2.5 fattore 1.25 nodi even (posizioni dei "
                   "massimi))\""),
            std::string::npos);
}

// One load of 10 moving over the bottom chord of a small Warren girder
// deflects its middle node most when it stands there: the same deflection
// as a case file holding that load at that node, found by another road
// (the train over each node's line of displacements, against one solve).
TEST_F(LoadCasesProgram, AMovingLoadDeflectsAsTheSameLoadWhereItIsWorst) {
  folder_.Put("w.dat", "W\n5\n1 0 0 0 0\n2 1 1.5 0 0\n3 2 0 0 0\n4 3 1.5 0 0\n5 4 0 0 0\n1 5\nALL\n");
  folder_.Put("q.dat", "Q\n5\n1 0 0 0 0\n2 1 1.5 0 0\n3 2 0 0 -10\n4 3 1.5 0 0\n5 4 0 0 0\n1 5\nALL\n");
  const std::string head = "dati w.dat\nunita kN m\nacciaio S275\naste tutte 2L60x6 s=10\n";
  folder_.Put("fermo.ver", head + "caso A q.dat\n");
  folder_.Put("mobile.ver", head + "caso mobile 10 nodi=odd psi=0.7,0.5,0.3\n");
  const ProcessResult standing = Run({"--json", "fermo.ver"});
  const ProcessResult moving = Run({"--json", "mobile.ver"});
  ASSERT_TRUE(standing.exited && standing.exitStatus == 0) << testsupport::Describe(standing);
  ASSERT_TRUE(moving.exited && moving.exitStatus == 0) << testsupport::Describe(moving);
  for (const char* key : {"deflection", "deflection_variable", "max_v"}) {
    const double expected = NumberAfter(standing.out, "\"displacements\"", key);
    EXPECT_GT(std::fabs(expected), 0.01) << key;
    EXPECT_NEAR(NumberAfter(moving.out, "\"displacements\"", key), expected, 1e-12 * std::fabs(expected)) << key;
  }
  EXPECT_NEAR(NumberAfter(moving.out, "\"displacements\"", "at_node"), 3, 0);
  // The bottom chord 1-3 with the load over node 3: R = 5, the moment about
  // node 2 is 5, N = 5 / 1.5, and 1.5 times that in the ultimate state.
  EXPECT_NEAR(NumberAfter(moving.out, "{\"bar\": 2, ", "n_tension"), 1.5 * (5.0 / 1.5), 1e-9);
}

TEST_F(LoadCasesProgram, CaseFilesOfAnotherGirderWriteNothing) {
  const std::string girder = "Prova\n3\n1 0 0 0 0\n2 1 1 0 0\n3 2 0 0 0\n1 3\nALL\n";
  folder_.Put("prova.dat", girder);
  folder_.Put("peso.dat", "Peso\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n1 3\nALL\n");
  const std::string head = "dati prova.dat\nunita kN m\nacciaio S275\naste tutte IPE200\ncaso G1 peso.dat\n";
  const struct {
    const char* what;
    std::string caseFile;  // written as neve.dat
    std::string caseLine;
    std::string err;
  } cases[] = {
      {"a node moved", "Neve\n3\n1 0 0 0 0\n2 1 1.01 0 -5\n3 2 0 0 0\n1 3\nALL\n", "caso neve neve.dat\n",
       "neve.dat:4:5: la coordinata Y del nodo 2 non e' quella della trave di 'prova.dat'\n"
       "trussverify: ERRORE - Il caso di carico non e' la trave del file dati: neve.dat\n"},
      {"another node count", "Neve\n4\n1 0 0 0 0\n2 1 1 0 -5\n3 2 0 0 0\n4 3 1 0 0\n1 3\nALL\n",
       "caso neve neve.dat\n",
       "neve.dat:2:1: il caso ha 4 nodi, la trave di 'prova.dat' ne ha 3: un caso di carico e' la stessa trave "
       "con altri carichi\n"
       "trussverify: ERRORE - Il caso di carico non e' la trave del file dati: neve.dat\n"},
      {"another roller", "Neve\n3\n1 0 0 0 0\n2 1 1 0 -5\n3 2 0 0 0\n1 2\nALL\n", "caso neve neve.dat\n",
       "neve.dat:6:3: il nodo appoggio e' 2, nella trave di 'prova.dat' e' 3\n"
       "trussverify: ERRORE - Il caso di carico non e' la trave del file dati: neve.dat\n"},
      {"a case file that does not open", "", "caso neve manca.dat\n",
       "v.ver:6:11: 'manca.dat': il file del caso non esiste o non si puo' leggere\n"
       "trussverify: ERRORE - Il file di verifica non e' corretto.\n"},
      {"one file under two names", "", "caso neve ./peso.dat\n",
       "v.ver:6:11: './peso.dat' e' lo stesso file di 'peso.dat' (riga 5)\n"
       "trussverify: ERRORE - Il file di verifica non e' corretto.\n"},
      {"a category unknown", "", "caso neve-bassa neve.dat\n",
       "v.ver:6:6: 'neve-bassa' non e' una categoria di azioni: G1, G2, A, B, C, D, E, F, G, H, vento, neve, "
       "neve-alta, temperatura o mobile\n"
       "trussverify: ERRORE - Il file di verifica non e' corretto.\n"},
      {"a train's deck off the girder", "", "caso mobile 10 psi=1,1,1 nodi=1,5\n",
       "v.ver:6:26: nodi=1,5: il nodo 5 non e' nella trave (nodi 1-3)\n"
       "trussverify: ERRORE - Il file di verifica non e' corretto.\n"},
  };
  for (const auto& c : cases) {
    if (!c.caseFile.empty()) folder_.Put("neve.dat", c.caseFile);
    folder_.Put("v.ver", head + c.caseLine);
    const ProcessResult r = Run({"-o", "out.txt", "v.ver"});
    EXPECT_TRUE(r.exited && r.exitStatus == 1) << c.what << testsupport::Describe(r);
    EXPECT_EQ(r.err, c.err) << c.what;
    EXPECT_FALSE(folder_.Exists("out.txt")) << c.what;
  }
  // A case file is an input: never the output.
  folder_.Put("v.ver", head);
  const ProcessResult r = Run({"-o", "peso.dat", "v.ver"});
  EXPECT_TRUE(r.exited && r.exitStatus == 2) << testsupport::Describe(r);
  EXPECT_EQ(folder_.Get("peso.dat"), "Peso\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n1 3\nALL\n");
}

}  // namespace
