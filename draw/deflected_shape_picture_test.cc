// trussdraw --deformata: the magnification by hand, the displaced nodes
// where the displacements put them, a well-formed picture; and --verifica
// on a verification file with load cases, verified on their envelope.
#include "draw/deflected_shape_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "draw/draw_test_util.h"
#include "draw/utilisation_picture.h"

using namespace drawtest;
using testsupport::ProcessResult;

namespace {

ProcessResult RunDraw(const TestFolder& folder, const std::vector<std::string>& arguments) {
  return testsupport::RunProcess(DrawOptions(folder, arguments));
}

// The points of the path with that id, in order.
std::vector<std::pair<double, double>> PathPoints(const std::string& svg, const std::string& id) {
  std::vector<std::pair<double, double>> points;
  std::smatch path;
  if (!std::regex_search(svg, path, std::regex("<path id=\"" + id + "\"[^>]* d=\"([^\"]*)\""))) return points;
  const std::string d = path[1];
  const std::regex point("[ML](-?[0-9.]+)[ ,](-?[0-9.]+)");
  for (auto it = std::sregex_iterator(d.begin(), d.end(), point); it != std::sregex_iterator(); ++it) {
    points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  }
  return points;
}

TEST(DeflectedShapePicture, MagnificationIsARoundTenthOfTheSpan) {
  EXPECT_EQ(draw::DisplacementMagnification(0.942L, 2000), 200);  // 200 / 0.942 = 212
  EXPECT_EQ(draw::DisplacementMagnification(7.14L, 12000), 100);   // 1200 / 7.14 = 168
  EXPECT_EQ(draw::DisplacementMagnification(3, 12000), 200);       // 400
  EXPECT_EQ(draw::DisplacementMagnification(2000, 12000), 1);      // 0.6: never below 1
  EXPECT_EQ(draw::DisplacementMagnification(0, 12000), 1);
}

// The triangle of 1000 mm2 bars, E 210000 MPa, 100 kN down at the apex
// (1 m up, 1 m from each support): the apex moves u = 0.2381 mm (half the
// base's 0.4762 mm stretch) and v = -0.9115 mm (virtual work), the roller
// u = 0.4762 mm: largest 0.942 mm, magnification 200. On the page, the
// displaced apex is 200 x (u, v) mm away from the apex, at the page's scale
// (the base's page length over its 2000 mm).
TEST(DeflectedShapePicture, DisplacedNodesWhereTheDisplacementsPutThem) {
  TestFolder folder;
  WriteFile(folder / "prova.dat", "Prova\n3\n1 0 0 0 0\n2 1 1 0 -100\n3 2 0 0 0\n1 3\nALL\n");
  WriteFile(folder / "prova.ver", "dati prova.dat\nunita kN m\nacciaio S235\naste tutte sezione A=10 i=2 curva=c\n");
  const ProcessResult r = RunDraw(folder, {"--deformata=prova.ver", "forma.svg"});
  ASSERT_TRUE(EndedWith(r, 0)) << testsupport::Describe(r);
  const std::string svg = ReadFile(folder / "forma.svg");
  EXPECT_EQ(XmlProblems({folder / "forma.svg"}), "");
  EXPECT_EQ(RenderProblems(folder / "forma.svg", folder / "forma.png"), "");
  EXPECT_NE(svg.find("data-magnification=\"200\""), std::string::npos);
  EXPECT_NE(svg.find("Deformata (spostamenti x 200): freccia 0.912 mm al nodo 2, carichi del file dati"),
            std::string::npos);
  EXPECT_EQ(TextsOfClass(svg, "spostamento-massimo"), std::vector<std::string>{"v = -0.912 mm (nodo 2)"});
  // Bars 1-2, 1-3, 2-3: the points are 1, 2, 1, 3, 2, 3 in both paths.
  const auto girder = PathPoints(svg, "trave"), shape = PathPoints(svg, "deformata");
  ASSERT_EQ(girder.size(), 6u);
  ASSERT_EQ(shape.size(), 6u);
  const double scale = (girder[3].first - girder[2].first) / 2000;  // page units a mm
  const double apexU = 0.5 * 5e4 * 2000 / (210000.0 * 1000);  // the base carries 50 kN
  const double apexV = -1e5 * (2000 * std::sqrt(2.0) * 1e6 + 1e9) / (2e6 * 210000 * 1000);
  EXPECT_NEAR(shape[1].first - girder[1].first, 200 * apexU * scale, 0.02);
  EXPECT_NEAR(shape[1].second - girder[1].second, -200 * apexV * scale, 0.02);  // the page's y points down
  EXPECT_NEAR(shape[3].first - girder[3].first, 200 * 2 * apexU * scale, 0.02);
  EXPECT_NEAR(shape[0].first, girder[0].first, 0.01);
}

// With load cases, --verifica colours the bars by their utilisation under
// the ultimate envelope, not under the data file's loads (none here).
TEST(DeflectedShapePicture, TheVerificationPictureOfLoadCasesUsesTheirEnvelope) {
  TestFolder folder;
  WriteFile(folder / "prova.dat", "Prova\n3\n1 0 0 0 0\n2 1 1 0 0\n3 2 0 0 0\n1 3\nALL\n");
  WriteFile(folder / "g1.dat", "Peso\n3\n1 0 0 0 0\n2 1 1 0 -100\n3 2 0 0 0\n1 3\nALL\n");
  WriteFile(folder / "prova.ver", "dati prova.dat\nunita kN m\nacciaio S235\naste tutte sezione A=10 i=2 curva=c\n"
                                  "caso G1 g1.dat\n");
  ASSERT_TRUE(EndedWith(RunDraw(folder, {"--verifica=prova.ver"}), 0));
  // 1.3 x 70.711 = 91.924 kN on the diagonals, N_b = 154.808 kN: 0.594.
  const std::string svg = ReadFile(folder / "prova.svg");
  EXPECT_NE(svg.find("stroke=\"" + std::string(draw::UtilisationColour(0.594L, true)) + "\""), std::string::npos);
  ASSERT_TRUE(EndedWith(RunDraw(folder, {"--deformata=prova.ver"}), 0));
  EXPECT_NE(ReadFile(folder / "prova.svg").find("combinazione SLE caratteristica"), std::string::npos);
}

}  // namespace
