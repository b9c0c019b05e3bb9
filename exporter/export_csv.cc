/*
 * Writes the bar and node CSV tables one row at a time. Each row's numeric part is written
 * straight into space reserved with Room, then handed back with Commit, and only after that are
 * the quoted text fields and the verified flag appended. One NumberCache per table serves every
 * number the table writes.
 */
#include "exporter/export_csv.h"

#include <cstdint>
#include <memory>

#include "core/force_sense.h"
#include "exporter/bar_ends_text.h"
#include "exporter/text_output.h"
#include "text/fixed_field.h"

namespace exporter {

namespace {

// Room reserved for one row's numeric part: eight numbers of kNumberRoom characters each plus 64
// more; the node row writes an integer and six numbers.
constexpr std::size_t kRowRoom = 64 + 8 * kNumberRoom;

// The last field of every row, the JSON's flag: whether the equilibrium
// check of the run holds, so a spreadsheet sees an unverified run.
std::string_view VerifiedField(const ExportResults& r) { return r.verified ? ",true\n" : ",false\n"; }

}  // namespace

void AppendBarsCsv(TextBuilder& out, const ExportResults& r) {
  const auto& m = r.model();
  const std::string_view verifiedField = VerifiedField(r);
  const auto cache = std::make_unique<NumberCache>();
  out.Append("bar,from,to,length,force,printed,state,verified\n");
  for (int32_t k = 1; k <= r.solution->barCount; ++k) {
    const long double force = r.BarForce(k);
    // The pointer from Room must go back through Commit before any Append, which is why the text
    // fields follow the Commit.
    char* p = PutCsvBarEnds(out.Room(kRowRoom), k);
    p = PutCsvNumber(p, core::BarLength(m, k), *cache);
    *p++ = ',';
    p = PutCsvNumber(p, force, *cache);
    *p++ = ',';
    out.Commit(p);
    AppendCsvField(out, PrintedText(force).view());
    out.Append(",");
    AppendCsvField(out, core::SenseName(core::SenseOf(force)));
    out.Append(verifiedField);
  }
}

void AppendNodesCsv(TextBuilder& out, const ExportResults& r) {
  const auto& m = r.model();
  const std::string_view verifiedField = VerifiedField(r);
  const auto cache = std::make_unique<NumberCache>();
  out.Append("node,x,y,px,py,rx,ry,verified\n");
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    // The model's arrays are indexed from 1, like the loop, so at is i as a size_t.
    const auto at = static_cast<std::size_t>(i);
    long double rx = 0, ry = 0;
    // The pin carries both reaction components and the roller only the vertical one; every other
    // node writes 0 for both.
    if (i == m.pinNode) {
      rx = r.reactions.pinFx;
      ry = r.reactions.pinFy;
    } else if (i == m.rollerNode) {
      ry = r.reactions.rollerFy;
    }
    char* p = out.Room(kRowRoom);
    p = PutInteger(p, i);
    for (const long double value : {m.x[at], m.y[at], m.px[at], m.py[at], rx, ry}) {
      *p++ = ',';
      p = PutCsvNumber(p, value, *cache);
    }
    out.Commit(p);
    out.Append(verifiedField);
  }
}

}  // namespace exporter
