// The command lines of trussexport, sorted into what to do: each form of
// the options, and every way to get the usage line instead.
#include "exporter/export_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace exporter;

namespace {

ExportArguments Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "trussexport");
  return ParseExportArguments(static_cast<int>(words.size()), words.data());
}

TEST(ExportArguments, TableOfCommandLines) {
  struct Case {
    std::vector<const char*> words;
    ExportCommand command;
    ExportFormat format;
    std::string output;
    std::string dataFile;
  };
  const auto kExport = ExportCommand::kExport;
  const auto kUsage = ExportCommand::kUsageError;
  const auto kJson = ExportFormat::kJson;
  const Case cases[] = {
      {{"ponte.dat"}, kExport, kJson, "-", "ponte.dat"},
      {{"--csv", "ponte.dat"}, kExport, ExportFormat::kCsvBars, "-", "ponte.dat"},
      {{"ponte.dat", "--csv=bars"}, kExport, ExportFormat::kCsvBars, "-", "ponte.dat"},
      {{"--csv=nodes", "ponte.dat"}, kExport, ExportFormat::kCsvNodes, "-", "ponte.dat"},
      {{"-o", "out.json", "ponte.dat"}, kExport, kJson, "out.json", "ponte.dat"},
      {{"-oout.json", "ponte.dat"}, kExport, kJson, "out.json", "ponte.dat"},
      {{"--output=out.csv", "--csv", "ponte.dat"}, kExport, ExportFormat::kCsvBars, "out.csv", "ponte.dat"},
      {{"--output", "out.json", "ponte.dat"}, kExport, kJson, "out.json", "ponte.dat"},
      {{"-o", "-", "ponte.dat"}, kExport, kJson, "-", "ponte.dat"},
      {{"--", "-strano.dat"}, kExport, kJson, "-", "-strano.dat"},
      {{"--help", "ponte.dat"}, ExportCommand::kHelp, kJson, "-", ""},
      {{"-h"}, ExportCommand::kHelp, kJson, "-", ""},
      {{"--version"}, ExportCommand::kVersion, kJson, "-", ""},
      {{}, kUsage, kJson, "-", ""},
      {{"a.dat", "b.dat"}, kUsage, kJson, "-", ""},
      {{""}, kUsage, kJson, "-", ""},
      {{"--csv=xml", "ponte.dat"}, kUsage, kJson, "-", ""},
      {{"--json", "ponte.dat"}, kUsage, kJson, "-", ""},
      {{"ponte.dat", "-o"}, kUsage, kJson, "-", ""},
      {{"--output=", "ponte.dat"}, kUsage, kJson, "-", ""},
      {{"-x", "ponte.dat"}, kUsage, kJson, "-", ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* word : c.words) line += std::string(" ") + word;
    const ExportArguments a = Parse(c.words);
    EXPECT_EQ(a.command, c.command) << line;
    if (c.command != ExportCommand::kExport) continue;
    EXPECT_EQ(a.format, c.format) << line;
    EXPECT_EQ(a.output, c.output) << line;
    EXPECT_EQ(a.dataFile, c.dataFile) << line;
  }
}

}  // namespace
