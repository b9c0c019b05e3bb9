// trussdraw --williot: on a 6-node girder, each node's displacement read
// off the picture (from its Mohr point to its Williot point, measured with
// the scale bar) is the one trussverify reports; the picture is
// well-formed and renders.
#include "draw/williot_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "draw/draw_test_util.h"
#include "testsupport/external_tools.h"

using namespace drawtest;
using testsupport::ProcessResult;

namespace {

struct Xy {
  double x = 0, y = 0;
};

// The centres of the circles whose ids start with `prefix`, by node.
std::map<int, Xy> Circles(const std::string& svg, const std::string& prefix) {
  std::map<int, Xy> circles;
  const std::regex circle("<circle id=\"" + prefix + "(\\d+)\" cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator(); ++it) {
    circles[std::stoi((*it)[1])] = {std::stod((*it)[2]), std::stod((*it)[3])};
  }
  return circles;
}

// Page units a mm, from the scale bar: its length over the mm it stands for.
double ScaleBarUnitsPerMm(const std::string& svg) {
  std::smatch bar;
  const std::regex group(
      "id=\"scala-spostamenti\" data-mm=\"([0-9.e-]+)\"[^>]*><line x1=\"([-0-9.]+)\" y1=\"[-0-9.]+\" x2=\"([-0-9.]+)\"");
  if (!std::regex_search(svg, bar, group)) return 0;
  return (std::stod(bar[3]) - std::stod(bar[2])) / std::stod(bar[1]);
}

// The node's u or v in trussverify's JSON.
double Reported(const std::string& json, int node, const char* key) {
  std::smatch found;
  const std::regex member("\\{\"node\": " + std::to_string(node) + ", \"u\": ([-0-9.e]+), \"v\": ([-0-9.e]+)\\}");
  if (!std::regex_search(json, found, member)) return 1e300;
  return std::stod(found[std::string(key) == "u" ? 1 : 2]);
}

TEST(WilliotPicture, DisplacementsReadOffWithTheScaleBarAreTheReports) {
  TestFolder folder;
  WriteFile(folder / "sei.dat",
            "Sei nodi\n6\n1 0 0 0 0\n2 1.5 2 0 -30\n3 3 0 5 0\n4 4.5 2 0 -30\n5 6 0 0 -10\n6 7.5 2 0 -20\n1 5\nALL\n");
  WriteFile(folder / "sei.ver", "dati sei.dat\nunita kN m\nacciaio S275\naste tutte 2L60x6 s=10\naste 2,6 HEA120\n");
  const ProcessResult r = testsupport::RunProcess(DrawOptions(folder, {"--williot=sei.ver", "williot.svg"}));
  ASSERT_TRUE(EndedWith(r, 0)) << testsupport::Describe(r);
  const ProcessResult json = testsupport::RunProgram("trussverify", folder.path().string(), {"--json", "sei.ver"});
  ASSERT_TRUE(json.exited && json.exitStatus == 0) << testsupport::Describe(json);

  const std::string svg = ReadFile(folder / "williot.svg");
  EXPECT_EQ(XmlProblems({folder / "williot.svg"}), "");
  EXPECT_EQ(RenderProblems(folder / "williot.svg", folder / "williot.png"), "");
  const double unitsPerMm = ScaleBarUnitsPerMm(svg);
  ASSERT_GT(unitsPerMm, 0) << svg.substr(0, 2000);
  const std::map<int, Xy> williot = Circles(svg, "williot-"), mohr = Circles(svg, "mohr-");
  ASSERT_EQ(williot.size(), 6u);
  ASSERT_EQ(mohr.size(), 6u);
  // The page's coordinates have two decimals, the scale bar's ends too.
  const double tolerance = 0.02 / unitsPerMm + 1e-3 * std::fabs(Reported(json.out, 4, "v"));
  for (int node = 1; node <= 6; ++node) {
    const double u = (williot.at(node).x - mohr.at(node).x) / unitsPerMm;
    const double v = -(williot.at(node).y - mohr.at(node).y) / unitsPerMm;  // the page's y points down
    EXPECT_NEAR(u, Reported(json.out, node, "u"), tolerance) << "node " << node;
    EXPECT_NEAR(v, Reported(json.out, node, "v"), tolerance) << "node " << node;
  }
  // The pole is node 1's Williot point, and the pin does not move.
  EXPECT_NEAR(williot.at(1).x, mohr.at(1).x, 0.011);
  EXPECT_NEAR(williot.at(1).y, mohr.at(1).y, 0.011);
}

}  // namespace
