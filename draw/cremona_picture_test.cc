// trussdraw --cremona run as the real program, its force diagram read back
// from the SVG: for the worked example and made-up girders of every kind,
// each bar's segment is parallel to its bar and |force| times the scale
// long, the segments of every triangle meet, every joint's polygon and
// the load line close, and Bow's names are unique and sit where they
// belong. A girder out of equilibrium shows its gap; without forces the
// picture says why; a thousand nodes draw without labels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "testsupport/nearest_thousandth.h"
#include "core/solver.h"
#include "draw/draw_test_util.h"
#include "draw/picture_forces.h"
#include "draw/svg_output.h"
#include "text/fixed_field.h"

namespace {

using namespace drawtest;
using testsupport::ProcessResult;

// Page coordinates carry two decimals.
constexpr double kPrecision = 0.02;

ProcessResult RunDraw(const TestFolder& folder, const std::vector<std::string>& arguments) {
  return testsupport::RunProcess(DrawOptions(folder, arguments));
}

std::string Printed(long double value) { return testsupport::NearestThousandth(value); }

struct Segment {
  double x1, y1, x2, y2;
  std::string title;
};

bool Near(double ax, double ay, double bx, double by, double tolerance) {
  return std::hypot(ax - bx, ay - by) <= tolerance;
}

// The <line> elements with data-NAME="KEY", by key.
std::map<std::string, Segment> Segments(const std::string& svg, const std::string& name) {
  const std::regex line("<line data-" + name +
                        "=\"([^\"]+)\" x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"[^>]*"
                        "(?:/>|><title>([^<]*)</title>)");
  std::map<std::string, Segment> segments;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    segments[m[1]] = {std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), m[6]};
  }
  return segments;
}

// The points of the force diagram by name: each name is written 7 units
// right of its point and 5 above it.
std::map<std::string, std::pair<double, double>> DiagramPoints(const std::string& svg) {
  const std::regex dot("<circle class=\"punto-diagramma\" data-spazio=\"(\\w+)\" cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"");
  std::map<std::string, std::pair<double, double>> points;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), dot); it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(points.emplace((*it)[1], std::pair{std::stod((*it)[2]), std::stod((*it)[3])}).second)
        << "two points named " << (*it)[1];
  }
  return points;
}

// The data file read and solved in this process, as trussdraw does.
struct Solved {
  std::unique_ptr<datafile::BatchInput> input = std::make_unique<datafile::BatchInput>();
  draw::PictureForces forces;
};
std::unique_ptr<Solved> Solve(const std::string& data) {
  auto solved = std::make_unique<Solved>();
  MemorySource source(data);
  text::TextInput text(source, text::EndOfTextRule::kDataFile);
  EXPECT_EQ(datafile::ReadDataFile(text, *solved->input), datafile::ReadOutcome::kComplete);
  draw::SolveForPicture(*solved->input, datafile::ReportOption::kAll, solved->forces);
  return solved;
}

// The external forces at a node, as the picture names them.
std::vector<std::string> ForcesAt(const Solved& s, int32_t node) {
  const auto& m = s.input->model;
  const auto i = static_cast<std::size_t>(node);
  std::vector<std::string> names;
  if (m.px[i] != 0 || m.py[i] != 0) names.push_back("carico-" + std::to_string(node));
  if (node == m.pinNode && s.forces.reactions.pinFx != 0) names.push_back("cerniera-fx");
  if (node == m.pinNode && s.forces.reactions.pinFy != 0) names.push_back("cerniera-fy");
  if (node == m.rollerNode && s.forces.reactions.rollerFy != 0) names.push_back("appoggio-fy");
  return names;
}

