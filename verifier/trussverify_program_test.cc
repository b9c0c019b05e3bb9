// trussverify as a user runs it: a girder whose every bar was checked by
// hand (report and JSON), a girder that fails, a class 4 angle pushed, the
// report's width and reproducibility, the faults that need the girder to
// be found, and outputs that would replace an input.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ProcessResult;

// Nodes (0,0), (1,1), (2,0) in m, 100 kN down at the top, pin 1, roller 3:
// bars 1-2 and 2-3 carry 100/sqrt(2) = 70.711 kN of compression, 1-3 carries
// 50 kN of tension.
const std::string kTriangle = "Prova\n3\n1 0 0 0 0\n2 1 1 0 -100\n3 2 0 0 0\n1 3\nALL\n";

// A section of 10 cm2 with radii of 2 cm on curve c, S235, NTC 2018
// (1.05, 1.05, 1.25); bar 2 has 8 cm2 net at its bolts. By hand:
// N_pl = 1000 x 235 / 1.05 = 223.810 kN; bar 2: N_u = 0.9 x 800 x 360 / 1.25
// = 207.360 kN, utilisation 50 / 207.360 = 0.24113. Bars 1 and 3,
// L = 1414.21 mm: lambda = 70.711; N_cr = pi^2 x 210000 x 400000 / 1414.21^2
// = 414523.4 N; lambda bar = sqrt(235000 / 414523.4) = 0.752939;
// Phi = 0.5 [1 + 0.49 x 0.552939 + 0.566917] = 0.918929;
// chi = 1 / (0.918929 + sqrt(0.844430 - 0.566917)) = 0.691695;
// N_b = 0.691695 x 235000 / 1.05 = 154.808 kN; utilisation 70.711 / 154.808
// = 0.45676.
const std::string kTriangleVerification =
    "dati prova.dat\n"
    "unita kN m\n"
    "acciaio S235\n"
    "aste tutte sezione A=10 i=2 curva=c\n"
    "aste 2 sezione A=10 i=2 curva=c Anet=8\n";

class TrussVerifyProgram : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return testsupport::RunProgram("trussverify", folder_.string(), arguments);
  }
  testsupport::ScratchFolder folder_{"trussverify"};
};

// The numbers of one bar's JSON line, by key.
std::map<std::string, std::string> BarMembers(const std::string& json, int bar) {
  std::map<std::string, std::string> members;
  std::smatch line;
  const std::regex lineOfBar("\\{\"bar\": " + std::to_string(bar) + ", [^\n]*\\}");
  if (!std::regex_search(json, line, lineOfBar)) return members;
  const std::string text = line.str();
  const std::regex member("\"(\\w+)\": (\"[^\"]*\"|[-0-9.e]+|null|true|false)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), member); it != std::sregex_iterator(); ++it) {
    members[(*it)[1]] = (*it)[2];
  }
  return members;
}

double Number(const std::map<std::string, std::string>& members, const std::string& key) {
  const auto it = members.find(key);
  return it == members.end() ? -1e300 : std::stod(it->second);
}

TEST_F(TrussVerifyProgram, EveryBarOfAGirderCheckedByHand) {
  folder_.Put("prova.dat", kTriangle);
  folder_.Put("prova.ver", kTriangleVerification);
  const ProcessResult json = Run({"--json", "prova.ver"});
  ASSERT_TRUE(json.exited && json.exitStatus == 0) << testsupport::Describe(json);
  for (const int bar : {1, 3}) {
    const auto b = BarMembers(json.out, bar);
    EXPECT_NEAR(Number(b, "n_compression"), -70.7107, 1e-4) << bar;
    EXPECT_EQ(b.at("n_t_rd"), "null");
    EXPECT_NEAR(Number(b, "n_c_rd"), 223.8095, 1e-4);
    EXPECT_NEAR(Number(b, "n_b_rd_in"), 154.808, 2e-3);
    EXPECT_NEAR(Number(b, "n_b_rd_out"), 154.808, 2e-3);
    EXPECT_NEAR(Number(b, "chi_in"), 0.691695, 1e-6);
    EXPECT_NEAR(Number(b, "lambda_in"), 70.7107, 1e-4);
    EXPECT_NEAR(Number(b, "lcr_in"), 1.41421, 1e-5);  // in the data file's metres
    EXPECT_NEAR(Number(b, "utilisation"), 0.45676, 1e-5);
    EXPECT_EQ(b.at("governing"), "\"buckling_in\"");
    EXPECT_EQ(b.at("verified"), "true");
  }
  const auto tie = BarMembers(json.out, 2);
  EXPECT_NEAR(Number(tie, "n_tension"), 50, 1e-12);
  EXPECT_NEAR(Number(tie, "n_t_rd"), 207.360, 1e-9);
  EXPECT_EQ(tie.at("n_b_rd_in"), "null");
  EXPECT_EQ(tie.at("chi_in"), "null");
  EXPECT_NEAR(Number(tie, "utilisation"), 0.241127, 1e-6);
  EXPECT_EQ(tie.at("governing"), "\"tension\"");
  EXPECT_NE(json.out.find("\"roller_fy\": {\"max\": 50, \"min\": 50, \"combination_max\": \"\", \"combination_min\": \"\"}"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"verified\": true\n}\n"), std::string::npos);

  // The report's bar table, the same values rounded.
  const ProcessResult report = Run({"prova.ver"});
  ASSERT_TRUE(report.exited && report.exitStatus == 0) << testsupport::Describe(report);
  EXPECT_NE(report.out.find("     1 1-2         sezione               0.000       -70.711   0.457  OK\n"
                            "       instabilita' nel piano          154.808    70.7   200 0.692\n"),
            std::string::npos)
      << report.out;
  EXPECT_NE(report.out.find("     2 1-3         sezione              50.000         0.000   0.241  OK\n"
                            "       trazione                        207.360   100.0   200     -\n"),
            std::string::npos)
      << report.out;
  EXPECT_NE(report.out.find("\n >>> OK - TUTTE LE ASTE VERIFICATE.\n"), std::string::npos);
}

