// The command line of trussexport:
//   trussexport [--csv[=bars|nodes]] [-o FILE | --output=FILE] DATA
//   trussexport --help | --version
// Options in the GNU forms: "--output FILE" and "-oFILE" too; "--" ends
// the options, so a data file whose name starts with "-" can be named; "-"
// as the output is standard output (the default). Parsing only sorts the
// words; it opens nothing.
#pragma once

#include <string>

namespace exporter {

enum class ExportCommand {
  kExport,      // dataFile, format and output are set
  kHelp,        // print the usage and end normally
  kVersion,     // print the program's name and version and end normally
  kUsageError,  // no data file, two, an empty name, an unknown option or format
};

enum class ExportFormat {
  kJson,      // the whole result as one JSON document
  kCsvBars,   // the bar table
  kCsvNodes,  // the node table with the reactions
};

struct ExportArguments {
  ExportCommand command = ExportCommand::kUsageError;
  ExportFormat format = ExportFormat::kJson;
  std::string output = "-";
  std::string dataFile;
};

ExportArguments ParseExportArguments(int argc, const char* const* argv);

}  // namespace exporter