// Every end of the segments meets an end of another one: they make closed
// polygons.
bool EndsPairUp(const std::vector<Segment>& segments, double tolerance) {
  std::vector<std::pair<double, double>> ends;
  for (const Segment& s : segments) {
    if (Near(s.x1, s.y1, s.x2, s.y2, tolerance)) continue;  // no length: nothing to close
    ends.emplace_back(s.x1, s.y1);
    ends.emplace_back(s.x2, s.y2);
  }
  std::vector<bool> used(ends.size());
  for (std::size_t a = 0; a < ends.size(); ++a) {
    if (used[a]) continue;
    bool paired = false;
    for (std::size_t b = a + 1; b < ends.size() && !paired; ++b) {
      if (!used[b] && b / 2 != a / 2 && Near(ends[a].first, ends[a].second, ends[b].first, ends[b].second, tolerance)) {
        used[a] = used[b] = paired = true;
      }
    }
    if (!paired) return false;
  }
  return true;
}

void ExpectDiagramOf(const TestFolder& folder, const std::string& name, const std::string& data) {
  WriteFile(folder / (name + ".dat"), data);
  const ProcessResult r = RunDraw(folder, {"--cremona", name + ".dat"});
  ASSERT_TRUE(EndedWith(r, 0)) << name << testsupport::Describe(r);
  const std::string svg = ReadFile(folder / (name + ".svg"));
  const auto solved = Solve(data);
  ASSERT_EQ(solved->forces.state, draw::ForceState::kSolved) << name;
  ASSERT_TRUE(solved->forces.verified) << name;
  const auto& m = solved->input->model;
  std::smatch scaleMatch;
  ASSERT_TRUE(std::regex_search(svg, scaleMatch, std::regex("<svg [^>]*data-force-scale=\"([-0-9.e]+)\"")));
  const double scale = std::stod(scaleMatch[1]);
  const auto bars = Segments(svg, "bar");
  const auto forces = Segments(svg, "force");
  const auto points = DiagramPoints(svg);
  ASSERT_EQ(bars.size(), static_cast<std::size_t>(core::BarCountOf(m.nodeCount))) << name;

  // Parallel, as long as the force, between the points of its two spaces,
  // and with the value the report prints.
  const int32_t triangles = m.nodeCount - 2;
  for (int32_t k = 1; k <= core::BarCountOf(m.nodeCount); ++k) {
    const Segment& s = bars.at(std::to_string(k));
    const core::BarEnds ends = core::BarEndNodes(k);
    const double bx = static_cast<double>(m.x[ends.b] - m.x[ends.a]);
    const double by = static_cast<double>(m.y[ends.b] - m.y[ends.a]);
    const double dx = s.x2 - s.x1, dy = -(s.y2 - s.y1);  // the page's y turned upwards
    const double force = static_cast<double>(solved->forces.BarForce(k));
    EXPECT_NEAR(std::hypot(dx, dy), std::fabs(force) * scale, kPrecision) << name << ", bar " << k;
    EXPECT_NEAR((dx * by - dy * bx) / std::hypot(bx, by), 0, kPrecision) << name << ", bar " << k;
    std::smatch t;
    ASSERT_TRUE(std::regex_match(s.title, t, std::regex("Asta " + std::to_string(k) + " \\((\\w+)-(\\w+)\\): (\\S+)")))
        << name << ": " << s.title;
    EXPECT_EQ(t[3], Printed(solved->forces.BarForce(k))) << name << ", bar " << k;
    const std::set<std::string> spaces = {t[1], t[2]};
    std::set<std::string> triangleNames;
    for (const std::string& space : spaces) {
      if (std::isdigit(static_cast<unsigned char>(space[0]))) triangleNames.insert(space);
      ASSERT_TRUE(points.count(space)) << name << ": " << space;
      const auto [px, py] = points.at(space);
      EXPECT_TRUE(Near(px, py, s.x1, s.y1, kPrecision) || Near(px, py, s.x2, s.y2, kPrecision))
          << name << ", bar " << k << ": point " << space;
    }
    // The triangles the bar belongs to: i-1 and i for i..i+1 inside the
    // strip, else its one triangle and an outer space.
    std::set<std::string> expected;
    if (ends.b - ends.a == 2) expected = {std::to_string(ends.a)};
    if (ends.b - ends.a == 1) {
      if (ends.a > 1) expected.insert(std::to_string(ends.a - 1));
      if (ends.a <= triangles) expected.insert(std::to_string(ends.a));
    }
    EXPECT_EQ(triangleNames, expected) << name << ", bar " << k;
  }
  // The three segments of every triangle meet at its point.
  for (int32_t i = 1; i <= triangles; ++i) {
    const auto [px, py] = points.at(std::to_string(i));
    for (const int32_t k : {2 * i - 1, 2 * i, 2 * i + 1}) {
      const Segment& s = bars.at(std::to_string(k));
      EXPECT_TRUE(Near(px, py, s.x1, s.y1, kPrecision) || Near(px, py, s.x2, s.y2, kPrecision))
          << name << ", triangle " << i << ", bar " << k;
    }
  }
  // Every joint's bars and forces close.
  for (int32_t node = 1; node <= m.nodeCount; ++node) {
    std::vector<Segment> joint;
    for (int32_t k = 1; k <= core::BarCountOf(m.nodeCount); ++k) {
      const core::BarEnds ends = core::BarEndNodes(k);
      if (ends.a == node || ends.b == node) joint.push_back(bars.at(std::to_string(k)));
    }
    for (const std::string& force : ForcesAt(*solved, node)) {
      ASSERT_TRUE(forces.count(force)) << name << ": " << force;
      joint.push_back(forces.at(force));
    }
    EXPECT_TRUE(EndsPairUp(joint, kPrecision)) << name << ", node " << node;
  }
  // The load line: head to tail, back to where it began.
  std::vector<Segment> loadLine;
  for (const auto& [force, segment] : forces) loadLine.push_back(segment);
  EXPECT_TRUE(EndsPairUp(loadLine, kPrecision)) << name << ": the load line";
  // Bow's names: unique in each diagram, the same in both.
  std::vector<std::string> formNames = TextsOfClass(svg, "spazio");
  const std::set<std::string> unique(formNames.begin(), formNames.end());
  EXPECT_EQ(unique.size(), formNames.size()) << name;
  std::set<std::string> pointNames;
  for (const auto& [space, at] : points) pointNames.insert(space);
  EXPECT_EQ(unique, pointNames) << name;
  EXPECT_EQ(svg.find("id=\"apertura\""), std::string::npos) << name;
}

