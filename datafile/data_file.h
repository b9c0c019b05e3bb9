// The data file of trussreport: a title line, the node count, one line per
// node (number, x, y, Px, Py), the support line (pin node, roller node) and
// a three-letter option line. Reading fills one BatchInput per run in three
// steps, so the driver can write its blank console line between the node
// lines and the support line; validation then looks at four nodeId slots.
// Outcomes are plain values; a malformed number is the caller's to report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text_input.h"
#include "core/truss_model.h"

namespace datafile {

inline constexpr int32_t kMaxReportNodes = 9999;
inline constexpr std::size_t kProjectNameLength = 34;
// The first line is kept whole up to this many bytes (for the exports).
inline constexpr std::size_t kTitleLineLength = 4096;
inline constexpr std::size_t kOptionTextLength = 3;

enum class ReportOption { kInp, kRes, kAll };

struct DecodedOption {
  ReportOption option;
  bool accepted;  // false: the text was none of the six forms (ALL is used)
};

// Exact and case-significant: "INP" "inp" "RES" "res" "ALL" "all";
// anything else gives {kAll, false}.
DecodedOption DecodeReportOption(std::string_view text);

// The item of the data file that was being read.
enum class DataItem { kNone, kNodeCount, kNodeNumber, kX, kY, kPx, kPy, kPinNode, kRollerNode };

// Where the reading stopped on a malformed number, noted only then, so the
// reading itself pays nothing for it: the item, its node (for a node
// line), and the offset in the text after its token (where the end of the
// text was met, when it was).
struct ReadFault {
  DataItem item = DataItem::kNone;
  int32_t node = 0;
  uint64_t endOffset = 0;
};

// Everything one run reads from its data file. Made once, for the largest
// file; Clear makes it fresh again for the next run.
struct BatchInput {
  BatchInput();  // model tables for 9999 nodes; nodeId slots 0..9999 all 0
  // Back to the state of a freshly made BatchInput: the nodeId slots and
  // model entries the last data file could fill, the title and the option.
  void Clear();

  core::TrussModel<long double> model;
  std::vector<int32_t> nodeId;  // the number at the head of node line i, slots 1..9999
  char projectName[kProjectNameLength] = {};
  std::size_t projectNameLength = 0;
  char titleLine[kTitleLineLength] = {};  // the first line, up to kTitleLineLength bytes
  std::size_t titleLineLength = 0;
  char optionText[kOptionTextLength] = {};
  std::size_t optionTextLength = 0;
  ReadFault fault;  // set when a reading step gives kMalformed

  std::string_view ProjectName() const { return {projectName, projectNameLength}; }
  std::string_view TitleLine() const { return {titleLine, titleLineLength}; }
  std::string_view OptionText() const { return {optionText, optionTextLength}; }
};

enum class ReadOutcome { kComplete, kNodeLimitExceeded, kMalformed };

// The title (first 34 bytes of the first line, fewer when the cut would
// split a UTF-8 character) and the node count. A count above 9999 gives
// kNodeLimitExceeded and leaves model.nodeCount at 0, so the model never
// claims more nodes than its tables hold.
ReadOutcome ReadTitleAndNodeCount(text::TextInput& in, BatchInput& data);
// Node lines 1..nodeCount (none when the count is 0 or negative).
ReadOutcome ReadNodeLines(text::TextInput& in, BatchInput& data);
// pinNode and rollerNode (only separators between them), the rest of that
// line, then the option text (first 3 bytes of the next line) and its line.
ReadOutcome ReadSupportsAndOption(text::TextInput& in, BatchInput& data);
// The three steps in order, stopping at the first outcome that is not kComplete.
ReadOutcome ReadDataFile(text::TextInput& in, BatchInput& data);

// In order: nodeId[1] == 1, nodeId[nodeCount] == nodeCount,
// nodeId[pinNode] == pinNode, nodeId[rollerNode] == rollerNode. An index
// outside 1..9999 names no slot and fails its test.
bool ValidateDataFile(const BatchInput& data);

}  // namespace datafile
