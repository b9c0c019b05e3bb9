#include "datafile/diagnostics.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "datafile/data_file_source.h"
#include "datafile/unsolvable_reason.h"
#include "posix/posix_io.h"
#include "text/block_reader.h"
#include "text/number_fault.h"
#include "text/place_scanner.h"
#include "text/text_input.h"

namespace datafile {

namespace {

using text::Diagnostic;
using text::PlaceScanner;
using text::TextPlace;

bool IsInteger(DataItem item) {
  return item == DataItem::kNodeCount || item == DataItem::kNodeNumber || item == DataItem::kPinNode ||
         item == DataItem::kRollerNode;
}

std::string ItemName(DataItem item, int32_t node) {
  const std::string n = std::to_string(node);
  switch (item) {
    case DataItem::kNodeCount: return "il numero dei nodi";
    case DataItem::kNodeNumber: return std::string("il numero del nodo ") + n;
    case DataItem::kX: return std::string("la coordinata X del nodo ") + n;
    case DataItem::kY: return std::string("la coordinata Y del nodo ") + n;
    case DataItem::kPx: return std::string("il carico Px del nodo ") + n;
    case DataItem::kPy: return std::string("il carico Py del nodo ") + n;
    case DataItem::kPinNode: return "il nodo cerniera";
    case DataItem::kRollerNode: return "il nodo appoggio";
    case DataItem::kNone: break;
  }
  return "un numero";
}

// Where the end of the text was met, what was missing there.
std::string WhatIsMissing(const ReadFault& fault, const BatchInput& data) {
  const auto node = static_cast<std::size_t>(fault.node);
  switch (fault.item) {
    case DataItem::kNodeCount: return "manca il numero dei nodi";
    case DataItem::kPinNode:
    case DataItem::kRollerNode: return "manca la riga dei vincoli (nodo cerniera e nodo appoggio)";
    case DataItem::kX:
      if (node < data.nodeId.size() && data.nodeId[node] == 0) {
        return std::string("manca la riga del nodo ") + std::to_string(fault.node);
      }
      [[fallthrough]];
    default:
      return std::string("la riga del nodo ") + std::to_string(fault.node) + " e' incompleta: manca " +
             ItemName(fault.item, fault.node);
  }
}

// Token starts of the items that a validation message names, found by
// reading the file again with the reader's own rules.
struct NodeItemOffsets {
  int32_t node = 0;
  uint64_t items[5] = {};  // the number, x, y, px, py
};
struct ItemOffsets {
  uint64_t nodeCount = 0;
  int32_t count = 0;  // the node count as read
  std::vector<NodeItemOffsets> nodes;
  uint64_t pin = 0, roller = 0;
  bool supportsMissing = false;  // the text ended before the support line
};

ItemOffsets FindItemOffsets(DataFileSource& source, const std::vector<int32_t>& nodes) {
  ItemOffsets found;
  auto in = std::make_unique<text::TextInput>(source, text::EndOfTextRule::kDataFile);
  char title[8];
  in->ReadText(title, sizeof title);
  in->SkipRestOfLine();
  found.nodeCount = in->NextItemOffset();
  if (in->ReadInteger(found.count) != text::ItemStatus::kOk) return found;
  in->SkipRestOfLine();
  const int32_t count = std::min(found.count, kMaxReportNodes);
  for (int32_t node = 1; node <= count; ++node) {
    NodeItemOffsets items{node, {in->NextItemOffset()}};
    int32_t number = 0;
    long double value = 0;
    if (in->ReadInteger(number) != text::ItemStatus::kOk) return found;
    for (int i = 1; i <= 4; ++i) {
      items.items[i] = in->NextItemOffset();
      if (in->ReadReal(value) != text::ItemStatus::kOk) return found;
    }
    if (std::find(nodes.begin(), nodes.end(), node) != nodes.end()) found.nodes.push_back(items);
    in->SkipRestOfLine();
  }
  found.pin = in->NextItemOffset();
  found.supportsMissing = in->AtEnd();
  int32_t support = 0;
  if (in->ReadInteger(support) != text::ItemStatus::kOk) return found;
  found.roller = in->NextItemOffset();
  return found;
}

// The places of several offsets, in one walk through the file.
std::vector<TextPlace> PlacesOf(DataFileSource& source, const std::vector<uint64_t>& offsets) {
  std::vector<std::size_t> order(offsets.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return offsets[a] < offsets[b]; });
  std::vector<TextPlace> places(offsets.size());
  PlaceScanner scanner(source);
  for (const std::size_t i : order) {
    scanner.MoveTo(offsets[i]);
    places[i] = scanner.place();
  }
  return places;
}

// The places of the offsets with their messages, in the order given.
std::vector<Diagnostic> Located(DataFileSource& source, const std::vector<std::pair<uint64_t, std::string>>& faults) {
  std::vector<uint64_t> offsets;
  for (const auto& fault : faults) offsets.push_back(fault.first);
  const std::vector<TextPlace> places = PlacesOf(source, offsets);
  std::vector<Diagnostic> located;
  for (std::size_t i = 0; i < faults.size(); ++i) located.push_back({places[i], faults[i].second});
  return located;
}

// The token start of item `item` (0 the number, 1..4 x, y, px, py) of a
// node's line.
uint64_t OffsetOfNode(const ItemOffsets& offsets, int32_t node, int item = 0) {
  for (const NodeItemOffsets& n : offsets.nodes) {
    if (n.node == node) return n.items[item];
  }
  return 0;
}

// Which of a node's values (1..4: x, y, px, py) is the first that is not
// a finite number; 0 when all are.
int FirstNonFiniteItem(const core::TrussModel<long double>& model, int32_t node) {
  const auto i = static_cast<std::size_t>(node);
  const long double values[4] = {model.x[i], model.y[i], model.px[i], model.py[i]};
  for (int item = 0; item < 4; ++item) {
    if (!std::isfinite(values[item])) return item + 1;
  }
  return 0;
}

// The non-blank lines after the node count's line, up to `limit` of them:
// for each, its number of tokens and the offset of its first token. Read
// with the data file's own separators (bytes up to the blank) and its end
// (code 26).
struct LineTokens {
  int tokens = 0;
  uint64_t firstToken = 0;
};

std::vector<LineTokens> LinesAfter(DataFileSource& source, uint64_t countOffset, std::size_t limit) {
  text::BlockReader bytes(source);
  std::vector<LineTokens> lines;
  LineTokens current;
  bool afterCountLine = false, inToken = false, afterCr = false;
  for (;;) {
    const int peeked = bytes.Peek();
    const uint64_t offset = bytes.consumed();
    const bool end = peeked == text::BlockReader::kEnd || peeked == 26;
    const bool lineEnd = !end && (peeked == '\n' || peeked == '\r');
    if (end || lineEnd) {
      const bool lfOfCrLf = peeked == '\n' && afterCr;
      if (afterCountLine && current.tokens > 0) lines.push_back(current);
      if (offset >= countOffset && !lfOfCrLf) afterCountLine = true;
      current = LineTokens{};
      inToken = false;
      afterCr = peeked == '\r';
      if (end || lines.size() >= limit) return lines;
    } else {
      afterCr = false;
      const bool separator = peeked <= 32;
      if (!separator && !inToken) {
        if (current.tokens == 0) current.firstToken = offset;
        ++current.tokens;
      }
      inToken = !separator;
    }
    bytes.Advance();
  }
}

// The node lines as the file holds them: the offset of the node count and
// the non-blank lines after its line, up to the count and the two lines
// that follow the node lines.
struct NodeLines {
  uint64_t countOffset = 0;
  std::vector<LineTokens> lines;
};

NodeLines ReadNodeLineShapes(const std::string& name, int32_t nodeCount) {
  NodeLines found;
  DataFileSource offsetsSource, linesSource;
  if (nodeCount < 1 || !offsetsSource.Open(name.c_str()) || !linesSource.Open(name.c_str())) return found;
  found.countOffset = FindItemOffsets(offsetsSource, {}).nodeCount;
  found.lines = LinesAfter(linesSource, found.countOffset, static_cast<std::size_t>(nodeCount) + 2);
  return found;
}

std::pair<uint64_t, std::string> NodeCountHint(const NodeLines& found, int32_t nodeCount, std::size_t full) {
  return {found.countOffset,
          "il numero dei nodi e' " + std::to_string(nodeCount) + ", ma le righe dei nodi sono " + std::to_string(full)};
}

// Numbers carry over line ends, so a node line with fewer than five numbers
// shows only later, where a word is read as a number (at `tokenOffset`):
// the first such line before it is named when the full node lines, the
// support line and the option line still follow it; otherwise the node
// count is larger than the node lines, and how many there are is said.
std::vector<std::pair<uint64_t, std::string>> ShortNodeLineHint(const std::string& name, int32_t nodeCount,
                                                                 uint64_t tokenOffset) {
  const NodeLines found = ReadNodeLineShapes(name, nodeCount);
  const auto count = static_cast<std::size_t>(nodeCount);
  const std::vector<LineTokens>& lines = found.lines;
  std::size_t k = 0;
  while (k < lines.size() && k < count && lines[k].tokens >= 5) ++k;
  if (k == lines.size() || k == count || lines[k].firstToken >= tokenOffset) return {};
  const auto after = lines.begin() + static_cast<std::ptrdiff_t>(k) + 1;
  const auto fullAfter = static_cast<std::size_t>(
      std::count_if(after, lines.end(), [](const LineTokens& l) { return l.tokens >= 5; }));
  const std::size_t linesAfter = lines.size() - k - 1;
  const std::size_t nodesAfter = count - k - 1;
  if (fullAfter < nodesAfter || linesAfter < nodesAfter + 2) return {NodeCountHint(found, nodeCount, k)};
  return {{lines[k].firstToken, std::string("la riga del nodo ") + std::to_string(k + 1) + " ha " +
                                    std::to_string(lines[k].tokens) + " numeri invece di 5"}};
}

// A node line missing at the end: how many node lines the file has.
std::vector<std::pair<uint64_t, std::string>> MissingNodeLineHint(const std::string& name, int32_t nodeCount) {
  const NodeLines found = ReadNodeLineShapes(name, nodeCount);
  const auto full = static_cast<std::size_t>(
      std::count_if(found.lines.begin(), found.lines.end(), [](const LineTokens& l) { return l.tokens >= 5; }));
  if (full >= static_cast<std::size_t>(nodeCount)) return {};
  return {NodeCountHint(found, nodeCount, full)};
}

bool InNodeLinesOrSupports(DataItem item) { return item != DataItem::kNone && item != DataItem::kNodeCount; }

}  // namespace