// A girder of `nodes` nodes with the given supports and a load on every
// node, its direction turning from node to node.
std::string Girder(int32_t nodes, int32_t pin, int32_t roller, double height, bool verticals) {
  std::string data = "Trave di prova\n" + std::to_string(nodes) + "\n";
  for (int32_t i = 1; i <= nodes; ++i) {
    const double x = verticals ? (i - 1) / 2 : i - 1;
    const double y = i % 2 == 0 ? height : 0;
    data += std::to_string(i) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
            std::to_string(3 * std::cos(i)) + " " + std::to_string(-5 + 4 * std::sin(2 * i)) + "\n";
  }
  return data + std::to_string(pin) + " " + std::to_string(roller) + "\nALL\n";
}

TEST(TrussDrawCremona, DiagramsReadBackClosedAndToScale) {
  TestFolder folder;
  const std::string examples = std::string(TRUSS_SOURCE_DIR) + "/examples/";
  for (const char* example : {"esempio", "prova", "quattro", "warren", "pratt", "howe"}) {
    ExpectDiagramOf(folder, example, ReadFile(examples + example + ".dat"));
  }
  ExpectDiagramOf(folder, "verticali", Girder(14, 1, 13, 1.5, true));
  ExpectDiagramOf(folder, "cerniera_a_destra", Girder(12, 12, 1, 2, false));
  ExpectDiagramOf(folder, "appoggi_interni", Girder(15, 4, 11, 1, false));
  ExpectDiagramOf(folder, "tre_nodi", "T\n3\n1 0 0 1 2\n2 1 -1 -3 0\n3 2 0 0 -1\n3 1\nALL\n");
  ExpectDiagramOf(folder, "due_nodi", "T\n2\n1 0 0 0 0\n2 3 4 1 -2\n1 2\nALL\n");
  std::mt19937 random(20261213);
  for (int round = 0; round < 4; ++round) {
    ExpectDiagramOf(folder, "casuale" + std::to_string(round),
                    testsupport::RandomDataFile(random, 5 + 7 * round, 3, "ALL"));
  }
}

