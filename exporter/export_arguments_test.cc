// The command lines of trussexport, sorted into what to do: each form of
// the options, and every way to get the usage line instead.
#include "exporter/export_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace exporter;

namespace {

// The vector is taken by value, so the program name is put in front of a copy as argv[0], which
// the parser skips; data() then serves as argv with the right count.
ExportArguments Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "trussexport");
  return ParseExportArguments(static_cast<int>(words.size()), words.data());
}

// Each row is a command line and what it must sort into; format, output and data file are compared
// only for kExport rows, since other commands leave those at their defaults.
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
  // The rows show that help wins over a data file, that "-o -" is standard output, that "--" lets
  // "-strano.dat" be the data file, and that a trailing "-o", an empty "--output=" or an unknown
  // option all give the usage.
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
    // The command line is rebuilt as text so a failing expectation names the row it came from.
    for (const char* word : c.words) line += std::string(" ") + word;
    const ExportArguments a = Parse(c.words);
    EXPECT_EQ(a.command, c.command) << line;
    if (c.command != ExportCommand::kExport) continue;
    EXPECT_EQ(a.format, c.format) << line;
    EXPECT_EQ(a.output, c.output) << line;
    EXPECT_EQ(a.dataFile, c.dataFile) << line;
  }
}

// Every kExport row must end with influence on, including the --csv=envelope and --csv=influence
// rows, which set it without --influence.
TEST(ExportArguments, InfluenceCommandLines) {
  struct Case {
    std::vector<const char*> words;
    ExportCommand command;
    ExportFormat format;
    text::NumberList::Kind loadNodes;
    std::size_t listedBars;  // ranges in --bars; 0 without it
  };
  using Kind = text::NumberList::Kind;
  const auto kExport = ExportCommand::kExport;
  const auto kUsage = ExportCommand::kUsageError;
  const auto kJson = ExportFormat::kJson;
  // "1,3,5-9" is expected to give 3 ranges: 1, 3 and 5-9. The refused rows are --csv=influence
  // without --bars, lists without influence, a list with the bar table, an empty list, a reversed
  // range, an unknown list word, --bars with no value and a misspelt option.
  const Case cases[] = {
      {{"--influence", "p.dat"}, kExport, kJson, Kind::kAll, 0},
      {{"--influence", "--load-nodes=odd", "p.dat"}, kExport, kJson, Kind::kOdd, 0},
      {{"--influence", "--load-nodes", "even", "p.dat"}, kExport, kJson, Kind::kEven, 0},
      {{"--influence", "--bars=1,3,5-9", "p.dat"}, kExport, kJson, Kind::kAll, 3},
      {{"--influence", "--bars", "4", "--load-nodes=2-8", "p.dat"}, kExport, kJson, Kind::kListed, 1},
      {{"--csv=envelope", "p.dat"}, kExport, ExportFormat::kCsvEnvelope, Kind::kAll, 0},
      {{"--csv=influence", "--bars=2", "p.dat"}, kExport, ExportFormat::kCsvInfluence, Kind::kAll, 1},
      {{"--csv=influence", "p.dat"}, kUsage, kJson, Kind::kAll, 0},
      {{"--bars=2", "p.dat"}, kUsage, kJson, Kind::kAll, 0},
      {{"--load-nodes=odd", "p.dat"}, kUsage, kJson, Kind::kAll, 0},
      {{"--csv=bars", "--bars=2", "p.dat"}, kUsage, kJson, Kind::kAll, 0},
      {{"--influence", "--bars=", "p.dat"}, kUsage, kJson, Kind::kAll, 0},
      {{"--influence", "--bars=3-1", "p.dat"}, kUsage, kJson, Kind::kAll, 0},
      {{"--influence", "--load-nodes=dispari", "p.dat"}, kUsage, kJson, Kind::kAll, 0},
      {{"--influence", "p.dat", "--bars"}, kUsage, kJson, Kind::kAll, 0},
      {{"--influence", "--barsx=1", "p.dat"}, kUsage, kJson, Kind::kAll, 0},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* word : c.words) line += std::string(" ") + word;
    const ExportArguments a = Parse(c.words);
    EXPECT_EQ(a.command, c.command) << line;
    if (c.command != ExportCommand::kExport) continue;
    EXPECT_TRUE(a.influence) << line;
    EXPECT_EQ(a.format, c.format) << line;
    EXPECT_EQ(a.loadNodes.kind, c.loadNodes) << line;
    // A command line without --bars counts as 0 ranges.
    EXPECT_EQ(a.bars ? a.bars->ranges.size() : 0, c.listedBars) << line;
    EXPECT_EQ(a.dataFile, "p.dat") << line;
  }
}

// With combinations the data file is the verification file and influence stays off; each of the
// three lines after it adds an influence option and must be refused.
TEST(ExportArguments, CombinationsOfAVerificationFile) {
  const ExportArguments a = Parse({"--csv=combinations", "-o", "c.csv", "v.ver"});
  EXPECT_EQ(a.command, ExportCommand::kExport);
  EXPECT_EQ(a.format, ExportFormat::kCsvCombinations);
  EXPECT_FALSE(a.influence);
  EXPECT_EQ(a.dataFile, "v.ver");
  EXPECT_EQ(a.output, "c.csv");
  for (const std::vector<const char*>& words : {std::vector<const char*>{"--csv=combinations", "--influence", "v.ver"},
                                                {"--csv=combinations", "--bars=2", "v.ver"},
                                                {"--load-nodes=odd", "--csv=combinations", "v.ver"}}) {
    // words[1] labels the failing line in the message.
    EXPECT_EQ(Parse(words).command, ExportCommand::kUsageError) << words[1];
  }
}

}  // namespace
