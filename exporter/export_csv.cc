#include "exporter/export_csv.h"

#include <charconv>
#include <cstdint>

#include "core/force_sense.h"
#include "exporter/csv_text.h"
#include "text/fixed_field.h"

namespace exporter {

namespace {

void AppendInteger(std::string& out, int32_t value) {
  char text[16];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

void AppendBarsCsv(std::string& out, const ExportResults& r) {
  const auto& m = r.model();
  out += "bar,from,to,length,force,printed,state\n";
  for (int32_t k = 1; k <= m.barCount; ++k) {
    const core::BarEnds ends = core::BarEndNodes(k);
    const long double force = m.barForce[static_cast<std::size_t>(k)];
    AppendInteger(out, k);
    out += ',';
    AppendInteger(out, ends.a);
    out += ',';
    AppendInteger(out, ends.b);
    out += ',';
    AppendCsvNumber(out, BarLength(m, k));
    out += ',';
    AppendCsvNumber(out, force);
    out += ',';
    AppendCsvField(out, text::FixedField(core::RoundTo3(force), 0, 3).view());
    out += ',';
    AppendCsvField(out, core::SenseName(core::SenseOf(force)));
    out += '\n';
  }
}

void AppendNodesCsv(std::string& out, const ExportResults& r) {
  const auto& m = r.model();
  out += "node,x,y,px,py,rx,ry\n";
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    long double rx = 0, ry = 0;
    if (i == m.pinNode) {
      rx = r.reactions.pinFx;
      ry = r.reactions.pinFy;
    } else if (i == m.rollerNode) {
      ry = r.reactions.rollerFy;
    }
    AppendInteger(out, i);
    for (const long double value : {m.x[at], m.y[at], r.loadX[at], r.loadY[at], rx, ry}) {
      out += ',';
      AppendCsvNumber(out, value);
    }
    out += '\n';
  }
}

}  // namespace exporter
