#include "exporter/influence_export.h"

#include <memory>
#include <string_view>

#include "exporter/text_output.h"
#include "text/fixed_field.h"

namespace exporter {

namespace {

using Envelope = core::InfluenceEnvelope<long double>;

// The room of a row: its literals, at most eight numbers and two printed
// texts.
constexpr std::size_t kRowRoom = 320 + 10 * kNumberRoom;

char* PutNodeOrNull(char* at, int32_t node) { return node == 0 ? Put(at, "null") : PutInteger(at, node); }

// "NAME": v, "NAME_printed": "t", "NAME_at_node": n
char* PutExtreme(char* at, std::string_view name, long double value, int32_t node, NumberCache& cache) {
  at = PutJsonResult(at, name, value, PrintedText(value), cache);
  at = Put(at, ", \"");
  at = Put(at, name);
  at = Put(at, "_at_node\": ");
  return PutNodeOrNull(at, node);
}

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
    char* p = out.Room(2 + kNumberRoom);
    if (c > 0) p = Put(p, ", ");
    out.Commit(PutInteger(p, influence.loadNodes[c]));
  }
  out.Append("],\n");
}

void AppendReactionEnvelopes(TextBuilder& out, const InfluenceExport& influence, NumberCache& cache) {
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

// The column of each bar among the listed ones, -1 for the others.
std::vector<std::ptrdiff_t> ListedColumns(const InfluenceExport& influence) {
  std::vector<std::ptrdiff_t> columns(influence.results.bars.size(), -1);
  for (std::size_t b = 0; b < influence.listedBars.size(); ++b) {
    columns[static_cast<std::size_t>(influence.listedBars[b])] = static_cast<std::ptrdiff_t>(b);
  }
  return columns;
}

void AppendOrdinates(TextBuilder& out, const InfluenceExport& influence, std::size_t column) {
  const std::size_t stride = influence.listedBars.size();
  out.Append(", \"ordinates\": [");
  for (std::size_t c = 0; c < influence.loadNodes.size(); ++c) {
    char* p = out.Room(2 + kNumberRoom);
    if (c > 0) p = Put(p, ", ");
    out.Commit(PutJsonNumber(p, influence.results.ordinates[c * stride + column]));
  }
  out.Append("]");
}

void AppendBarEnvelopes(TextBuilder& out, const InfluenceExport& influence, NumberCache& cache) {
  const std::size_t bars = influence.results.bars.size() - 1;
  const std::vector<std::ptrdiff_t> columns = ListedColumns(influence);
  out.Append("    \"bars\": [");
  for (std::size_t k = 1; k <= bars; ++k) {
    const auto bar = static_cast<int32_t>(k);
    const core::BarEnds ends = core::BarEndNodes(bar);
    char* p = out.Room(kRowRoom);
    p = Put(p, k == 1 ? "\n      {\"bar\": " : ",\n      {\"bar\": ");
    p = PutInteger(p, bar);
    p = Put(p, ", \"from\": ");
    p = PutInteger(p, ends.a);
    p = Put(p, ", \"to\": ");
    p = PutInteger(p, ends.b);
    p = Put(p, ", ");
    out.Commit(PutEnvelope(p, influence.results.bars[k], "max_tension", "max_compression", cache));
    const std::ptrdiff_t column = columns[k];
    if (column >= 0) AppendOrdinates(out, influence, static_cast<std::size_t>(column));
    out.Append("}");
  }
  out.Append("\n    ]\n");
}

char* PutCsvNodeOrEmpty(char* at, int32_t node) { return node == 0 ? at : PutInteger(at, node); }

}  // namespace

void ComputeInfluenceExport(const core::TrussModel<long double>& girder, InfluenceExport& influence) {
  influence.results = core::ComputeInfluence<long double>(girder, influence.loadNodes, influence.listedBars,
                                                         core::InfluenceWorkers());
}

void AppendInfluenceJson(TextBuilder& out, const InfluenceExport& influence) {
  const auto cache = std::make_unique<NumberCache>();
  out.Append(",\n  \"influence\": {\n    \"unit_load\": {\"px\": 0, \"py\": -1},\n");
  AppendLoadNodes(out, influence);
  AppendReactionEnvelopes(out, influence, *cache);
  AppendBarEnvelopes(out, influence, *cache);
  out.Append("  }");
}

void AppendEnvelopeCsv(TextBuilder& out, const InfluenceExport& influence) {
  const auto cache = std::make_unique<NumberCache>();
  out.Append("bar,from,to,max_tension,tension_at_node,max_compression,compression_at_node,sum_positive,sum_negative\n");
  for (std::size_t k = 1; k < influence.results.bars.size(); ++k) {
    const auto bar = static_cast<int32_t>(k);
    const core::BarEnds ends = core::BarEndNodes(bar);
    const Envelope& e = influence.results.bars[k];
    char* p = out.Room(kRowRoom);
    p = PutInteger(p, bar);
    *p++ = ',';
    p = PutInteger(p, ends.a);
    *p++ = ',';
    p = PutInteger(p, ends.b);
    *p++ = ',';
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
  const std::size_t stride = influence.listedBars.size();
  out.Append("node,x");
  for (const int32_t bar : influence.listedBars) {
    char* p = Put(out.Room(8 + kNumberRoom), ",bar_");
    out.Commit(PutInteger(p, bar));
  }
  out.Append("\n");
  for (std::size_t c = 0; c < influence.loadNodes.size(); ++c) {
    const int32_t node = influence.loadNodes[c];
    char* p = out.Room((2 + stride) * (1 + kNumberRoom) + 1);
    p = PutInteger(p, node);
    *p++ = ',';
    p = PutCsvNumber(p, results.model().x[static_cast<std::size_t>(node)], *cache);
    for (std::size_t b = 0; b < stride; ++b) {
      *p++ = ',';
      p = PutCsvNumber(p, influence.results.ordinates[c * stride + b], *cache);
    }
    *p++ = '\n';
    out.Commit(p);
  }
}

}  // namespace exporter
