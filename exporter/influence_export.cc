/*
 * Computes influence results for a girder and writes them as a JSON member or as two CSV tables.
 * ComputeInfluenceExport solves every load case and keeps the listed bars' ordinates only when
 * load nodes times listed bars fits blockValues. Otherwise the writers solve them again on demand
 * with an OrdinateSolver and reuse one buffer of at most one block: groups of bars for JSON
 * through BarOrdinates, rows of load cases for CSV. Every row reserves room with Room, writes in
 * place and commits its end, and each writer makes its own NumberCache.
 */
#include "exporter/influence_export.h"

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "core/influence_ordinates.h"

#include "exporter/bar_ends_text.h"
#include "exporter/text_output.h"
#include "text/fixed_field.h"

namespace exporter {

namespace {

using Envelope = core::InfluenceEnvelope<long double>;

// The room of a row: its literals, at most eight numbers and two printed
// texts.
constexpr std::size_t kRowRoom = 320 + 10 * kNumberRoom;

// A node of 0 marks an envelope side with no ordinate, which is written as JSON null.
char* PutNodeOrNull(char* at, int32_t node) { return node == 0 ? Put(at, "null") : PutInteger(at, node); }

// "NAME": v, "NAME_printed": "t", "NAME_at_node": n
char* PutExtreme(char* at, std::string_view name, long double value, int32_t node, NumberCache& cache) {
  // Writes "name" and "name_printed" through PutJsonResult, then "name_at_node"; for example "max"
  // at node 4 ends with "max_at_node": 4.
  at = PutJsonResult(at, name, value, PrintedText(value), cache);
  at = Put(at, ", \"");
  at = Put(at, name);
  at = Put(at, "_at_node\": ");
  return PutNodeOrNull(at, node);
}

// One envelope holds two extremes, each with a printed text, and two sums; this is why kRowRoom
// allows for two printed texts.
char* PutEnvelope(char* at, const Envelope& e, std::string_view positive, std::string_view negative,
                  NumberCache& cache) {
  at = PutExtreme(at, positive, e.maxPositive, e.maxPositiveNode, cache);
  at = Put(at, ", ");
  at = PutExtreme(at, negative, e.maxNegative, e.maxNegativeNode, cache);
  at = Put(at, ", \"sum_positive\": ");
  at = PutJsonNumber(at, e.sumPositive, cache);
  at = Put(at, ", \"sum_negative\": ");
  return PutJsonNumber(at, e.sumNegative, cache);
}

void AppendLoadNodes(TextBuilder& out, const InfluenceExport& influence) {
  out.Append("    \"load_nodes\": [");
  for (std::size_t c = 0; c < influence.loadNodes.size(); ++c) {
    // Each entry needs at most a separator of two bytes and one integer.
    char* p = out.Room(2 + kNumberRoom);
    if (c > 0) p = Put(p, ", ");
    out.Commit(PutInteger(p, influence.loadNodes[c]));
  }
  out.Append("],\n");
}

void AppendReactionEnvelopes(TextBuilder& out, const InfluenceExport& influence, NumberCache& cache) {
  // The names follow the index order of results.reactions, 0 to 2.
  static constexpr std::string_view kNames[] = {"roller_fy", "pin_fx", "pin_fy"};
  out.Append("    \"reactions\": {");
  for (std::size_t r = 0; r < 3; ++r) {
    char* p = out.Room(kRowRoom);
    p = Put(p, r == 0 ? "\n      \"" : ",\n      \"");
    p = Put(p, kNames[r]);
    p = Put(p, "\": {");
    p = PutEnvelope(p, influence.results.reactions[r], "max", "min", cache);
    out.Commit(Put(p, "}"));
  }
  out.Append("\n    },\n");
}

// The ordinates of the listed bars, bar by bar in ascending order: from
// the table the envelopes' solve kept, or solved again for a group of
// bars at a time, each group as many bars as a block holds.
class BarOrdinates {
 public:
  // In held mode the map gives each listed bar its column; a bar listed twice keeps the column of
  // its last position because later assignments overwrite earlier ones.
  explicit BarOrdinates(const InfluenceExport& influence) : influence_(influence), cases_(influence.loadNodes.size()) {
    if (influence.ordinatesHeld) {
      for (std::size_t b = 0; b < influence.listedBars.size(); ++b) column_[influence.listedBars[b]] = b;
      return;
    }
    // In streamed mode the bars are sorted and duplicates removed, so each bar is solved once and
    // can be found by binary search.
    sorted_ = influence.listedBars;
    std::sort(sorted_.begin(), sorted_.end());
    sorted_.erase(std::unique(sorted_.begin(), sorted_.end()), sorted_.end());
    // Bars per group come from the block size divided by the number of load cases, with a minimum
    // of 1; for example 1000 values over 300 cases gives groups of 3 bars.
    groupSize_ = std::max<std::size_t>(1, influence.blockValues / std::max<std::size_t>(cases_, 1));
    // The table is sized for the largest group, which cannot exceed the number of distinct bars.
    table_.resize(cases_ * std::min(groupSize_, sorted_.size()));
    solver_ = std::make_unique<core::OrdinateSolver<long double>>(*influence.girder, core::InfluenceWorkers());
  }

