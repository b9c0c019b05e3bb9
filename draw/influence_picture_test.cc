// trussdraw --influence run as the real program: the line read back from
// the picture lies where the ordinates put it (each load node's x on the
// girder's scale, its ordinate on the diagram's), the extremes are
// labelled as the report prints them, the pictures are well-formed and
// render at 10 and 1000 nodes, a girder that cannot be computed says why,
// and a bar or node outside the girder ends the run without a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "testsupport/nearest_thousandth.h"
#include "core/influence.h"
#include "core/solver.h"
#include "draw/draw_test_util.h"
#include "draw/svg_output.h"
#include "text/fixed_field.h"

namespace {

using namespace drawtest;
using testsupport::ProcessResult;

ProcessResult RunDraw(const TestFolder& folder, const std::vector<std::string>& arguments) {
  return testsupport::RunProcess(DrawOptions(folder, arguments));
}

std::string Printed(long double value) { return testsupport::NearestThousandth(value); }

double Attribute(const std::string& svg, const std::string& name) {
  std::smatch m;
  const std::regex attribute(name + "=\"([-0-9.]+)\"");
  EXPECT_TRUE(std::regex_search(svg, m, attribute)) << name;
  return m.empty() ? 0 : std::stod(m[1]);
}

struct Point {
  double x, y;
};

// The points of the tension side's polyline.
std::vector<Point> LinePoints(const std::string& svg) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(svg, m, std::regex("class=\"linea-trazione\"[^>]*points=\"([^\"]*)\"")));
  std::vector<Point> points;
  const std::string text = m.empty() ? "" : m[1].str();
  const std::regex point("([-0-9.]+),([-0-9.]+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), point); it != std::sregex_iterator(); ++it) {
    points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  }
  return points;
}

// The page x of each node, from the node marks' tooltips order: the
// detailed picture draws node i's dot as a circle in node order.
std::vector<double> NodeXs(const std::string& svg) {
  const std::size_t start = svg.find("<g id=\"nodi\"");
  const std::string group = svg.substr(start, svg.find("\n</g>", start) - start);
  std::vector<double> xs = {0};
  const std::regex circle("<circle cx=\"([-0-9.]+)\"");
  for (auto it = std::sregex_iterator(group.begin(), group.end(), circle); it != std::sregex_iterator(); ++it) {
    xs.push_back(std::stod((*it)[1]));
  }
  return xs;
}

core::InfluenceResults<long double> Influence(const std::string& data, const std::vector<int32_t>& loadNodes,
                                              int32_t bar) {
  MemorySource source(data);
  text::TextInput text(source, text::EndOfTextRule::kDataFile);
  auto input = std::make_unique<datafile::BatchInput>();
  EXPECT_EQ(datafile::ReadDataFile(text, *input), datafile::ReadOutcome::kComplete);
  const int32_t bars[] = {bar};
  return core::ComputeInfluence<long double>(input->model, loadNodes, bars, 1);
}

