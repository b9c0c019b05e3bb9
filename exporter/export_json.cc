#include "exporter/export_json.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/force_sense.h"
#include "exporter/json_text.h"
#include "text/fixed_field.h"

namespace exporter {

namespace {

std::string_view OptionName(datafile::ReportOption option) {
  switch (option) {
    case datafile::ReportOption::kInp: return "INP";
    case datafile::ReportOption::kRes: return "RES";
    case datafile::ReportOption::kAll: return "ALL";
  }
  return "ALL";
}

void AppendInteger(std::string& out, int32_t value) {
  char text[16];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The report's text of a result: rounded by RoundTo3, three decimals.
void AppendPrinted(std::string& out, long double value) {
  const text::FixedField field(core::RoundTo3(value), 0, 3);
  out += '"';
  out.append(field.view());
  out += '"';
}

// "name": value, "name_printed": "text"
void AppendResult(std::string& out, std::string_view name, long double value) {
  out += '"';
  out.append(name);
  out += "\": ";
  AppendJsonNumber(out, value);
  out += ", \"";
  out.append(name);
  out += "_printed\": ";
  AppendPrinted(out, value);
}

void AppendNodes(std::string& out, const ExportResults& r) {
  const auto& m = r.model();
  out += "  \"nodes\": [";
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    out += i == 1 ? "\n    {\"node\": " : ",\n    {\"node\": ";
    AppendInteger(out, i);
    out += ", \"x\": ";
    AppendJsonNumber(out, m.x[at]);
    out += ", \"y\": ";
    AppendJsonNumber(out, m.y[at]);
    out += ", \"px\": ";
    AppendJsonNumber(out, r.loadX[at]);
    out += ", \"py\": ";
    AppendJsonNumber(out, r.loadY[at]);
    out += '}';
  }
  out += "\n  ],\n";
}

void AppendBars(std::string& out, const ExportResults& r) {
  const auto& m = r.model();
  out += "  \"bars\": [";
  for (int32_t k = 1; k <= m.barCount; ++k) {
    const core::BarEnds ends = core::BarEndNodes(k);
    const long double force = m.barForce[static_cast<std::size_t>(k)];
    out += k == 1 ? "\n    {\"bar\": " : ",\n    {\"bar\": ";
    AppendInteger(out, k);
    out += ", \"from\": ";
    AppendInteger(out, ends.a);
    out += ", \"to\": ";
    AppendInteger(out, ends.b);
    out += ", \"length\": ";
    AppendJsonNumber(out, BarLength(m, k));
    out += ", \"force\": ";
    AppendJsonNumber(out, force);
    out += ", \"printed\": ";
    AppendPrinted(out, force);
    out += ", \"state\": \"";
    out.append(core::SenseName(core::SenseOf(force)));
    out += "\"}";
  }
  out += "\n  ],\n";
}

}  // namespace

void AppendJson(std::string& out, const ExportResults& r) {
  out += "{\n  \"title\": ";
  AppendJsonString(out, r.input->ProjectName());
  out += ",\n  \"option\": \"";
  out.append(OptionName(r.option));
  out += "\",\n  \"pin\": ";
  AppendInteger(out, r.model().pinNode);
  out += ",\n  \"roller\": ";
  AppendInteger(out, r.model().rollerNode);
  out += ",\n";
  AppendNodes(out, r);
  out += "  \"reactions\": {";
  AppendResult(out, "roller_fy", r.reactions.rollerFy);
  out += ", ";
  AppendResult(out, "pin_fx", r.reactions.pinFx);
  out += ", ";
  AppendResult(out, "pin_fy", r.reactions.pinFy);
  out += "},\n";
  AppendBars(out, r);
  out += "  ";
  AppendResult(out, "residual", r.residual);
  out += ",\n  \"verified\": ";
  out += r.verified ? "true" : "false";
  out += "\n}\n";
}

}  // namespace exporter