  // Whether bar k is listed; if so, `column` and `stride` locate its
  // ordinates (one per load case) in the table `values`.
  bool Find(int32_t k, const long double*& values, std::size_t& column, std::size_t& stride) {
    // Held ordinates are stored case by case with one column per listed bar, so case c of this bar
    // is values[c * stride + column].
    if (influence_.ordinatesHeld) {
      const auto found = column_.find(k);
      if (found == column_.end()) return false;
      values = influence_.results.ordinates.data();
      column = found->second;
      stride = influence_.listedBars.size();
      return true;
    }
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), k);
    if (at == sorted_.end() || *at != k) return false;
    const auto index = static_cast<std::size_t>(at - sorted_.begin());
    // Both group bounds start at 0, so the first lookup always solves. Because AppendBarEnvelopes
    // asks in ascending bar order, each group is solved exactly once.
    if (index < groupFirst_ || index >= groupEnd_) SolveGroup(index);
    values = table_.data();
    column = index - groupFirst_;
    // The stride is the current group's length, which for the last group can be shorter than
    // groupSize_.
    stride = groupEnd_ - groupFirst_;
    return true;
  }

 private:
  void SolveGroup(std::size_t first) {
    groupFirst_ = first;
    // The end is clipped to the bar count; 7 bars in groups of 3 give [0,3), [3,6) and [6,7).
    groupEnd_ = std::min(first + groupSize_, sorted_.size());
    const std::span<const int32_t> bars(sorted_.data() + groupFirst_, groupEnd_ - groupFirst_);
    // All load cases are solved for the group's bars into the front of table_, case by case with
    // one column per bar, matching the layout Find reports.
    solver_->Solve(influence_.loadNodes, 0, cases_, bars, std::span<long double>(table_.data(), cases_ * bars.size()));
  }

  const InfluenceExport& influence_;
  std::size_t cases_;
  std::map<int32_t, std::size_t> column_;  // held: each listed bar's column
  std::vector<int32_t> sorted_;             // streamed: the listed bars, ascending, once each
  std::size_t groupSize_ = 0, groupFirst_ = 0, groupEnd_ = 0;
  std::vector<long double> table_;
  std::unique_ptr<core::OrdinateSolver<long double>> solver_;
};

// Reads the bar's ordinates from a table stored case by case, one per load case in load-node
// order.
void AppendOrdinates(TextBuilder& out, const InfluenceExport& influence, const long double* values,
                     std::size_t column, std::size_t stride) {
  out.Append(", \"ordinates\": [");
  for (std::size_t c = 0; c < influence.loadNodes.size(); ++c) {
    char* p = out.Room(2 + kNumberRoom);
    if (c > 0) p = Put(p, ", ");
    // Ordinates skip the NumberCache.
    out.Commit(PutJsonNumber(p, values[c * stride + column]));
  }
  out.Append("]");
}

void AppendBarEnvelopes(TextBuilder& out, const InfluenceExport& influence, NumberCache& cache) {
  // The envelope vector is indexed by bar number from 1, so its element 0 is not a bar.
  const std::size_t bars = influence.results.bars.size() - 1;
  BarOrdinates ordinates(influence);
  out.Append("    \"bars\": [");
  for (std::size_t k = 1; k <= bars; ++k) {
    const auto bar = static_cast<int32_t>(k);
    // Room covers only the envelope part, because the ordinates that may follow vary in count with
    // the load nodes and reserve their own room.
    char* p = PutJsonBarEnds(Put(out.Room(kRowRoom), k == 1 ? "\n      {" : ",\n      {"), bar);
    p = Put(p, ", ");
    out.Commit(PutEnvelope(p, influence.results.bars[k], "max_tension", "max_compression", cache));
    const long double* values = nullptr;
    std::size_t column = 0, stride = 0;
    // Only bars found among the listed bars get an "ordinates" member.
    if (ordinates.Find(bar, values, column, stride)) AppendOrdinates(out, influence, values, column, stride);
    // The row's brace closes after the optional ordinates, so it cannot be written inside the
    // envelope's reserved room.
    out.Append("}");
  }
  out.Append("\n    ]\n");
}

// In CSV an envelope side without a node leaves its field empty instead of writing null.
char* PutCsvNodeOrEmpty(char* at, int32_t node) { return node == 0 ? at : PutInteger(at, node); }

}  // namespace

