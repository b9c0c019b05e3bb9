// The JSON and CSV writers of the shared formats room, under the names the
// export's parts use.
#pragma once

#include "formats/csv_text.h"
#include "formats/json_text.h"
#include "formats/number_cache.h"
#include "formats/printed_text.h"
#include "formats/text_builder.h"

namespace exporter {

using formats::AppendCsvField;
using formats::AppendJsonString;
using formats::kNumberRoom;
using formats::NumberCache;
using formats::PrintedText;
using formats::Put;
using formats::PutCsvNumber;
using formats::PutInteger;
using formats::PutJsonNumber;
using formats::PutJsonResult;
using formats::TextBuilder;

}  // namespace exporter
