// Reading and validating the data file. Every numeric row is read item by
// item and followed by a skip of the rest of its line; the two text items
// (title, option) take bytes as they are. The reader stops at the first
// malformed number and says so; it never writes past the 9999-node tables,
// because a larger count stops the reading before any node line.
#include "datafile/data_file.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/model_pages.h"
#include "text/utf8.h"

using namespace text;

namespace datafile {

namespace {

bool Ok(ItemStatus status) { return status == ItemStatus::kOk; }

// nodeId[index] == expected, where an index outside 1..9999 holds no slot.
bool SlotHolds(const BatchInput& data, int32_t index, int32_t expected) {
  if (index < 1 || index > kMaxReportNodes) return false;
  if (static_cast<std::size_t>(index) >= data.nodeId.size()) return false;
  return data.nodeId[static_cast<std::size_t>(index)] == expected;
}

// Notes where the reading stopped; false, for the caller to return.
bool Fault(TextInput& in, BatchInput& data, DataItem item, int32_t node = 0) {
  data.fault = {item, node, in.Offset()};
  return false;
}

bool ReadNodeLine(TextInput& in, BatchInput& data, int32_t node) {
  auto& model = data.model;
  if (!Ok(in.ReadInteger(data.nodeId[node]))) return Fault(in, data, DataItem::kNodeNumber, node);
  if (!Ok(in.ReadReal(model.x[node]))) return Fault(in, data, DataItem::kX, node);
  if (!Ok(in.ReadReal(model.y[node]))) return Fault(in, data, DataItem::kY, node);
  if (!Ok(in.ReadReal(model.px[node]))) return Fault(in, data, DataItem::kPx, node);
  if (!Ok(in.ReadReal(model.py[node]))) return Fault(in, data, DataItem::kPy, node);
  in.SkipRestOfLine();
  return true;
}

// The first 34 bytes of the title line, less the leading bytes of a UTF-8
// character that the cut would split (the bytes after the cut are read to
// tell; the rest of the line is skipped after).
// The whole first line (up to kTitleLineLength bytes), and the report's
// title, its first 34 bytes.
void ReadTitle(TextInput& in, BatchInput& data) {
  data.titleLineLength = in.ReadText(data.titleLine, kTitleLineLength);
  data.projectNameLength = text::utf8::KeptLength(
      data.TitleLine().substr(0, kProjectNameLength + text::utf8::kMaxCharacterLength - 1), kProjectNameLength);
  std::memcpy(data.projectName, data.titleLine, data.projectNameLength);
}

}  // namespace

DecodedOption DecodeReportOption(std::string_view text) {
  if (text == "INP" || text == "inp") return {ReportOption::kInp, true};
  if (text == "RES" || text == "res") return {ReportOption::kRes, true};
  if (text == "ALL" || text == "all") return {ReportOption::kAll, true};
  return {ReportOption::kAll, false};
}

BatchInput::BatchInput() : model(kMaxReportNodes), nodeId(kMaxReportNodes + 1, 0) {}

void BatchInput::Clear() {
  std::fill_n(nodeId.begin(), std::clamp(model.nodeCount, 0, model.capacity) + 1, 0);
  model.Clear();
  std::fill(std::begin(projectName), std::end(projectName), '\0');
  projectNameLength = 0;
  titleLineLength = 0;
  std::fill(std::begin(optionText), std::end(optionText), '\0');
  optionTextLength = 0;
  fault = {};
}

ReadOutcome ReadTitleAndNodeCount(TextInput& in, BatchInput& data) {
  ReadTitle(in, data);
  in.SkipRestOfLine();
  int32_t nodeCount = 0;
  if (!Ok(in.ReadInteger(nodeCount))) {
    Fault(in, data, DataItem::kNodeCount);
    return ReadOutcome::kMalformed;
  }
  in.SkipRestOfLine();
  if (nodeCount > kMaxReportNodes) {
    data.model.nodeCount = 0;
    return ReadOutcome::kNodeLimitExceeded;
  }
  data.model.nodeCount = nodeCount;
  core::MapModelPages(data.model, nodeCount);
  return ReadOutcome::kComplete;
}

ReadOutcome ReadNodeLines(TextInput& in, BatchInput& data) {
  int32_t nodeCount = data.model.nodeCount;
  if (nodeCount > data.model.capacity) return ReadOutcome::kNodeLimitExceeded;
  for (int32_t node = 1; node <= nodeCount; ++node) {
    if (!ReadNodeLine(in, data, node)) return ReadOutcome::kMalformed;
  }
  return ReadOutcome::kComplete;
}

ReadOutcome ReadSupportsAndOption(TextInput& in, BatchInput& data) {
  auto& model = data.model;
  if (!Ok(in.ReadInteger(model.pinNode))) {
    Fault(in, data, DataItem::kPinNode);
    return ReadOutcome::kMalformed;
  }
  if (!Ok(in.ReadInteger(model.rollerNode))) {
    Fault(in, data, DataItem::kRollerNode);
    return ReadOutcome::kMalformed;
  }
  in.SkipRestOfLine();
  data.optionTextLength = in.ReadText(data.optionText, kOptionTextLength);
  in.SkipRestOfLine();
  return ReadOutcome::kComplete;
}

ReadOutcome ReadDataFile(TextInput& in, BatchInput& data) {
  ReadOutcome outcome = ReadTitleAndNodeCount(in, data);
  if (outcome == ReadOutcome::kComplete) outcome = ReadNodeLines(in, data);
  if (outcome == ReadOutcome::kComplete) outcome = ReadSupportsAndOption(in, data);
  return outcome;
}

bool ValidateDataFile(const BatchInput& data) {
  const auto& model = data.model;
  return SlotHolds(data, 1, 1) && SlotHolds(data, model.nodeCount, model.nodeCount) &&
         SlotHolds(data, model.pinNode, model.pinNode) &&
         SlotHolds(data, model.rollerNode, model.rollerNode);
}

}  // namespace datafile
