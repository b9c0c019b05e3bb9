// Tests of the picture made in memory: bar colours and widths follow the
// rounded forces; INP and refused trusses show geometry, supports and loads
// with the reason in the heading and no forces; above the node limit the
// values are left out and the marks merged into a few paths; and no title
// or value from a data file, however odd, makes the file ill-formed or puts
// a non-number in a coordinate.
#include "draw/truss_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <regex>
#include <set>
#include <string>

#include "draw/draw_test_util.h"
#include "draw/picture_style.h"

using namespace draw;

namespace {

using drawtest::PictureOf;
using drawtest::TextsOfClass;
using drawtest::TitlesInGroup;
using drawtest::TitlesInGroups;
using drawtest::GroupsOf;
using drawtest::RowCount;

const std::string kEsempio =
    "Esempio\n5\n1 0.0 0.0 0.0 0.0\n2 1.0 1.0 0.0 0.0\n3 2.0 0.0 0.0 -10.0\n"
    "4 3.0 1.0 0.0 0.0\n5 4.0 0.0 0.0 0.0\n1 5\nALL\n";
const std::string kQuattro =
    "Capriata a quattro nodi\n4\n1 0 0 0 0\n2 1 1 0 0\n3 2 0 0 0\n4 2 1 2 -4\n1 3\nRES\n";

// A girder of n nodes, the inner bottom nodes loaded, supports at the two ends.
std::string Girder(int n, const std::string& title = "Trave", const std::string& option = "ALL",
                   const std::string& load = "-2.5") {
  return testsupport::DataFile({.nodes = n,
                                .loaded = testsupport::LoadedNodes::kInnerOdd,
                                .py = load,
                                .title = title,
                                .option = option});
}

struct BarLine {
  std::string colour;
  double width;
  std::string value;
};

std::vector<BarLine> BarLines(const std::string& svg) {
  static const std::regex line(
      "<line [^>]*stroke=\"(#[0-9a-f]{6})\" stroke-width=\"([0-9.]+)\"><title>Asta [0-9]+ "
      "\\([0-9]+-[0-9]+\\): ([-0-9.]+)</title>");
  std::vector<BarLine> bars;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator();
       ++it) {
    bars.push_back({(*it)[1], std::stod((*it)[2]), (*it)[3]});
  }
  return bars;
}

TEST(TrussPicture, BarColoursAndWidthsFollowTheRoundedForces) {
  // The four-node truss, by hand: forces sqrt 2, 1, -sqrt 2, 2 and -4,
  // written to the nearest thousandth; the widths follow the report's
  // rounding, the largest force 3.999, so a bar of force f is
  // 1.5 + 6.5 * |f| / 3.999 wide, written to two decimals.
  const std::vector<BarLine> quattro = {
      {std::string(style::kTension), 3.8, "1.414"},
      {std::string(style::kTension), 3.13, "1.000"},
      {std::string(style::kCompression), 3.8, "-1.414"},
      {std::string(style::kTension), 4.75, "2.000"},
      {std::string(style::kCompression), 8, "-4.000"},
  };
  const std::vector<BarLine> bars = BarLines(PictureOf(kQuattro));
  ASSERT_EQ(bars.size(), quattro.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    EXPECT_EQ(bars[i].value, quattro[i].value) << "bar " << i + 1;
    EXPECT_EQ(bars[i].colour, quattro[i].colour) << "bar " << i + 1;
    EXPECT_DOUBLE_EQ(bars[i].width, quattro[i].width) << "bar " << i + 1;
  }
  // Other girders: the colour is the sign's, the largest force gets the
  // thickest bar, and a larger force never a thinner one.
  for (const std::string& data : {kEsempio, Girder(9), Girder(4)}) {
    const std::string svg = PictureOf(data);
    std::vector<BarLine> lines = BarLines(svg);
    ASSERT_EQ(lines.size(), TitlesInGroup(svg, "aste").size()) << data;
    for (const BarLine& bar : lines) {
      const double value = std::stod(bar.value);
      EXPECT_EQ(bar.colour, value > 0 ? style::kTension
                                      : (value < 0 ? style::kCompression : style::kZeroForce))
          << bar.value;
    }
    std::sort(lines.begin(), lines.end(), [](const BarLine& a, const BarLine& b) {
      return std::fabs(std::stod(a.value)) < std::fabs(std::stod(b.value));
    });
    for (std::size_t i = 1; i < lines.size(); ++i) {
      EXPECT_LE(lines[i - 1].width, lines[i].width) << lines[i - 1].value << " " << lines[i].value;
    }
    EXPECT_DOUBLE_EQ(lines.back().width, 8) << data;
  }
  // The unloaded girder: every force is zero, every bar grey and thinnest.
  for (const BarLine& bar : BarLines(PictureOf(Girder(3, "Scarica", "ALL", "0")))) {
    EXPECT_EQ(bar.colour, style::kZeroForce);
    EXPECT_EQ(bar.value, "0.000");
    EXPECT_DOUBLE_EQ(bar.width, 1.5);
  }
}