// The triangle's apex goes down by P (s^3 + a^3) / (2 h^2 E A) (virtual
// work, every bar 1000 mm2, E 210000 MPa, a = h = 1000 mm, s = a sqrt 2,
// P = 100 kN): 1e5 x (2828427125 + 1e9) / (2 x 1e6 x 210000 x 1000) =
// 0.911530 mm; L = 2000 mm, L / 0.911530 = 2194.1. The limit L/2194 holds,
// L/2195 does not.
TEST_F(TrussVerifyProgram, TheDeflectionByHandAndItsLimitAtTheEdge) {
  folder_.Put("prova.dat", kTriangle);
  const double apex = 1e5 * (2000 * std::sqrt(2.0) * 1e6 + 1e9) / (2e6 * 210000 * 1000);
  for (const auto& [limit, status, verdict] : {std::tuple{"2194", 0, " >>> OK - FRECCIA VERIFICATA.\n"},
                                               {"2195", 3, " >>> ATTENZIONE - FRECCIA NON VERIFICATA.\n"}}) {
    folder_.Put("prova.ver", kTriangleVerification + "freccia totale L/" + limit + "\n");
    const ProcessResult report = Run({"prova.ver"});
    EXPECT_TRUE(report.exited && report.exitStatus == status) << limit << testsupport::Describe(report);
    EXPECT_NE(report.out.find(" >>> OK - TUTTE LE ASTE VERIFICATE.\n" + std::string(verdict)), std::string::npos)
        << report.out;
    EXPECT_NE(report.out.find(" Carichi del file dati (nessun caso di carico).\n"), std::string::npos);
    const ProcessResult json = Run({"--json", "prova.ver"});
    const std::size_t at = json.out.find("\"deflection\": ");
    ASSERT_NE(at, std::string::npos) << json.out;
    EXPECT_NEAR(std::stod(json.out.substr(at + 14)), apex, 1e-12);
    EXPECT_NE(json.out.find("{\"node\": 2, \"u\": 0.2380952380952380952"), std::string::npos);  // half 50 kN x 2 m / EA
  }
}

// A section of 1 mm2 under 100 kN: the apex goes down 911.5 mm, more than
// L/100 = 20 mm, and the report says the small-displacement theory no
// longer holds (the bars fail too).
TEST_F(TrussVerifyProgram, DisplacementsBeyondAHundredthOfTheSpanAreFlagged) {
  folder_.Put("prova.dat", kTriangle);
  folder_.Put("prova.ver", "dati prova.dat\nunita kN m\nacciaio S235\naste tutte sezione A=0.01 i=2 curva=c\n");
  const ProcessResult r = Run({"prova.ver"});
  EXPECT_TRUE(r.exited && r.exitStatus == 3) << testsupport::Describe(r);
  EXPECT_NE(r.out.find(" ATTENZIONE: spostamenti oltre L/100: la teoria dei piccoli spostamenti non\n"),
            std::string::npos)
      << r.out;
  const ProcessResult fine = Run({"--json", "prova.ver"});
  EXPECT_NE(fine.out.find("\"small_displacements\": false"), std::string::npos);
}

TEST_F(TrussVerifyProgram, TheReportIsReproducibleAndEightyColumnsWide) {
  const ProcessResult first = Run({TRUSS_SOURCE_DIR "/examples/capriata.ver"});
  const ProcessResult second = Run({TRUSS_SOURCE_DIR "/examples/capriata.ver"});
  ASSERT_TRUE(first.exited && first.exitStatus == 0) << testsupport::Describe(first);
  EXPECT_EQ(first.out, second.out);
  std::istringstream lines(first.out);
  for (std::string line; std::getline(lines, line);) {
    std::size_t columns = 0;
    for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
  }
}

