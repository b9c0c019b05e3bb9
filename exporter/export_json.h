// The export as one JSON document: the title, the option, the supports,
// the nodes with their loads as read, the reactions, the bars (end nodes,
// length, force, the report's printed text and the sense of the force),
// the residual and the verdict. Each result also carries the report's own
// text for it ("..._printed", "printed"). One node or bar a line, so the
// document reads well and greps well.
#pragma once

#include "exporter/export_results.h"
#include "exporter/influence_export.h"
#include "exporter/train_export.h"
#include "exporter/text_output.h"

namespace exporter {

// The document in two parts: the head (title, option, supports, the nodes
// with their loads as read), then the results; with `influence`, the
// document ends with its "influence" member.
void AppendJsonHead(TextBuilder& out, const ExportResults& results);
void AppendJsonResults(TextBuilder& out, const ExportResults& results, const InfluenceExport* influence = nullptr,
                       const TrainExport* train = nullptr);

}  // namespace exporter