std::vector<Diagnostic> MalformedNumberDiagnostics(const std::string& name, const BatchInput& data) {
  const ReadFault& fault = data.fault;
  DataFileSource source;
  if (fault.item == DataItem::kNone || !source.Open(name.c_str())) return {};
  PlaceScanner scanner(source);
  scanner.MoveTo(fault.endOffset);
  const text::ScannedToken& token = scanner.token();
  std::vector<Diagnostic> diagnostics;
  std::vector<std::pair<uint64_t, std::string>> hints;
  if (token.found) {
    diagnostics.push_back(
        {token.place, text::MalformedNumberMessage(token.traits, IsInteger(fault.item), ItemName(fault.item, fault.node))});
    const uint64_t tokenOffset = fault.endOffset - std::min<uint64_t>(fault.endOffset, token.traits.length);
    if (InNodeLinesOrSupports(fault.item)) hints = ShortNodeLineHint(name, data.model.nodeCount, tokenOffset);
  } else {
    diagnostics.push_back({scanner.place(), WhatIsMissing(fault, data)});
    // A node line missing whole, not one cut short: the count may be too large.
    const auto node = static_cast<std::size_t>(fault.node);
    if (fault.item == DataItem::kX && node < data.nodeId.size() && data.nodeId[node] == 0) {
      hints = MissingNodeLineHint(name, data.model.nodeCount);
    }
  }
  DataFileSource placesSource;
  if (!hints.empty() && placesSource.Open(name.c_str())) {
    for (Diagnostic& hint : Located(placesSource, hints)) diagnostics.push_back(std::move(hint));
  }
  return diagnostics;
}

