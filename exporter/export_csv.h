// The export as CSV tables for spreadsheets: the bars (one header row
// "bar,from,to,length,force,printed,state", then one row a bar) or the
// nodes ("node,x,y,px,py,rx,ry": the loads as read and the reactions at
// the two support nodes, 0 elsewhere). LF line ends, the point as the
// decimal separator, every number the shortest that reads back exactly.
#pragma once

#include "exporter/export_results.h"
#include "exporter/text_output.h"

namespace exporter {

void AppendBarsCsv(TextBuilder& out, const ExportResults& results);
void AppendNodesCsv(TextBuilder& out, const ExportResults& results);

}  // namespace exporter
