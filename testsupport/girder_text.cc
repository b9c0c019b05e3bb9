/*
 * Writes the text of a girder-shaped truss described by a GirderText, both as a data file and as
 * the answers typed at a prompt, and makes random data files of the same shape. Node i lies at x =
 * i-1, at y = 1 when i is even and 0 when odd. Its horizontal load is set only at pxNode, and its
 * vertical load follows the LoadedNodes rule. Both writers go through WriteNodeValues, so the file
 * and the answers carry the same values, and both end with the supports 1 and the last node.
 */
#include "testsupport/girder_text.h"

#include <cstdio>
#include <sstream>

namespace testsupport {

namespace {

bool Loaded(const GirderText& g, int32_t i) {
  const bool odd = i % 2 != 0;
  switch (g.loaded) {
    case LoadedNodes::kNone: return false;
    case LoadedNodes::kEven: return !odd;
    case LoadedNodes::kOdd: return odd;
    // kInnerOdd drops the two end nodes: with 5 nodes only node 3 is loaded.
    case LoadedNodes::kInnerOdd: return odd && i != 1 && i != g.nodes;
    case LoadedNodes::kEvery: return true;
  }
  // Reached only for a value outside the listed enumerators.
  return false;
}

// x, y, px and py of node i, each followed by `separator`.
void WriteNodeValues(std::ostream& out, const GirderText& g, int32_t i,
                     const std::string& separator) {
  out << (i - 1) << separator << (i % 2 == 0 ? 1 : 0) << separator
      << (i == g.pxNode ? g.px : "0") << separator << (Loaded(g, i) ? g.py : "0");
}

}  // namespace

void WriteDataFile(std::ostream& out, const GirderText& g) {
  out << g.title << '\n' << g.nodes << '\n';
  for (int32_t i = 1; i <= g.nodes; ++i) {
    out << i << ' ';
    WriteNodeValues(out, g, i, " ");
    out << g.lineEnd;
  }
  // The supports are always node 1 and the last node, and the option follows on its own line.
  out << "1 " << g.nodes << '\n' << g.option << '\n';
}

namespace {

// A value drawn from low..high, in units of 10^-decimals, as typed.
std::string RandomDecimal(std::mt19937& random, int64_t low, int64_t high, int decimals, int64_t unit) {
  // The draw is taken modulo the span's size. With decimals 3 and unit 1000, v = -1234 prints as
  // -1.234, and v = 5 prints as 0.005, since the remainder is zero-padded to the given number of
  // decimals.
  const int64_t v = low + static_cast<int64_t>(random() % static_cast<uint64_t>(high - low + 1));
  const int64_t magnitude = v < 0 ? -v : v;
  char text[48];
  std::snprintf(text, sizeof text, "%s%lld.%0*lld", v < 0 ? "-" : "", static_cast<long long>(magnitude / unit),
                decimals, static_cast<long long>(magnitude % unit));
  return text;
}

}  // namespace

std::string RandomDataFile(std::mt19937& random, int32_t nodes, int decimals, const std::string& option) {
  int64_t unit = 1;
  for (int d = 0; d < decimals; ++d) unit *= 10;
  auto value = [&](int64_t low, int64_t high) { return RandomDecimal(random, low, high, decimals, unit); };
  std::string text = "Casuale\n" + std::to_string(nodes) + "\n";
  for (int32_t i = 1; i <= nodes; ++i) {
    // x moves off i-1 by -0.15 up to just under +0.15. With unit 100, the draw is 0 to 29 and the
    // offset is -15 to +14 hundredths.
    const int64_t x = (i - 1) * unit + static_cast<int64_t>(random() % static_cast<uint64_t>(3 * unit / 10)) - 15 * unit / 100;
    const int64_t y = (i % 2 ? 0 : 15 * unit / 10) + static_cast<int64_t>(random() % static_cast<uint64_t>(3 * unit / 10)) -
                      15 * unit / 100;
    const bool loaded = random() % 2 == 0;
    // One statement a draw, so the engine is read in the same order everywhere.
    const std::string xText = value(x, x);
    const std::string yText = value(y, y);
    const std::string px = loaded ? value(-20 * unit, 20 * unit) : "0";
    const std::string py = loaded ? value(-50 * unit, 20 * unit) : "0";
    text += std::to_string(i) + " " + xText + " " + yText + " " + px + " " + py + "\n";
  }
  // The pin is node 1 or 2, and the roller is the last or the second-to-last node.
  const int pin = 1 + static_cast<int>(random() % 2);
  const int roller = nodes - static_cast<int>(random() % 2);
  return text + std::to_string(pin) + " " + std::to_string(roller) + "\n" + option + "\n";
}

std::string DataFile(const GirderText& g) {
  std::ostringstream out;
  WriteDataFile(out, g);
  return out.str();
}

void WriteAnswers(std::ostream& out, const GirderText& g) {
  out << g.nodes << g.lineEnd;
  for (int32_t i = 1; i <= g.nodes; ++i) {
    WriteNodeValues(out, g, i, g.lineEnd);
    out << g.lineEnd;
  }
  // The two support numbers end with '\n' and not lineEnd, unlike the lines before them.
  out << "1\n" << g.nodes << '\n';
}

std::string Answers(const GirderText& g) {
  std::ostringstream out;
  WriteAnswers(out, g);
  return out.str();
}

}  // namespace testsupport