TEST(TrussPicture, WithoutForcesTheHeadingSaysWhy) {
  const struct {
    const char* what;
    std::string data;
    std::string reason;
  } cases[] = {
      {"option INP", Girder(7, "Trave", "INP"),
       "Opzione INP: solo geometria, vincoli e carichi; sforzi non calcolati."},
      {"option inp", Girder(7, "Trave", "inp"), "Opzione INP"},
      {"supports at one abscissa", "S\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 0 2 0 0\n1 3\nALL\n",
       "Struttura non calcolabile, sforzi non disegnati: I nodi vincolo 1 e 3 hanno la stessa "
       "ascissa X."},
      {"collinear nodes", "S\n4\n1 0 0 0 0\n2 1 0 0 -10\n3 2 0 0 0\n4 3 1 0 0\n1 3\nRES\n",
       "I nodi 1, 2 e 3 sono allineati."},
      {"one node", "S\n1\n1 0 0 0 -3\n1 1\nALL\n", "Servono almeno 2 nodi."},
  };
  for (const auto& c : cases) {
    const std::string svg = PictureOf(c.data);
    EXPECT_NE(svg.find(c.reason), std::string::npos) << c.what;
    EXPECT_EQ(svg.find("VERIFICATO"), std::string::npos) << c.what;
    EXPECT_EQ(svg.find("id=\"reazioni\""), std::string::npos) << c.what;
    EXPECT_TRUE(TextsOfClass(svg, "forza-asta").empty()) << c.what;
    EXPECT_TRUE(BarLines(svg).empty()) << c.what;
    EXPECT_FALSE(TextsOfClass(svg, "carico").empty()) << c.what;  // loads are still drawn
    EXPECT_NE(svg.find("<g class=\"cerniera\""), std::string::npos) << c.what;
    for (const std::string& bar : TitlesInGroup(svg, "aste")) {
      EXPECT_EQ(bar.find(':'), std::string::npos) << c.what << ": " << bar;
    }
  }
}

TEST(TrussPicture, SolvedPictureShowsResultsAndVerdict) {
  const std::string svg = PictureOf(kQuattro);
  EXPECT_EQ(TextsOfClass(svg, "forza-asta"),
            (std::vector<std::string>{"1.414", "1.000", "-1.414", "2.000", "-4.000"}));
  EXPECT_EQ(TextsOfClass(svg, "reazione"),
            (std::vector<std::string>{"Fy = 5.000", "Fx = -2.000", "Fy = -1.000"}));
  EXPECT_EQ(TextsOfClass(svg, "carico"), (std::vector<std::string>{"Px = 2.000", "Py = -4.000"}));
  EXPECT_EQ(TextsOfClass(svg, "residuo"), std::vector<std::string>{"0.000"});
  EXPECT_NE(svg.find(">VERIFICATO</tspan>"), std::string::npos);
  EXPECT_EQ(TextsOfClass(svg, "sforzo-massimo"), std::vector<std::string>{"4.000"});
  EXPECT_EQ(svg, PictureOf(kQuattro));  // the same data always gives the same bytes
  // Loads of 1e18 on a skewed strip leave a residual far above 0.0005.
  const std::string noisy = PictureOf(
      "Rumore\n4\n1 0 0 0 0\n2 1.3 0.7 1e18 -3e18\n3 2.9 0.1 0 7e17\n4 3.7 1.9 -1e18 1e18\n1 "
      "3\nRES\n");
  EXPECT_NE(noisy.find(">NON VERIFICATO</tspan>"), std::string::npos);
}

// The text of the group with this id.
std::string Group(const std::string& svg, const std::string& id) {
  const std::size_t start = svg.find("<g id=\"" + id + "\"");
  return start == std::string::npos ? "" : svg.substr(start, svg.find("\n</g>", start) - start);
}

