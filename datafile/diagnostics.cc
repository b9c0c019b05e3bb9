#include "datafile/diagnostics.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "datafile/data_file_source.h"
#include "posix/posix_io.h"
#include "text/block_reader.h"
#include "text/shell_quoted.h"
#include "text/number_fault.h"
#include "text/text_input.h"

namespace datafile {

namespace {

struct Place {
  uint64_t line = 1;
  uint64_t column = 1;
};

// The token that ends at a given offset: where it starts, and its traits.
struct Token {
  bool found = false;  // false: only separators (or nothing) before the offset
  Place place;
  text::TokenTraits traits;
};

// Walks the bytes of the data file as the reader takes them (holes as
// NULs), keeping the line and column of the next byte, and the token run
// the last bytes belong to.
class Scanner {
 public:
  explicit Scanner(DataFileSource& source) : bytes_(std::make_unique<text::BlockReader>(source)) {}

  // Moves up to `offset`; false when the text ends before it.
  bool MoveTo(uint64_t offset) {
    while (bytes_->consumed() < offset) {
      const int byte = bytes_->Peek();
      if (byte == text::BlockReader::kEnd) return false;
      Take(static_cast<unsigned char>(byte));
      bytes_->Advance();
    }
    return true;
  }
  const Place& place() const { return place_; }
  const Token& token() const { return token_; }

 private:
  void Take(unsigned char byte) {
    if (byte <= 32) {
      token_ = Token{};
    } else {
      if (!token_.found) {
        token_.found = true;
        token_.place = place_;
      }
      token_.traits.Add(byte);
    }
    if (byte == '\n' || byte == '\r') {
      if (byte == '\n' && afterCr_) {  // the LF of a CR LF: the line end was counted
        afterCr_ = false;
        return;
      }
      afterCr_ = byte == '\r';
      ++place_.line;
      place_.column = 1;
      continuations_ = 0;
      return;
    }
    afterCr_ = false;
    // A continuation byte that a lead byte announced is no new character.
    if (continuations_ > 0 && byte >= 0x80 && byte < 0xc0) {
      --continuations_;
      return;
    }
    continuations_ = byte >= 0xf0 && byte < 0xf5 ? 3 : byte >= 0xe0 && byte < 0xf0 ? 2 : byte >= 0xc2 && byte < 0xe0 ? 1 : 0;
    ++place_.column;
  }

