// No label of a picture over another: every text of the labels' group is
// given its box from the SVG alone (its length in characters at 0.62 em,
// from 0.8 em above its baseline to 0.25 em below, placed by its
// text-anchor), and no two boxes may share a point, nor a label and the
// dot of a node. Tried on the bundled
// examples, a Warren girder with a horizontal load at a top node, the
// Warren girder whose force diagram has points that coincide, and a girder
// of 100 nodes, in the girder's picture, the force diagram and an
// influence line, and on the pictures of a verification file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "draw/draw_test_util.h"

namespace {

using namespace drawtest;

struct Box {
  std::string text;
  double left, top, right, bottom;
  std::string className;
};

struct Segment {
  std::string title;
  double x1, y1, x2, y2, halfWidth;
};

std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string Unescaped(std::string text) {
  for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::string(entity).size(), character);
  }
  return text;
}

std::vector<Box> LabelBoxes(const std::string& svg) {
  std::vector<Box> boxes;
  const std::string group = GroupsOf(svg, "etichette");
  static const std::regex text(
      "<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" font-size=\"([0-9.]+)\" text-anchor=\"(\\w+)\"[^>]*?(?:class=\"([-\\w]+)\")?>([^<]*)</text>");
  for (auto it = std::sregex_iterator(group.begin(), group.end(), text); it != std::sregex_iterator(); ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]), size = std::stod((*it)[3]);
    const std::string content = Unescaped((*it)[6]);
    const double width = static_cast<double>(Characters(content)) * 0.62 * size;
    const double left = (*it)[4] == "start" ? x : (*it)[4] == "middle" ? x - width / 2 : x - width;
    boxes.push_back({content, left, y - 0.8 * size, left + width, y + 0.25 * size, (*it)[5]});
  }
  return boxes;
}

// The node dots of the girder's picture, as boxes named by their node.
std::vector<Box> NodeBoxes(const std::string& svg) {
  std::vector<Box> boxes;
  const std::string group = GroupsOf(svg, "nodi");
  static const std::regex dot("<circle cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\" r=\"([0-9.]+)\"><title>([^<]*)<");
  for (auto it = std::sregex_iterator(group.begin(), group.end(), dot); it != std::sregex_iterator(); ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]), r = std::stod((*it)[3]);
    boxes.push_back({(*it)[4], x - r, y - r, x + r, y + r, "nodo"});
  }
  return boxes;
}

// The bars of the girder's picture.
std::vector<Segment> Bars(const std::string& svg) {
  std::vector<Segment> bars;
  const std::string group = GroupsOf(svg, "aste");
  static const std::regex line("<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\" "
                               "stroke=\"[^\"]*\" stroke-width=\"([0-9.]+)\"[^>]*><title>([^<]*)<");
  for (auto it = std::sregex_iterator(group.begin(), group.end(), line); it != std::sregex_iterator(); ++it) {
    bars.push_back({(*it)[6], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                    std::stod((*it)[5]) / 2});
  }
  return bars;
}

// Whether the bar, as wide as it is drawn, passes through the box: sampled
// along its axis every half unit, a sample within half its width of the box.
bool Crosses(const Segment& s, const Box& b) {
  const double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
  const int samples = static_cast<int>(length * 2) + 1;
  for (int i = 0; i <= samples; ++i) {
    const double t = static_cast<double>(i) / samples;
    const double x = s.x1 + t * (s.x2 - s.x1), y = s.y1 + t * (s.y2 - s.y1);
    const double dx = std::max({b.left - x, 0.0, x - b.right}), dy = std::max({b.top - y, 0.0, y - b.bottom});
    if (dx * dx + dy * dy < s.halfWidth * s.halfWidth) return true;
  }
  return false;
}

// The labels of nodes, loads and reactions that lie over a bar.
std::vector<std::string> LabelsOverBars(const std::vector<Box>& boxes, const std::vector<Segment>& bars) {
  std::vector<std::string> found;
  for (const Box& box : boxes) {
    if (box.className != "numero-nodo" && box.className != "carico" && box.className != "reazione") continue;
    for (const Segment& bar : bars) {
      if (Crosses(bar, box)) found.push_back("'" + box.text + "' over " + bar.title);
    }
  }
  return found;
}