std::size_t Count(const std::string& text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

TEST(TrussPicture, LargeTrussesLeaveValuesOutAndMergeMarks) {
  // This girder is long: it is drawn over rows, which keep its labels up to
  // kMaxRowLabelledNodes; the nodes at each cut are drawn in both rows, and
  // so is the bar between them.
  const std::string atLimit = PictureOf(Girder(kMaxRowLabelledNodes));
  const auto nodes = static_cast<std::size_t>(kMaxRowLabelledNodes);
  const std::size_t rows = RowCount(atLimit);
  ASSERT_GT(rows, 1u);
  EXPECT_EQ(TextsOfClass(atLimit, "numero-nodo").size(), nodes + 2 * (rows - 1));
  EXPECT_EQ(TextsOfClass(atLimit, "forza-asta").size(), 2 * nodes - 3 + (rows - 1));
  EXPECT_EQ(TitlesInGroups(atLimit, "aste").size(), 2 * nodes - 3);
  EXPECT_EQ(atLimit.find("id=\"etichette-omesse\""), std::string::npos);

  const int32_t n = kMaxRowLabelledNodes + 1;
  const std::string above = PictureOf(Girder(n));
  const std::size_t aboveRows = RowCount(above);
  EXPECT_EQ(TextsOfClass(above, "numero-nodo").size(), 2 * aboveRows);  // each row's first and last node
  EXPECT_TRUE(TextsOfClass(above, "forza-asta").empty());
  EXPECT_TRUE(TextsOfClass(above, "carico").empty());
  EXPECT_EQ(TextsOfClass(above, "reazione").size(), 3u);  // always written
  EXPECT_NE(above.find("id=\"etichette-omesse\""), std::string::npos);
  // Every bar is one move and one line in a few merged paths a row; every
  // node one dot; every load one shaft and one closed head.
  const std::string bars = GroupsOf(above, "aste");
  EXPECT_EQ(Count(bars, 'M'), static_cast<std::size_t>(2 * n - 3) + (aboveRows - 1));
  EXPECT_LE(Count(bars, '<'), aboveRows * (1u + 4 * 8));
  EXPECT_TRUE(TitlesInGroups(above, "aste").empty());
  EXPECT_EQ(Count(GroupsOf(above, "nodi"), 'M'), static_cast<std::size_t>(n) + 2 * (aboveRows - 1));
  const std::size_t loads = static_cast<std::size_t>((n - 1) / 2 - 1);  // odd inner nodes
  EXPECT_EQ(Count(GroupsOf(above, "carichi"), 'Z'), loads);
  EXPECT_EQ(Count(GroupsOf(above, "carichi"), 'M'), 2 * loads);
  // The merged bars keep the colours: the top chord is compressed, the
  // bottom chord stretched, the unloaded girder's bars all at zero.
  EXPECT_NE(bars.find(std::string("stroke=\"") + std::string(style::kTension)), std::string::npos);
  EXPECT_NE(bars.find(std::string("stroke=\"") + std::string(style::kCompression)),
            std::string::npos);
  const std::string unloaded = Group(PictureOf(Girder(n, "Scarica", "ALL", "0")), "aste");
  EXPECT_EQ(unloaded.find(std::string(style::kTension)), std::string::npos);
  EXPECT_NE(unloaded.find(std::string(style::kZeroForce)), std::string::npos);
}

// The page keeps room beside the girder for the horizontal load values
// only when it writes them: a long value widens a labelled picture, and
// leaves the page of a large truss as it is (INP: no reaction takes the
// load's value).
// A girder far longer than high goes over rows that continue each other:
// the two nodes at a cut end one row and start the next, every node's
// number is there, every load and reaction once. Above the labels' limit
// each row still names its first and last node. Every row fits a landscape
// A3 page, at most kMostRows of them.
TEST(TrussPicture, ALongGirderGoesOverRowsThatContinueEachOther) {
  const auto warren = [](int panels) {
    std::string data = "Warren\n" + std::to_string(2 * panels + 1) + "\n";
    for (int i = 1; i <= 2 * panels + 1; ++i) {
      const bool top = i % 2 == 0;
      data += std::to_string(i) + " " + std::to_string(i) + " " + (top ? "1.732" : "0") + " 0 " + (top ? "-10" : "0") + "\n";
    }
    return data + "1 " + std::to_string(2 * panels + 1) + "\nALL\n";
  };
  const std::string svg = PictureOf(warren(149));  // 299 nodes
  const std::regex rowRange("<g class=\"fila\" data-nodi=\"([0-9]+)-([0-9]+)\"");
  std::vector<std::pair<int, int>> rows;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rowRange); it != std::sregex_iterator(); ++it) {
    rows.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
  }
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows.front().first, 1);
  EXPECT_EQ(rows.back().second, 299);
  for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r].first, rows[r - 1].second - 1) << "row " << r;
  std::set<std::string> numbers;
  for (const std::string& n : TextsOfClass(svg, "numero-nodo")) numbers.insert(n);
  EXPECT_EQ(numbers.size(), 299u);
  EXPECT_EQ(TextsOfClass(svg, "carico").size(), 149u);
  EXPECT_EQ(TextsOfClass(svg, "reazione").size(), 3u);
  const std::size_t at = svg.find("width=\"") + 7;
  EXPECT_LE(std::stod(svg.substr(at, svg.find('"', at) - at)), style::kRowPageWidth + 1);

  const std::string thousand = PictureOf(warren(499));  // 999 nodes: no labels but the rows' ends
  const std::size_t thousandRows = RowCount(thousand);
  EXPECT_GT(thousandRows, 1u);
  EXPECT_LE(thousandRows, static_cast<std::size_t>(style::kMostRows));
  EXPECT_EQ(TextsOfClass(thousand, "numero-nodo").size(), 2 * thousandRows);
  EXPECT_TRUE(TextsOfClass(thousand, "forza-asta").empty());
}

