#include "testsupport/girder_text.h"

#include <sstream>

namespace testsupport {

namespace {

bool Loaded(const GirderText& g, int32_t i) {
  const bool odd = i % 2 != 0;
  switch (g.loaded) {
    case LoadedNodes::kNone: return false;
    case LoadedNodes::kEven: return !odd;
    case LoadedNodes::kOdd: return odd;
    case LoadedNodes::kInnerOdd: return odd && i != 1 && i != g.nodes;
    case LoadedNodes::kEvery: return true;
  }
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
  out << "1 " << g.nodes << '\n' << g.option << '\n';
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
  out << "1\n" << g.nodes << '\n';
}

std::string Answers(const GirderText& g) {
  std::ostringstream out;
  WriteAnswers(out, g);
  return out.str();
}

}  // namespace testsupport