// Every pair of overlapping labels, as text for the failure message.
std::vector<std::string> Overlaps(const std::vector<Box>& boxes) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
        found.push_back("'" + a.text + "' over '" + b.text + "'");
      }
    }
  }
  return found;
}

// A Warren girder of `panels` panels, loaded on the top chord, with a
// horizontal load at its first top node.
std::string Warren(int panels, const std::string& title) {
  std::string data = title + "\n" + std::to_string(2 * panels + 1) + "\n";
  for (int i = 1; i <= 2 * panels + 1; ++i) {
    const bool top = i % 2 == 0;
    data += std::to_string(i) + " " + std::to_string(i) + " " + (top ? "1.732" : "0") + " " +
            (i == 2 ? "8" : "0") + " " + (top ? "-326.799" : "0") + "\n";
  }
  return data + "1 " + std::to_string(2 * panels + 1) + "\nALL\n";
}

TEST(LabelOverlap, NoLabelOverAnother) {
  TestFolder folder;
  std::vector<std::string> names;
  for (const std::string example : {"prova", "esempio", "quattro", "warren", "pratt", "howe", "capriata"}) {
    WriteFile(folder / (example + ".dat"),
              ReadFile(std::string(TRUSS_SOURCE_DIR) + "/examples/" + example + ".dat"));
    names.push_back(example);
  }
  WriteFile(folder / "orizzontale.dat", Warren(6, "Warren con un carico orizzontale"));
  WriteFile(folder / "cento.dat", Warren(49, "Cento nodi meno uno") );
  names.insert(names.end(), {"orizzontale", "cento"});
  for (const std::string& name : names) {
    const std::vector<std::vector<std::string>> runs = {
        {name + ".dat", "trave.svg"}, {"--cremona", name + ".dat", "trave.svg"}, {"--influence=3", name + ".dat", "trave.svg"}};
    for (const std::vector<std::string>& arguments : runs) {
      const testsupport::ProcessResult r = testsupport::RunProcess(DrawOptions(folder, arguments));
      ASSERT_TRUE(EndedWith(r, 0)) << name << testsupport::Describe(r);
      const std::string svg = ReadFile(folder / "trave.svg");
      std::vector<Box> boxes = LabelBoxes(svg);
      EXPECT_FALSE(boxes.empty()) << name << " " << arguments[0];
      const std::vector<Box> dots = NodeBoxes(svg);
      EXPECT_FALSE(dots.empty()) << name << " " << arguments[0];
      boxes.insert(boxes.end(), dots.begin(), dots.end());
      const std::vector<std::string> overlaps = Overlaps(boxes);
      EXPECT_TRUE(overlaps.empty()) << name << " " << arguments[0] << ": " << overlaps.size() << " overlaps, first "
                                    << (overlaps.empty() ? "" : overlaps.front());
      if (arguments.size() == 2) {  // the girder's own picture: no label of a node, load or reaction over a bar
        const std::vector<std::string> overBars = LabelsOverBars(boxes, Bars(svg));
        EXPECT_TRUE(overBars.empty()) << name << ": " << overBars.size() << " over bars, first "
                                      << (overBars.empty() ? "" : overBars.front());
      }
    }
  }
  // The pictures of a verification: utilisations and the deflected shape.
  WriteFile(folder / "capriata.ver", ReadFile(std::string(TRUSS_SOURCE_DIR) + "/examples/capriata.ver"));
  for (const std::string option : {"--verifica=capriata.ver", "--deformata=capriata.ver"}) {
    const testsupport::ProcessResult r = testsupport::RunProcess(DrawOptions(folder, {option, "verifica.svg"}));
    ASSERT_TRUE(EndedWith(r, 0)) << option << testsupport::Describe(r);
    const std::vector<Box> boxes = LabelBoxes(ReadFile(folder / "verifica.svg"));
    EXPECT_FALSE(boxes.empty()) << option;
    const std::vector<std::string> overlaps = Overlaps(boxes);
    EXPECT_TRUE(overlaps.empty()) << option << ": " << (overlaps.empty() ? "" : overlaps.front());
  }
}

}  // namespace