TEST(TrussDrawInfluence, TheLineLiesWhereTheOrdinatesPutIt) {
  TestFolder folder;
  const std::string data = ReadFile(std::string(TRUSS_SOURCE_DIR) + "/examples/warren.dat");
  WriteFile(folder / "warren.dat", data);
  const struct {
    std::vector<std::string> arguments;
    std::vector<int32_t> loadNodes;
    int32_t bar;
    std::string subject;
  } cases[] = {
      {{"--influence=9"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 9,
       "Linea di influenza dell'asta 9 (nodi 5-6): carico unitario Py = -1 in tutti i nodi"},
      {{"--influence", "3", "--load-nodes=odd"}, {1, 3, 5, 7, 9, 11, 13}, 3,
       "Linea di influenza dell'asta 3 (nodi 2-3): carico unitario Py = -1 nei nodi dispari"},
      {{"--load-nodes=2-6,12", "--influence=12"}, {2, 3, 4, 5, 6, 12}, 12,
       "Linea di influenza dell'asta 12 (nodi 6-8): carico unitario Py = -1 nei nodi 2-6,12"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"warren.dat", "linea.svg"});
    const ProcessResult r = RunDraw(folder, arguments);
    ASSERT_TRUE(EndedWith(r, 0)) << c.subject << testsupport::Describe(r);
    const std::string svg = ReadFile(folder / "linea.svg");
    EXPECT_NE(svg.find(">" + c.subject + "</text>"), std::string::npos) << c.subject;
    const auto influence = Influence(data, c.loadNodes, c.bar);
    const double axisY = Attribute(svg, "data-axis-y");
    const double scale = Attribute(svg, "data-ordinate-scale");
    EXPECT_GT(scale, 0) << c.subject;
    const std::vector<double> nodeX = NodeXs(svg);
    ASSERT_EQ(nodeX.size(), 14u);
    const std::vector<Point> points = LinePoints(svg);
    ASSERT_EQ(points.size(), c.loadNodes.size()) << c.subject;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double ordinate = static_cast<double>(influence.ordinates[i]);
      EXPECT_NEAR(points[i].x, nodeX[static_cast<std::size_t>(c.loadNodes[i])], 0.006) << c.subject << ", " << i;
      EXPECT_NEAR(points[i].y, axisY - ordinate * scale, 0.02) << c.subject << ", " << i;
    }
    const auto& e = influence.bars[static_cast<std::size_t>(c.bar)];
    const std::vector<std::string> tension = TextsOfClass(svg, "massimo-trazione");
    const std::vector<std::string> compression = TextsOfClass(svg, "massimo-compressione");
    if (e.maxPositiveNode != 0) {
      EXPECT_EQ(tension, std::vector<std::string>{"max trazione " + Printed(e.maxPositive) + " (nodo " +
                                                  std::to_string(e.maxPositiveNode) + ")"});
    } else {
      EXPECT_TRUE(tension.empty()) << c.subject;
    }
    if (e.maxNegativeNode != 0) {
      EXPECT_EQ(compression, std::vector<std::string>{"max compressione " + Printed(e.maxNegative) + " (nodo " +
                                                      std::to_string(e.maxNegativeNode) + ")"});
    } else {
      EXPECT_TRUE(compression.empty()) << c.subject;
    }
  }
  // The worked picture: bar 9 is stretched as the load nears it from the
  // pin and compressed past it.
  const std::string svg = (RunDraw(folder, {"--influence=9", "warren.dat", "nove.svg"}), ReadFile(folder / "nove.svg"));
  EXPECT_EQ(TextsOfClass(svg, "massimo-trazione"), std::vector<std::string>{"max trazione 0.401 (nodo 5)"});
  EXPECT_EQ(TextsOfClass(svg, "massimo-compressione"), std::vector<std::string>{"max compressione -0.701 (nodo 6)"});
}