TEST(TrussPicture, LoadValuesWidenThePageOnlyWhenWritten) {
  auto pageWidth = [](int n, const std::string& px) {
    const std::string svg =
        PictureOf(testsupport::DataFile({.nodes = n, .pxNode = 2, .px = px, .option = "INP"}));
    const std::size_t at = svg.find("width=\"") + 7;
    return svg.substr(at, svg.find('"', at) - at);
  };
  // These girders are long, drawn over rows, labelled up to kMaxRowLabelledNodes.
  EXPECT_NE(pageWidth(kMaxRowLabelledNodes, "1"), pageWidth(kMaxRowLabelledNodes, "-123456789012345678901234567890"));
  EXPECT_EQ(pageWidth(kMaxRowLabelledNodes + 1, "1"), pageWidth(kMaxRowLabelledNodes + 1, "-123456789012345678901234567890"));
}

TEST(TrussPicture, TitlesAreEscapedAndKeepTheFileWellFormed) {
  EXPECT_NE(PictureOf(Girder(3, "A&B <x> \"y\" 'z'"))
                .find(">Progetto : A&amp;B &lt;x&gt; &quot;y&quot; &apos;z&apos;</text>"),
            std::string::npos);
  drawtest::TestFolder folder;
  std::mt19937 random(7);
  std::vector<drawtest::fs::path> files;
  for (int i = 0; i < 40; ++i) {
    std::string title;
    for (int k = 0; k < 34; ++k) {
      char c = static_cast<char>(random() % 256);
      if (c == '\n' || c == '\r' || c == 26) c = '<';  // a title ends at those
      title += c;
    }
    files.push_back(folder / ("t" + std::to_string(i) + ".svg"));
    drawtest::WriteFile(files.back(), PictureOf(Girder(3, title)));
  }
  EXPECT_EQ(drawtest::XmlProblems(files), "");
}

// Every geometric attribute holds page numbers only, whatever the data.
void ExpectOnlyNumbersInGeometry(const std::string& svg, const std::string& what) {
  static const std::regex attribute(
      " (x|y|x1|y1|x2|y2|cx|cy|r|width|height|stroke-width|font-size|points|d)=\"([^\"]*)\"");
  static const std::regex number("^[-0-9., MHl]*$");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), attribute);
       it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(std::regex_match((*it)[2].str(), number)) << what << ": " << (*it)[0];
  }
}

TEST(TrussPicture, ExtremeValuesNeverBreakTheFile) {
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"non-finite coordinates and loads with INP",
       "X\n5\n1 0 0 nan -inf\n2 inf 1 0 0\n3 2 nan 1 1\n4 -1e4000 1 Inf 0\n5 4 0 0 -NAN\n1 "
       "5\nINP\n"},
      {"the ends of the 80-bit range with INP",
       "X\n4\n1 -1e4932 0 0 0\n2 0 1e4932 0 0\n3 1e-4950 0 0 1e4932\n4 1e4932 -1e4932 0 0\n1 "
       "4\nINP\n"},
      {"forces that overflow",
       "X\n3\n1 0 0 0 0\n2 1e-4000 1 1e4000 -1e4932\n3 2 0 0 0\n1 3\nALL\n"},
      {"a refused truss with a non-finite load",
       "X\n3\n1 0 0 0 0\n2 1 1 inf 0\n3 2 0 0 0\n1 3\nALL\n"},
  };
  drawtest::TestFolder folder;
  std::vector<drawtest::fs::path> files;
  for (const auto& c : cases) {
    const std::string svg = PictureOf(c.data);
    ExpectOnlyNumbersInGeometry(svg, c.what);
    files.push_back(folder / ("e" + std::to_string(files.size()) + ".svg"));
    drawtest::WriteFile(files.back(), svg);
  }
  EXPECT_EQ(drawtest::XmlProblems(files), "");
}

}  // namespace
