// trussdraw --verifica: the bars coloured by their utilisation, the failing
// ones red with their value, the profiles named, no labels on a large
// girder, and a verification file that is refused draws nothing.
#include "draw/utilisation_picture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "draw/draw_test_util.h"

using namespace drawtest;
using testsupport::ProcessResult;

namespace {

ProcessResult RunDraw(const TestFolder& folder, const std::vector<std::string>& arguments) {
  return testsupport::RunProcess(DrawOptions(folder, arguments));
}

// The stroke colour of each bar's line, by its tooltip's bar number.
std::vector<std::string> BarColours(const std::string& svg) {
  std::vector<std::string> colours;
  const std::regex line("<line [^>]*stroke=\"(#[0-9a-f]{6})\"[^>]*><title>Asta (\\d+) ");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it) {
    colours.push_back((*it)[1]);
  }
  return colours;
}

// Nodes (0,0), (1,1), (2,0) in m, 100 kN down at the top: bars 1 and 3 are
// pushed with 70.711 kN, bar 2 pulled with 50 kN. Bars 1 and 3: a section
// of 10 cm2, i = 2 cm, curve c, S235: N_b = 154.808 kN, utilisation 0.457,
// the fifth step of ten (0.4 to 0.5). Bar 2: 1 cm2, N_t = min(100 x 235 /
// 1.05, 0.9 x 100 x 360 / 1.25) = 22.381 kN, utilisation 50 / 22.381 =
// 2.234: red.
TEST(UtilisationPicture, ColoursValuesAndProfiles) {
  TestFolder folder;
  WriteFile(folder / "prova.dat", "Prova\n3\n1 0 0 0 0\n2 1 1 0 -100\n3 2 0 0 0\n1 3\nALL\n");
  WriteFile(folder / "prova.ver",
            "dati prova.dat\nunita kN m\nacciaio S235\naste tutte sezione A=10 i=2 curva=c\n"
            "aste 2 SHS40x3\naste 2 sezione A=1 i=1 curva=c\n");
  const ProcessResult r = RunDraw(folder, {"--verifica=prova.ver"});
  ASSERT_TRUE(EndedWith(r, 0)) << testsupport::Describe(r);
  const std::string svg = ReadFile(folder / "prova.svg");
  EXPECT_EQ(XmlProblems({folder / "prova.svg"}), "");
  EXPECT_EQ(BarColours(svg), (std::vector<std::string>{std::string(draw::UtilisationColour(0.457L, true)), "#c62828",
                                                       std::string(draw::UtilisationColour(0.457L, true))}));
  EXPECT_EQ(draw::UtilisationColour(0.457L, true), draw::UtilisationColour(0.4L, true));
  EXPECT_NE(draw::UtilisationColour(0.457L, true), draw::UtilisationColour(0.5L, true));
  EXPECT_EQ(TextsOfClass(svg, "uso-asta"), std::vector<std::string>{"2.234"});
  EXPECT_EQ(TextsOfClass(svg, "profilo-asta"), (std::vector<std::string>{"sezione", "sezione", "sezione"}));
  EXPECT_NE(svg.find("Verifica delle aste: 1 non verificate (in rosso)"), std::string::npos);
  EXPECT_NE(svg.find("oltre 1.0 o non verificata"), std::string::npos);
}

TEST(UtilisationPicture, ALargeGirderHasNoLabels) {
  TestFolder folder;
  WriteFile(folder / "lunga.dat", Girder(101, "ALL"));
  WriteFile(folder / "lunga.ver", "dati lunga.dat\nunita kN m\nacciaio S355\naste tutte HEB300\n");
  ASSERT_TRUE(EndedWith(RunDraw(folder, {"--verifica", "lunga.ver", "disegno.svg"}), 0));
  const std::string svg = ReadFile(folder / "disegno.svg");
  EXPECT_TRUE(TextsOfClass(svg, "profilo-asta").empty());
  EXPECT_NE(svg.find("<path fill=\"none\" stroke=\"#"), std::string::npos);
  EXPECT_EQ(XmlProblems({folder / "disegno.svg"}), "");
}

TEST(UtilisationPicture, ARefusedVerificationFileDrawsNothing) {
  TestFolder folder;
  WriteFile(folder / "prova.dat", kProva);
  WriteFile(folder / "prova.ver", "dati prova.dat\nunita kN m\nacciaio S235\naste 1 IPE200\n");
  const ProcessResult r = RunDraw(folder, {"--verifica=prova.ver"});
  EXPECT_TRUE(EndedWith(r, 1)) << testsupport::Describe(r);
  EXPECT_EQ(r.err, "prova.ver:1:6: le aste 2-3 non hanno un profilo: darlo con 'aste ELENCO PROFILO'\n"
                   "trussdraw: ERRORE - Il file di verifica non e' corretto.\n");
  EXPECT_FALSE(fs::exists(folder / "prova.svg"));
  const ProcessResult both = RunDraw(folder, {"--verifica=prova.ver", "--cremona"});
  EXPECT_TRUE(EndedWith(both, 2));
}

}  // namespace