std::vector<Diagnostic> ValidationDiagnostics(const std::string& name, const BatchInput& data) {
  const auto& model = data.model;
  const int32_t n = model.nodeCount;
  auto slot = [&](int32_t node) { return data.nodeId[static_cast<std::size_t>(node)]; };
  DataFileSource offsetsSource, placesSource;
  if (!offsetsSource.Open(name.c_str()) || !placesSource.Open(name.c_str())) return {};
  const ItemOffsets offsets = FindItemOffsets(offsetsSource, {1, n, model.pinNode, model.rollerNode});
  std::vector<std::pair<uint64_t, std::string>> faults;
  auto add = [&](uint64_t offset, const std::string& message) { faults.push_back({offset, message}); };
  if (n < 1) {
    add(offsets.nodeCount, std::string("il numero dei nodi deve essere almeno 1, non ") + std::to_string(n));
    return Located(placesSource, faults);
  }
  if (slot(1) != 1) {
    add(OffsetOfNode(offsets, 1), std::string("il primo nodo deve avere il numero 1, non ") + std::to_string(slot(1)));
  }
  if (slot(n) != n) {
    add(OffsetOfNode(offsets, n), std::string("l'ultimo nodo deve avere il numero ") + std::to_string(n) + ", non " +
                                      std::to_string(slot(n)));
  }
  const struct {
    int32_t node;
    const char* role;
    uint64_t supportOffset;
  } supports[] = {{model.pinNode, "cerniera", offsets.pin}, {model.rollerNode, "appoggio", offsets.roller}};
  for (const auto& s : supports) {
    if (offsets.supportsMissing) {
      add(s.supportOffset, std::string("manca la riga dei vincoli (nodo cerniera e nodo appoggio)"));
      break;
    }
    if (s.node < 1 || s.node > n) {
      add(s.supportOffset, std::string("il nodo ") + s.role + " " + std::to_string(s.node) +
                               " e' fuori dai nodi 1.." + std::to_string(n));
    } else if (slot(s.node) != s.node) {
      add(OffsetOfNode(offsets, s.node), std::string("la riga ") + std::to_string(s.node) + " (nodo " + s.role +
                                             ") porta il numero " + std::to_string(slot(s.node)));
    }
  }
  return Located(placesSource, faults);
}