TEST_F(TrussVerifyProgram, FailingBarsAreNamedAndTheStatusIsThree) {
  folder_.Put("prova.dat", kTriangle);
  // Bar 2 passes; bars 1 and 3 are pushed: an angle of class 4 in S355
  // (L100x100x8: b/t 12.5 above 11.5 eps = 9.36) is not verified; a thin
  // section buckles.
  folder_.Put("prova.ver",
              "dati prova.dat\nunita kN m\nacciaio S355\naste tutte L100x100x8\n"
              "aste 2 sezione A=10 i=2 curva=c\naste 3 sezione A=3 i=1 curva=c\n");
  const ProcessResult r = Run({"-o", "relazione.txt", "prova.ver"});
  EXPECT_TRUE(r.exited && r.exitStatus == 3) << testsupport::Describe(r);
  const std::string report = folder_.Get("relazione.txt");
  EXPECT_NE(report.find("       sezione di classe 4: scegliere un profilo più spesso\n"), std::string::npos) << report;
  EXPECT_NE(report.find(" >>> ATTENZIONE - ASTE NON VERIFICATE: 1,3\n"), std::string::npos) << report;
  const ProcessResult json = Run({"--json", "prova.ver"});
  EXPECT_EQ(BarMembers(json.out, 1).at("governing"), "\"class4\"");
  EXPECT_EQ(BarMembers(json.out, 3).at("verified"), "false");
  EXPECT_NE(json.out.find("\"verified\": false\n}\n"), std::string::npos);
}

TEST_F(TrussVerifyProgram, FaultsFoundWithTheGirderWriteNothing) {
  folder_.Put("prova.dat", kTriangle);
  const std::string head = "dati prova.dat\nunita kN m\nacciaio S275\n";
  const struct {
    const char* what;
    std::string text;
    std::string diagnostic;
  } cases[] = {
      {"a bar outside the girder", head + "aste 1-4 IPE200\n", "v.ver:4:6: l'asta 4 non e' nella trave (aste 1-3)\n"},
      {"bars without a section", head + "aste 2 IPE200\n",
       "v.ver:1:6: le aste 1,3 non hanno un profilo: darlo con 'aste ELENCO PROFILO'\n"},
      {"an element over 80 mm", head + "aste tutte RHS400x400x85\n",
       "v.ver:4:12: 'RHS400x400x85 formato=freddo' ha un elemento spesso 85 mm: oltre 80 mm l'acciaio va dato "
       "con fy=VAL fu=VAL\n"},
      {"a data file that does not open", "dati manca.dat\nunita kN m\nacciaio S275\naste tutte IPE200\n",
       "v.ver:1:6: 'manca.dat': il file dati non esiste o non si puo' leggere\n"},
      {"a steel grade unknown", "dati prova.dat\nunita kN m\nacciaio S420\naste tutte IPE200\n",
       "v.ver:3:9: 'S420' non e' un acciaio: S235, S275, S355, S450 oppure fy=VAL fu=VAL (MPa)\n"},
  };
  for (const auto& c : cases) {
    folder_.Put("v.ver", c.text);
    const ProcessResult r = Run({"-o", "out.txt", "v.ver"});
    EXPECT_TRUE(r.exited && r.exitStatus == 1) << c.what << testsupport::Describe(r);
    EXPECT_EQ(r.err, c.diagnostic + "trussverify: ERRORE - Il file di verifica non e' corretto.\n") << c.what;
    EXPECT_FALSE(folder_.Exists("out.txt")) << c.what;
  }
}

TEST_F(TrussVerifyProgram, AnInputIsNeverTheOutput) {
  folder_.Put("prova.dat", kTriangle);
  folder_.Put("prova.ver", kTriangleVerification);
  for (const char* output : {"prova.dat", "prova.ver"}) {
    const ProcessResult r = Run({"-o", output, "prova.ver"});
    EXPECT_TRUE(r.exited && r.exitStatus == 2) << output << testsupport::Describe(r);
    EXPECT_EQ(r.err, std::string("trussverify: il risultato sostituirebbe un file letto: indicare un altro nome per ") +
                         output + "\n");
  }
  EXPECT_EQ(folder_.Get("prova.dat"), kTriangle);
  EXPECT_EQ(folder_.Get("prova.ver"), kTriangleVerification);
  const ProcessResult missing = Run({"manca.ver"});
  EXPECT_TRUE(missing.exited && missing.exitStatus == 2);
  EXPECT_EQ(missing.err, "trussverify: il file di verifica non esiste o non si puo' leggere: manca.ver\n");
}

}  // namespace