TEST(TrussDrawInfluence, PicturesAreWellFormedAndRender) {
  TestFolder folder;
  const struct {
    const char* name;
    std::string data;
    std::vector<std::string> options;
  } cases[] = {
      {"dieci", Girder(10, "ALL"), {"--influence=5"}},
      {"mille", Girder(1000, "ALL"), {"--influence=999", "--load-nodes=odd"}},
      {"solo_input", Girder(12, "INP"), {"--influence=2"}},
      {"non_calcolabile", "Ascissa <&>\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 0 2 0 0\n1 3\nALL\n", {"--influence=1"}},
      {"treno", Girder(10, "ALL"), {"--influence=5", "--load-nodes=odd", "--treno=60,120@1.5", "--fattore=1.2"}},
  };
  std::vector<fs::path> pictures;
  for (const auto& c : cases) {
    WriteFile(folder / (std::string(c.name) + ".dat"), c.data);
    std::vector<std::string> arguments = c.options;
    arguments.push_back(std::string(c.name) + ".dat");
    const ProcessResult r = RunDraw(folder, arguments);
    ASSERT_TRUE(EndedWith(r, 0)) << c.name << ": " << testsupport::Describe(r);
    pictures.push_back(folder / (std::string(c.name) + ".svg"));
  }
  EXPECT_EQ(XmlProblems(pictures), "");
  for (const fs::path& picture : pictures) {
    fs::path png = picture;
    png.replace_extension(".png");
    EXPECT_EQ(RenderProblems(picture, png), "") << picture;
  }
  // A thousand nodes: one point per load node, no mark per node.
  // A long girder: over rows, each with its stretch of the line; the load
  // nodes at a cut are in both rows.
  const std::string large = ReadFile(folder / "mille.svg");
  const std::size_t rows = RowCount(large);
  EXPECT_GT(rows, 1u);
  std::size_t points = 0;
  const std::regex line("class=\"linea-trazione\"[^>]*points=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(large.begin(), large.end(), line); it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[1];
    points += static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
  }
  EXPECT_GE(points, 500u);
  EXPECT_LE(points, 500u + 2 * (rows - 1));
  EXPECT_EQ(large.find("<g id=\"nodi-caricati\""), std::string::npos);
  EXPECT_LT(large.size(), 1u << 20);
  // The option INP does not matter: the data file's loads are not used.
  EXPECT_NE(ReadFile(folder / "solo_input.svg").find("class=\"linea-trazione\""), std::string::npos);
  // A girder that cannot be computed: why, and no line.
  const std::string refused = ReadFile(folder / "non_calcolabile.svg");
  EXPECT_NE(refused.find("Struttura non calcolabile"), std::string::npos);
  EXPECT_EQ(refused.find("linea-di-influenza"), std::string::npos);
}

// Two wheels of 80 at 1.0 on the bottom chord of the Warren girder of sides
// 2 (nodes 1, 3, 5 at x = 0, 2, 4): its top chord 2-4 has unit ordinates
// 0, -1/√3, 0 there, so its largest compression, 80 (1/√3 + 1/(2√3)) =
// 69.282, first comes with the head over node 3 moving towards +x and the
// other wheel at x = 1; it is never pulled.
TEST(TrussDrawInfluence, ATrainStandsWhereItsExtremeComes) {
  TestFolder folder;
  WriteFile(folder / "warren.dat",
            "Warren di lato 2\n5\n1 0 0 0 0\n2 1 1.7320508075688772935 0 0\n3 2 0 0 0\n"
            "4 3 1.7320508075688772935 0 0\n5 4 0 0 0\n1 5\nALL\n");
  const ProcessResult r =
      RunDraw(folder, {"--influence=4", "--load-nodes=odd", "--treno=80,80@1.0", "warren.dat", "treno.svg"});
  ASSERT_TRUE(EndedWith(r, 0)) << testsupport::Describe(r);
  const std::string svg = ReadFile(folder / "treno.svg");
  EXPECT_EQ(svg.find("class=\"treno-trazione\""), std::string::npos);
  const std::size_t group = svg.find("<g class=\"treno-compressione\" data-testa-x=\"2\" data-verso=\"+\">");
  ASSERT_NE(group, std::string::npos);
  // Each wheel's arrow ends on the line, over its x on the girder's scale.
  const std::vector<double> nodeX = NodeXs(svg);
  ASSERT_EQ(nodeX.size(), 6u);  // by node number
  const std::regex arrow("<title>Carico 80 in x = ([0-9.]+)</title><line x1=\"([-0-9.]+)\"");
  std::vector<std::pair<std::string, double>> wheels;
  const std::string part = svg.substr(group, svg.find("</g>\n</g>", group) - group);
  for (auto it = std::sregex_iterator(part.begin(), part.end(), arrow); it != std::sregex_iterator(); ++it) {
    wheels.emplace_back((*it)[1], std::stod((*it)[2]));
  }
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[0].first, "2");
  EXPECT_NEAR(wheels[0].second, nodeX[3], 0.01);
  EXPECT_EQ(wheels[1].first, "1");
  EXPECT_NEAR(wheels[1].second, (nodeX[1] + nodeX[3]) / 2, 0.01);
  EXPECT_NE(svg.find(">Treno 80,80@1.0: max compressione -69.282 con la testa in x = 2.000, verso +.</text>"),
            std::string::npos);
}