void ComputeInfluenceExport(const core::TrussModel<long double>& girder, InfluenceExport& influence) {
  influence.girder = &girder;
  // Ordinates are kept when the full table fits in one block; 40 load nodes times 5 bars is 200
  // values, held if blockValues is at least 200.
  influence.ordinatesHeld = influence.loadNodes.size() * influence.listedBars.size() <= influence.blockValues;
  // An empty span asks ComputeInfluence for envelopes only, leaving the ordinates to be solved
  // later.
  const std::span<const int32_t> held =
      influence.ordinatesHeld ? std::span<const int32_t>(influence.listedBars) : std::span<const int32_t>();
  influence.results =
      core::ComputeInfluence<long double>(girder, influence.loadNodes, held, core::InfluenceWorkers());
}

void AppendInfluenceJson(TextBuilder& out, const InfluenceExport& influence) {
  const auto cache = std::make_unique<NumberCache>();
  // The member begins with a comma so that it can follow "verified".
  out.Append(",\n  \"influence\": {\n    \"unit_load\": {\"px\": 0, \"py\": -1},\n");
  AppendLoadNodes(out, influence);
  AppendReactionEnvelopes(out, influence, *cache);
  AppendBarEnvelopes(out, influence, *cache);
  out.Append("  }");
}

void AppendEnvelopeCsv(TextBuilder& out, const InfluenceExport& influence) {
  const auto cache = std::make_unique<NumberCache>();
  out.Append("bar,from,to,max_tension,tension_at_node,max_compression,compression_at_node,sum_positive,sum_negative\n");
  // Rows run from bar 1 because element 0 of the envelope vector is not a bar.
  for (std::size_t k = 1; k < influence.results.bars.size(); ++k) {
    const Envelope& e = influence.results.bars[k];
    char* p = PutCsvBarEnds(out.Room(kRowRoom), static_cast<int32_t>(k));
    p = PutCsvNumber(p, e.maxPositive, *cache);
    *p++ = ',';
    p = PutCsvNodeOrEmpty(p, e.maxPositiveNode);
    *p++ = ',';
    p = PutCsvNumber(p, e.maxNegative, *cache);
    *p++ = ',';
    p = PutCsvNodeOrEmpty(p, e.maxNegativeNode);
    *p++ = ',';
    p = PutCsvNumber(p, e.sumPositive, *cache);
    *p++ = ',';
    p = PutCsvNumber(p, e.sumNegative, *cache);
    *p++ = '\n';
    out.Commit(p);
  }
}

void AppendInfluenceCsv(TextBuilder& out, const ExportResults& results, const InfluenceExport& influence) {
  const auto cache = std::make_unique<NumberCache>();
  // One column per listed bar in the order asked, duplicates included, so the stride matches the
  // held table's row length.
  const std::size_t stride = influence.listedBars.size();
  out.Append("node,x");
  for (const int32_t bar : influence.listedBars) {
    char* p = Put(out.Room(8 + kNumberRoom), ",bar_");
    out.Commit(PutInteger(p, bar));
  }
  out.Append("\n");
  // Rows of load cases, as many as a block holds, solved again unless held.
  const std::size_t cases = influence.loadNodes.size();
  // Held data goes out in one pass. Otherwise the rows per block are the block size over the
  // column count, at least 1; 1000 values over 7 bars gives 142 rows.
  const std::size_t blockRows =
      influence.ordinatesHeld ? cases : std::max<std::size_t>(1, influence.blockValues / std::max<std::size_t>(stride, 1));
  std::vector<long double> block;
  std::unique_ptr<core::OrdinateSolver<long double>> solver;
  if (!influence.ordinatesHeld) {
    block.resize(std::min(blockRows, cases) * stride);
    solver = std::make_unique<core::OrdinateSolver<long double>>(*influence.girder, core::InfluenceWorkers());
  }
  for (std::size_t first = 0; first < cases; first += blockRows) {
    const std::size_t last = std::min(first + blockRows, cases);
    const long double* rows = block.data();
    if (solver != nullptr) {
      solver->Solve(influence.loadNodes, first, last, influence.listedBars,
                    std::span<long double>(block.data(), (last - first) * stride));
    } else {
      // The loop runs at least once only when cases is positive, so the held table has rows to
      // point into.
      rows = influence.results.ordinates.data() + first * stride;  // held: never empty here
    }
    for (std::size_t c = first; c < last; ++c) {
      const int32_t node = influence.loadNodes[c];
      // The room covers the node, x and one number per bar, each with its separator, plus the
      // newline.
      char* p = out.Room((2 + stride) * (1 + kNumberRoom) + 1);
      p = PutInteger(p, node);
      *p++ = ',';
      // The x coordinate is looked up by node number in the exported model.
      p = PutCsvNumber(p, results.model().x[static_cast<std::size_t>(node)], *cache);
      for (std::size_t b = 0; b < stride; ++b) {
        *p++ = ',';
        p = PutCsvNumber(p, rows[(c - first) * stride + b], *cache);
      }
      *p++ = '\n';
      out.Commit(p);
    }
  }
}

}  // namespace exporter
