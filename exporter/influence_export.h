// The influence lines as trussexport writes them. In the JSON document,
// "influence" holds the unit load, the load nodes, the envelope of each
// reaction and of each bar (largest tension and compression ordinate with
// the node where it occurs, null when no ordinate lies on that side, and
// the sums of the positive and of the negative ordinates) and, for the
// listed bars, their ordinates in the order of the load nodes. As CSV, the
// envelope table ("bar,from,to,max_tension,tension_at_node,max_compression,
// compression_at_node,sum_positive,sum_negative", an empty node when there
// is none) or
// the ordinates of the listed bars ("node,x,bar_K,...": one row per load
// node). Ordinates that fit in one block (core::kOrdinateBlockValues) are
// kept from the envelopes' own solve; more are solved again block by
// block as the text goes out, so the memory stays that of one block
// whatever the girder and the bars asked for: rows of load cases for the
// CSV, groups of bars (in ascending order) for the JSON.
#pragma once

#include <cstdint>
#include <vector>

#include "core/influence.h"
#include "core/influence_ordinates.h"
#include "exporter/export_results.h"
#include "exporter/text_output.h"

namespace exporter {

struct InfluenceExport {
  std::vector<int32_t> loadNodes;   // ascending
  std::vector<int32_t> listedBars;  // in the order asked for
  core::InfluenceResults<long double> results;  // its ordinates only when ordinatesHeld
  const core::TrussModel<long double>* girder = nullptr;
  std::size_t blockValues = core::kOrdinateBlockValues;  // ordinates held at once
  bool ordinatesHeld = false;
};

// Solves the unit load at each load node (core::InfluenceWorkers).
void ComputeInfluenceExport(const core::TrussModel<long double>& girder, InfluenceExport& influence);

// `,\n  "influence": {...}` to follow the document's last member.
void AppendInfluenceJson(TextBuilder& out, const InfluenceExport& influence);
void AppendEnvelopeCsv(TextBuilder& out, const InfluenceExport& influence);
void AppendInfluenceCsv(TextBuilder& out, const ExportResults& results, const InfluenceExport& influence);

}  // namespace exporter
