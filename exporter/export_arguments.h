// The command line of trussexport:
//   trussexport [--csv[=bars|nodes]] [-o FILE | --output=FILE] DATA
//   trussexport --influence [--load-nodes=LIST] [--bars=LIST]
//               [--csv=envelope|influence] [-o FILE] DATA
//   trussexport --treno=TRAIN [--fattore=F] [--load-nodes=LIST] [--influence]
//               [--csv=envelope] [-o FILE] DATA
//   trussexport --csv=combinations [-o FILE] VERIFICATION
//   trussexport --help | --version
// --csv=envelope and --csv=influence ask for the influence lines too;
// --csv=influence needs --bars, and --load-nodes and --bars need the
// influence lines; --csv=combinations reads a verification file (its load
// cases) and takes no influence option. With --treno the JSON gains the
// train's envelope and --csv=envelope is the train's; --load-nodes are the
// deck's nodes then.
// Options in the GNU forms: "--output FILE" and "-oFILE" too; "--" ends
// the options, so a data file whose name starts with "-" can be named; "-"
// as the output is standard output (the default). Parsing only sorts the
// words; it opens nothing.
#pragma once

#include <optional>
#include <string>

#include "text/number_list.h"
#include "text/train_list.h"

namespace exporter {

enum class ExportCommand {
  kExport,      // dataFile, format and output are set
  kHelp,        // print the usage and end normally
  kVersion,     // print the program's name and version and end normally
  kUsageError,  // no data file, two, an empty name, an unknown option or format,
                // a bad list, options that do not go together
};

enum class ExportFormat {
  kJson,      // the whole result as one JSON document
  kCsvBars,   // the bar table
  kCsvNodes,  // the node table with the reactions
  kCsvEnvelope,   // the influence envelope of every bar
  kCsvInfluence,  // the ordinates of the listed bars, one row per load node
  kCsvCombinations,  // the load cases' envelopes, from a verification file
};

struct ExportArguments {
  ExportCommand command = ExportCommand::kUsageError;
  ExportFormat format = ExportFormat::kJson;
  std::string output = "-";
  std::string dataFile;  // the verification file for kCsvCombinations
  bool influence = false;
  text::NumberList loadNodes;  // every node unless a list is given
  std::optional<text::NumberList> bars;  // the bars whose ordinates are written
  text::TrainOptions train;  // a load train moving over the load nodes, and its factor
  // kUsageError: what is wrong, in a few Italian words, when the usage
  // alone would not say it (a bad list, an option given twice, options
  // that do not go together); empty otherwise.
  std::string fault;
};

ExportArguments ParseExportArguments(int argc, const char* const* argv);

}  // namespace exporter