std::vector<Diagnostic> NodeLimitDiagnostics(const std::string& name) {
  DataFileSource offsetsSource, placesSource;
  if (!offsetsSource.Open(name.c_str()) || !placesSource.Open(name.c_str())) return {};
  const ItemOffsets offsets = FindItemOffsets(offsetsSource, {});
  return Located(placesSource, {{offsets.nodeCount, "il numero dei nodi deve essere <= 9'999, non " +
                                                        std::to_string(offsets.count)}});
}

std::vector<Diagnostic> UnsolvableDiagnostics(const std::string& name, const core::UnsolvableCause& cause,
                                              const core::TrussModel<long double>& model) {
  std::vector<int32_t> nodes;
  if (cause.kind == core::UnsolvableKind::kTooFewNodes) {
    DataFileSource offsetsSource, placesSource;
    if (!offsetsSource.Open(name.c_str()) || !placesSource.Open(name.c_str())) return {};
    const ItemOffsets offsets = FindItemOffsets(offsetsSource, {});
    return Located(placesSource, {{offsets.nodeCount, UnsolvableReason(cause, 0) + ", non " +
                                                          std::to_string(model.nodeCount)}});
  }
  switch (cause.kind) {
    case core::UnsolvableKind::kNonFiniteNode: nodes = {cause.first}; break;
    case core::UnsolvableKind::kSameAbscissa:
    case core::UnsolvableKind::kCoincidentNodes:
    case core::UnsolvableKind::kDistanceTooLarge: nodes = {cause.first, cause.second}; break;
    case core::UnsolvableKind::kCollinearNodes: nodes = {cause.first, cause.first + 1, cause.first + 2}; break;
    default: return {};
  }
  DataFileSource offsetsSource, placesSource;
  if (!offsetsSource.Open(name.c_str()) || !placesSource.Open(name.c_str())) return {};
  const ItemOffsets offsets = FindItemOffsets(offsetsSource, nodes);
  // The lines of the nodes concerned, the first of them as the place.
  std::vector<uint64_t> nodeOffsets;
  for (const int32_t node : nodes) nodeOffsets.push_back(OffsetOfNode(offsets, node));
  // A value that is not finite is pointed at itself (`inf`, `nan`, `1e99999`).
  const int item = cause.kind == core::UnsolvableKind::kNonFiniteNode ? FirstNonFiniteItem(model, cause.first) : 0;
  nodeOffsets.push_back(OffsetOfNode(offsets, nodes.front(), item));
  std::vector<TextPlace> places = PlacesOf(placesSource, nodeOffsets);
  const TextPlace place = places.back();
  places.pop_back();
  std::string lines = places.size() == 1 ? " (riga " : " (righe ";
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i > 0) lines += i + 1 == places.size() ? " e " : ", ";
    lines += std::to_string(places[i].line);
  }
  return {{place, UnsolvableReason(cause, 0) + lines + ")"}};
}

std::string DiagnosticLines(const std::string& name, const std::vector<Diagnostic>& diagnostics) {
  std::string lines;
  for (const Diagnostic& diagnostic : diagnostics) lines += text::DiagnosticLine(name, diagnostic);
  return lines;
}

void WriteDiagnostics(std::string_view lines) {
  if (!lines.empty()) posix::WriteAll(STDERR_FILENO, lines.data(), lines.size());
}

}  // namespace datafile
