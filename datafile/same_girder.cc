#include "datafile/same_girder.h"

#include <cstdint>
#include <memory>

#include "datafile/data_file_source.h"
#include "text/text_input.h"

namespace datafile {

namespace {

enum class Item { kNodeCount, kX, kY, kPin, kRoller };

struct Difference {
  Item item = Item::kNodeCount;
  int32_t node = 0;
};

// Coordinates are compared with != on long double, so any change, however small, counts as a
// difference.
std::optional<Difference> FirstDifference(const BatchInput& girder, const BatchInput& caseInput) {
  const core::TrussModel<long double>& a = girder.model;
  const core::TrussModel<long double>& b = caseInput.model;
  if (a.nodeCount != b.nodeCount) return Difference{Item::kNodeCount, 0};
  for (int32_t i = 1; i <= a.nodeCount; ++i) {
    if (a.x[i] != b.x[i]) return Difference{Item::kX, i};
    if (a.y[i] != b.y[i]) return Difference{Item::kY, i};
  }
  if (a.pinNode != b.pinNode) return Difference{Item::kPin, 0};
  if (a.rollerNode != b.rollerNode) return Difference{Item::kRoller, 0};
  return std::nullopt;
}

// The offset of the item's token, found by reading the file again with the
// reader's own rules (the file was read whole a moment before).
uint64_t OffsetOf(DataFileSource& source, const Difference& difference, int32_t nodeCount) {
  auto in = std::make_unique<text::TextInput>(source, text::EndOfTextRule::kDataFile);
  // The title is read only to move past it; its text is not used.
  char title[8];
  in->ReadText(title, sizeof title);
  in->SkipRestOfLine();
  if (difference.item == Item::kNodeCount) return in->NextItemOffset();
  int32_t count = 0, number = 0;
  long double value = 0;
  in->ReadInteger(count);
  in->SkipRestOfLine();
  // Each node line is a node number followed by four reals. For the wanted node, only its number
  // (for X), or its number and X (for Y), is consumed before the next item's offset is taken.
  for (int32_t node = 1; node <= nodeCount; ++node) {
    in->ReadInteger(number);
    if (node == difference.node) {
      if (difference.item == Item::kY) in->ReadReal(value);
      return in->NextItemOffset();
    }
    for (int i = 0; i < 4; ++i) in->ReadReal(value);
    in->SkipRestOfLine();
  }
  // The pin and then the roller follow the node lines, so the roller's offset needs the pin read
  // first.
  if (difference.item == Item::kRoller) in->ReadInteger(number);
  return in->NextItemOffset();
}

std::string Message(const Difference& difference, const BatchInput& girder, const BatchInput& caseInput,
                    const std::string& girderName) {
  const std::string node = std::to_string(difference.node);
  const std::string other = " di '" + girderName + "'";
  switch (difference.item) {
    case Item::kNodeCount:
      return "il caso ha " + std::to_string(caseInput.model.nodeCount) + " nodi, la trave" + other + " ne ha " +
             std::to_string(girder.model.nodeCount) + ": un caso di carico e' la stessa trave con altri carichi";
    case Item::kX: return "la coordinata X del nodo " + node + " non e' quella della trave" + other;
    case Item::kY: return "la coordinata Y del nodo " + node + " non e' quella della trave" + other;
    case Item::kPin:
      return "il nodo cerniera e' " + std::to_string(caseInput.model.pinNode) + ", nella trave" + other + " e' " +
             std::to_string(girder.model.pinNode);
    case Item::kRoller:
      return "il nodo appoggio e' " + std::to_string(caseInput.model.rollerNode) + ", nella trave" + other + " e' " +
             std::to_string(girder.model.rollerNode);
  }
  return {};
}

}  // namespace

std::optional<text::Diagnostic> GirderDifference(const BatchInput& girder, const std::string& girderName,
                                                 const BatchInput& caseInput, const std::string& caseName) {
  const std::optional<Difference> difference = FirstDifference(girder, caseInput);
  if (!difference) return std::nullopt;
  // The message is built before the file is reopened, so a case file that no longer opens still
  // gets its text.
  text::Diagnostic diagnostic{{1, 1}, Message(*difference, girder, caseInput, girderName)};
  DataFileSource offsetSource, placeSource;
  if (offsetSource.Open(caseName.c_str()) && placeSource.Open(caseName.c_str())) {
    const uint64_t offset = OffsetOf(offsetSource, *difference, caseInput.model.nodeCount);
    text::PlaceScanner scanner(placeSource);
    scanner.MoveTo(offset);
    diagnostic.place = scanner.place();
  }
  return diagnostic;
}

}  // namespace datafile