  std::unique_ptr<text::BlockReader> bytes_;
  Place place_;
  Token token_;
  bool afterCr_ = false;
  int continuations_ = 0;
};

std::string Located(std::string_view name, const Place& place, std::string_view message) {
  return text::ShellQuoted(name) + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " +
         std::string(message) + "\n";
}

bool IsInteger(DataItem item) {
  return item == DataItem::kNodeCount || item == DataItem::kNodeNumber || item == DataItem::kPinNode ||
         item == DataItem::kRollerNode;
}

std::string ItemName(DataItem item, int32_t node) {
  const std::string n = std::to_string(node);
  switch (item) {
    case DataItem::kNodeCount: return "il numero dei nodi";
    case DataItem::kNodeNumber: return "il numero del nodo " + n;
    case DataItem::kX: return "la coordinata X del nodo " + n;
    case DataItem::kY: return "la coordinata Y del nodo " + n;
    case DataItem::kPx: return "il carico Px del nodo " + n;
    case DataItem::kPy: return "il carico Py del nodo " + n;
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
        return "manca la riga del nodo " + std::to_string(fault.node);
      }
      [[fallthrough]];
    default:
      return "la riga del nodo " + std::to_string(fault.node) + " e' incompleta: manca " +
             ItemName(fault.item, fault.node);
  }
}

// Token starts of the items that a validation message names, found by
// reading the file again with the reader's own rules.
struct ItemOffsets {
  uint64_t nodeCount = 0;
  std::vector<std::pair<int32_t, uint64_t>> nodeNumbers;  // node, offset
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
  int32_t count = 0;
  if (in->ReadInteger(count) != text::ItemStatus::kOk) return found;
  in->SkipRestOfLine();
  count = std::min(count, kMaxReportNodes);
  for (int32_t node = 1; node <= count; ++node) {
    const uint64_t offset = in->NextItemOffset();
    if (std::find(nodes.begin(), nodes.end(), node) != nodes.end()) found.nodeNumbers.push_back({node, offset});
    int32_t number = 0;
    long double value = 0;
    if (in->ReadInteger(number) != text::ItemStatus::kOk) return found;
    for (int i = 0; i < 4; ++i) {
      if (in->ReadReal(value) != text::ItemStatus::kOk) return found;
    }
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
std::vector<Place> PlacesOf(DataFileSource& source, const std::vector<uint64_t>& offsets) {
  std::vector<std::size_t> order(offsets.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return offsets[a] < offsets[b]; });
  std::vector<Place> places(offsets.size());
  Scanner scanner(source);
  for (const std::size_t i : order) {
    scanner.MoveTo(offsets[i]);
    places[i] = scanner.place();
  }
  return places;
}

// The places of the offsets and their messages, one diagnostic line each,
// in the order given.
std::string LocatedLines(DataFileSource& source, std::string_view name,
                         const std::vector<std::pair<uint64_t, std::string>>& faults) {
  std::vector<uint64_t> offsets;
  for (const auto& fault : faults) offsets.push_back(fault.first);
  const std::vector<Place> places = PlacesOf(source, offsets);
  std::string lines;
  for (std::size_t i = 0; i < faults.size(); ++i) lines += Located(name, places[i], faults[i].second);
  return lines;
}

uint64_t OffsetOfNode(const ItemOffsets& offsets, int32_t node) {
  for (const auto& [n, offset] : offsets.nodeNumbers) {
    if (n == node) return offset;
  }
  return 0;
}

}  // namespace

std::string MalformedNumberDiagnostic(const std::string& name, const BatchInput& data) {
  const ReadFault& fault = data.fault;
  DataFileSource source;
  if (fault.item == DataItem::kNone || !source.Open(name.c_str())) return {};
  Scanner scanner(source);
  scanner.MoveTo(fault.endOffset);
  const Token& token = scanner.token();
  if (token.found) {
    return Located(name, token.place,
                   text::MalformedNumberMessage(token.traits, IsInteger(fault.item), ItemName(fault.item, fault.node)));
  }
  return Located(name, scanner.place(), WhatIsMissing(fault, data));
}

std::string ValidationDiagnostics(const std::string& name, const BatchInput& data) {
  const auto& model = data.model;
  const int32_t n = model.nodeCount;
  auto slot = [&](int32_t node) { return data.nodeId[static_cast<std::size_t>(node)]; };
  DataFileSource offsetsSource, placesSource;
  if (!offsetsSource.Open(name.c_str()) || !placesSource.Open(name.c_str())) return {};
  const ItemOffsets offsets = FindItemOffsets(offsetsSource, {1, n, model.pinNode, model.rollerNode});
  std::vector<std::pair<uint64_t, std::string>> faults;
  auto add = [&](uint64_t offset, const std::string& message) { faults.push_back({offset, message}); };
  if (n < 1) {
    add(offsets.nodeCount, "il numero dei nodi deve essere almeno 1, non " + std::to_string(n));
    return LocatedLines(placesSource, name, faults);
  }
  if (slot(1) != 1) {
    add(OffsetOfNode(offsets, 1), "il primo nodo deve avere il numero 1, non " + std::to_string(slot(1)));
  }
  if (slot(n) != n) {
    add(OffsetOfNode(offsets, n), "l'ultimo nodo deve avere il numero " + std::to_string(n) + ", non " +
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
      add(OffsetOfNode(offsets, s.node), "la riga " + std::to_string(s.node) + " (nodo " + s.role +
                                             ") porta il numero " + std::to_string(slot(s.node)));
    }
  }
  return LocatedLines(placesSource, name, faults);
}

std::string UnsolvableDiagnostic(const std::string& name, const core::UnsolvableCause& cause) {
  std::vector<int32_t> nodes;
  std::string what;
  const std::string a = std::to_string(cause.first), b = std::to_string(cause.second);
  switch (cause.kind) {
    case core::UnsolvableKind::kNonFiniteNode:
      nodes = {cause.first};
      what = "il nodo " + a + " ha coordinate o carichi non finiti";
      break;
    case core::UnsolvableKind::kSameAbscissa:
      nodes = {cause.first, cause.second};
      what = "i nodi vincolo " + a + " e " + b + " hanno la stessa ascissa X";
      break;
    case core::UnsolvableKind::kCoincidentNodes:
      nodes = {cause.first, cause.second};
      what = "i nodi " + a + " e " + b + " coincidono";
      break;
    case core::UnsolvableKind::kDistanceTooLarge:
      nodes = {cause.first, cause.second};
      what = "la distanza tra i nodi " + a + " e " + b + " e' troppo grande";
      break;
    case core::UnsolvableKind::kCollinearNodes:
      nodes = {cause.first, cause.first + 1, cause.first + 2};
      what = "i nodi " + a + ", " + std::to_string(cause.first + 1) + " e " + std::to_string(cause.first + 2) +
             " sono allineati";
      break;
    default:
      return {};
  }
  DataFileSource offsetsSource, placesSource;
  if (!offsetsSource.Open(name.c_str()) || !placesSource.Open(name.c_str())) return {};
  const ItemOffsets offsets = FindItemOffsets(offsetsSource, nodes);
  // The lines of the nodes concerned, the first of them as the place.
  std::vector<uint64_t> nodeOffsets;
  for (const int32_t node : nodes) nodeOffsets.push_back(OffsetOfNode(offsets, node));
  const std::vector<Place> places = PlacesOf(placesSource, nodeOffsets);
  std::string lines = places.size() == 1 ? " (riga " : " (righe ";
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i > 0) lines += i + 1 == places.size() ? " e " : ", ";
    lines += std::to_string(places[i].line);
  }
  return Located(name, places.front(), what + lines + ")");
}

void WriteDiagnostics(std::string_view lines) {
  if (!lines.empty()) posix::WriteAll(STDERR_FILENO, lines.data(), lines.size());
}

}  // namespace datafile