TEST(TrussDrawInfluence, ABarOrNodeOutsideTheGirderEndsTheRun) {
  TestFolder folder;
  WriteFile(folder / "trave.dat", Girder(5, "ALL"));
  WriteFile(folder / "due.dat", "Due\n1\n1 0 0 0 0\n1 1\nALL\n");
  WriteFile(folder / "pratt.dat", "Pratt\n4\n1 0 0 0 0\n2 0 1 0 0\n3 1 0 0 0\n4 1 1 0 0\n1 3\nALL\n");
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--influence=8", "trave.dat"}, "trussdraw: l'asta 8 non e' nella trave (aste 1-7)\n"},
      {{"--influence=2", "--load-nodes=1,9", "trave.dat"}, "trussdraw: il nodo 9 non e' nella trave (nodi 1-5)\n"},
      {{"--influence=1", "due.dat"}, "trussdraw: l'asta 1 non e' nella trave (non ha aste: servono almeno 2 nodi)\n"},
      {{"--influence=0", "trave.dat"}, "trussdraw: --influence=0: l'asta e' un numero da 1 in su\n"},
      {{"--influence=x", "trave.dat"}, "trussdraw: --influence=x: l'asta e' un numero da 1 in su\n"},
      {{"--influence=2-3", "trave.dat"}, "trussdraw: --influence=2-3: l'asta e' un numero da 1 in su\n"},
      {{"--load-nodes=odd", "trave.dat"}, "trussdraw: --load-nodes vale solo con --influence=ASTA\n"},
      {{"--influence=2", "--load-nodes=", "trave.dat"}, "trussdraw: --load-nodes=: l'elemento 1 della lista e' vuoto\n"},
      {{"--influence=2", "--load-nodes=1,,2", "trave.dat"},
       "trussdraw: --load-nodes=1,,2: l'elemento 2 della lista e' vuoto\n"},
      {{"--influence=2", "--load-nodes=3-1", "trave.dat"},
       "trussdraw: --load-nodes=3-1: l'intervallo '3-1' va all'indietro: si scrive dal numero minore al maggiore\n"},
      {{"--cremona", "--influence=2", "trave.dat"},
       "trussdraw: --cremona e --influence disegnano due figure diverse: una alla volta\n"},
      {{"trave.dat", "--influence"}, "Uso: trussdraw"},
      {{"--treno=80", "trave.dat"}, "trussdraw: --treno vale solo con --influence=ASTA\n"},
      {{"--influence=2", "--fattore=1.2", "trave.dat"}, "trussdraw: --fattore vale solo con --treno\n"},
      {{"--influence=2", "--treno=80,80@", "trave.dat"}, "trussdraw: --treno=80,80@: '' non e' un numero\n"},
      {{"--influence=2", "--treno=80", "--fattore=0", "trave.dat"},
       "trussdraw: --fattore=0: il fattore deve essere un numero maggiore di zero\n"},
      {{"--influence=2", "--treno=80", "pratt.dat"},
       "trussdraw: i nodi di carico 1 e 2 hanno la stessa x: il treno percorre un impalcato, indicarne i nodi con "
       "--load-nodes\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = RunDraw(folder, c.arguments);
    EXPECT_TRUE(EndedWith(r, 2)) << c.err << testsupport::Describe(r);
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"due.dat", "pratt.dat", "trave.dat"}));
}

}  // namespace