TEST(TrussDrawCremona, AGirderOutOfEquilibriumShowsItsGap) {
  TestFolder folder;
  std::string data = "Enorme\n9\n";
  for (int i = 1; i <= 9; ++i) {
    data += std::to_string(i) + " " + std::to_string(i - 1) + " " + (i % 2 == 0 ? "1" : "0") + " " +
            (i % 3 == 0 ? "3.3e17" : "0") + " -1.7e17\n";
  }
  data += "1 9\nALL\n";
  WriteFile(folder / "enorme.dat", data);
  ASSERT_TRUE(EndedWith(RunDraw(folder, {"--cremona", "enorme.dat"}), 0));
  const std::string svg = ReadFile(folder / "enorme.svg");
  EXPECT_NE(svg.find("NON VERIFICATO"), std::string::npos);
  EXPECT_NE(svg.find("<circle id=\"apertura\""), std::string::npos);
  const std::vector<std::string> gap = TextsOfClass(svg, "apertura");
  ASSERT_EQ(gap.size(), 1u);
  EXPECT_TRUE(std::regex_match(gap[0], std::regex("apertura [0-9]+\\.[0-9]{3}"))) << gap[0];
  EXPECT_NE(gap[0], "apertura 0.000");
}

TEST(TrussDrawCremona, WithoutForcesOrWithManyNodes) {
  TestFolder folder;
  const struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"solo_input", drawtest::Girder(12, "INP")},
      {"non_calcolabile", "Ascissa\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 0 2 0 0\n1 3\nALL\n"},
      {"mille", drawtest::Girder(1000, "ALL")},
  };
  std::vector<fs::path> pictures;
  for (const auto& c : cases) {
    WriteFile(folder / (std::string(c.name) + ".dat"), c.data);
    const ProcessResult r = RunDraw(folder, {"--cremona", std::string(c.name) + ".dat"});
    ASSERT_TRUE(EndedWith(r, 0)) << c.name << testsupport::Describe(r);
    pictures.push_back(folder / (std::string(c.name) + ".svg"));
  }
  EXPECT_EQ(XmlProblems(pictures), "");
  for (const fs::path& picture : pictures) {
    fs::path png = picture;
    png.replace_extension(".png");
    EXPECT_EQ(RenderProblems(picture, png), "") << picture;
  }
  for (const char* name : {"solo_input", "non_calcolabile"}) {
    const std::string svg = ReadFile(folder / (std::string(name) + ".svg"));
    EXPECT_NE(svg.find("Diagramma cremoniano non disegnato"), std::string::npos) << name;
    EXPECT_EQ(svg.find("data-bar="), std::string::npos) << name;
  }
  const std::string large = ReadFile(folder / "mille.svg");
  EXPECT_EQ(Segments(large, "bar").size(), 1997u);
  EXPECT_TRUE(TextsOfClass(large, "spazio").empty());
  EXPECT_TRUE(TextsOfClass(large, "punto").empty());
}

TEST(TrussDrawCremona, TakesNoInfluenceBeside) {
  TestFolder folder;
  WriteFile(folder / "trave.dat", kProva);
  const ProcessResult r = RunDraw(folder, {"--cremona", "--influence=1", "trave.dat"});
  EXPECT_TRUE(EndedWith(r, 2)) << testsupport::Describe(r);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"trave.dat"});
}

}  // namespace
