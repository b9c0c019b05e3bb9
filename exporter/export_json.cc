/*
 * Writes the JSON document in two calls. AppendJsonHead opens the object and writes the title,
 * title line, option, support nodes and the nodes array. AppendJsonResults then writes the
 * reactions, the bars, the residual and the verdict, adds the influence and train members when
 * given, and closes the object. Each row reserves room once with TextBuilder::Room, writes its
 * pieces in place with Put and the number writers, and hands its end back to Commit. Each call
 * makes its own NumberCache on the heap and shares it among its rows; bar forces bypass it.
 */
#include "exporter/export_json.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/force_sense.h"
#include "exporter/bar_ends_text.h"
#include "exporter/text_output.h"
#include "text/fixed_field.h"

namespace exporter {

namespace {

// The room a row needs besides its printed texts: its literals and at most
// eight numbers.
constexpr std::size_t kRowRoom = 160 + 8 * kNumberRoom;

// Gives the name written in the "option" member; the return after the switch makes any value
// outside the three enumerators read as ALL.
std::string_view OptionName(datafile::ReportOption option) {
  switch (option) {
    case datafile::ReportOption::kInp: return "INP";
    case datafile::ReportOption::kRes: return "RES";
    case datafile::ReportOption::kAll: return "ALL";
  }
  return "ALL";
}

// The room is the row allowance plus the printed text's length, because that text grows with the
// value while PutJsonResult writes both the value and its printed form.
void AppendResult(TextBuilder& out, std::string_view name, long double value, NumberCache& cache) {
  const text::FixedField printed = PrintedText(value);
  out.Commit(PutJsonResult(out.Room(kRowRoom + printed.view().size()), name, value, printed, cache));
}

void AppendNodes(TextBuilder& out, const ExportResults& r, NumberCache& cache) {
  const auto& m = r.model();
  out.Append("  \"nodes\": [");
  // Nodes run from 1 to nodeCount and index the model's arrays directly, so element 0 of x, y, px
  // and py is never written.
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    char* p = out.Room(kRowRoom);
    // Only the first row lacks the leading comma; with nodeCount 0 the loop is skipped and the
    // array comes out as "[" followed at once by "\n  ]".
    p = i == 1 ? Put(p, "\n    {\"node\": ") : Put(p, ",\n    {\"node\": ");
    p = PutInteger(p, i);
    p = Put(p, ", \"x\": ");
    p = PutJsonNumber(p, m.x[at], cache);
    p = Put(p, ", \"y\": ");
    p = PutJsonNumber(p, m.y[at], cache);
    p = Put(p, ", \"px\": ");
    p = PutJsonNumber(p, m.px[at], cache);
    p = Put(p, ", \"py\": ");
    p = PutJsonNumber(p, m.py[at], cache);
    *p++ = '}';
    // The closing brace was written by hand into the reserved room, so Commit takes the end just
    // past it.
    out.Commit(p);
  }
  out.Append("\n  ],\n");
}

void AppendBars(TextBuilder& out, const ExportResults& r, NumberCache& cache) {
  const auto& m = r.model();
  out.Append("  \"bars\": [");
  for (int32_t k = 1; k <= r.solution->barCount; ++k) {
    const long double force = r.BarForce(k);
    const text::FixedField printed = PrintedText(force);
    // Room is reserved once for the whole row, including the printed force text whose size varies.
    char* p = out.Room(kRowRoom + printed.view().size());
    p = PutJsonBarEnds(Put(p, k == 1 ? "\n    {" : ",\n    {"), k);
    p = Put(p, ", \"length\": ");
    p = PutJsonNumber(p, core::BarLength(m, k), cache);
    p = Put(p, ", \"force\": ");
    p = PutJsonNumber(p, force);  // forces seldom repeat: no table
    p = Put(p, ", \"printed\": \"");
    p = Put(p, printed.view());
    p = Put(p, "\", \"state\": \"");
    // The state string comes from the sign class of the exact force, not from the rounded printed
    // text.
    p = Put(p, core::SenseName(core::SenseOf(force)));
    p = Put(p, "\"}");
    out.Commit(p);
  }
  out.Append("\n  ],\n");
}

}  // namespace

void AppendJsonHead(TextBuilder& out, const ExportResults& r) {
  const auto cache = std::make_unique<NumberCache>();
  out.Append("{\n  \"title\": ");
  AppendJsonString(out, r.input->ProjectName());
  out.Append(",\n  \"title_line\": ");
  AppendJsonString(out, r.input->TitleLine());
  char* p = out.Room(kRowRoom);
  p = Put(p, ",\n  \"option\": \"");
  p = Put(p, OptionName(r.option));
  p = Put(p, "\",\n  \"pin\": ");
  p = PutInteger(p, r.model().pinNode);
  p = Put(p, ",\n  \"roller\": ");
  p = PutInteger(p, r.model().rollerNode);
  p = Put(p, ",\n");
  out.Commit(p);
  // The nodes array ends with "],\n", so the results part can start straight after it with its own
  // members.
  AppendNodes(out, r, *cache);
}

void AppendJsonResults(TextBuilder& out, const ExportResults& r, const InfluenceExport* influence,
                       const TrainExport* train) {
  const auto cache = std::make_unique<NumberCache>();
  out.Append("  \"reactions\": {");
  AppendResult(out, "roller_fy", r.reactions.rollerFy, *cache);
  out.Append(", ");
  AppendResult(out, "pin_fx", r.reactions.pinFx, *cache);
  out.Append(", ");
  AppendResult(out, "pin_fy", r.reactions.pinFy, *cache);
  out.Append("},\n");
  AppendBars(out, r, *cache);
  out.Append("  ");
  AppendResult(out, "residual", r.residual, *cache);
  out.Append(",\n  \"verified\": ");
  out.Append(r.verified ? "true" : "false");
  // AppendInfluenceJson starts with ",\n", so it follows "verified" directly and keeps the
  // document valid JSON.
  if (influence != nullptr) AppendInfluenceJson(out, *influence);
  if (train != nullptr) AppendTrainJson(out, *train);
  out.Append("\n}\n");
}

}  // namespace exporter
