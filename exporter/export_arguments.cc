#include "exporter/export_arguments.h"

#include <optional>
#include <string_view>

#include "text/long_option.h"

namespace exporter {

namespace {

std::optional<ExportFormat> FormatNamed(std::string_view name) {
  if (name == "bars") return ExportFormat::kCsvBars;
  if (name == "nodes") return ExportFormat::kCsvNodes;
  if (name == "envelope") return ExportFormat::kCsvEnvelope;
  if (name == "influence") return ExportFormat::kCsvInfluence;
  if (name == "combinations") return ExportFormat::kCsvCombinations;
  return std::nullopt;
}

ExportArguments UsageError() { return {}; }

bool NeedsInfluence(ExportFormat format) {
  return format == ExportFormat::kCsvEnvelope || format == ExportFormat::kCsvInfluence;
}

ExportArguments Command(ExportCommand command) {
  ExportArguments arguments;
  arguments.command = command;
  return arguments;
}

}  // namespace

ExportArguments ParseExportArguments(int argc, const char* const* argv) {
  ExportArguments arguments;
  int dataFiles = 0;
  bool optionsEnded = false;
  bool listedLoadNodes = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    const bool option = !optionsEnded && word.size() > 1 && word[0] == '-';
    if (!option) {
      if (word.empty() || ++dataFiles > 1) return UsageError();
      arguments.dataFile = std::string(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
    } else if (word == "-h" || word == "--help") {
      return Command(ExportCommand::kHelp);
    } else if (word == "--version") {
      return Command(ExportCommand::kVersion);
    } else if (word == "--csv") {
      arguments.format = ExportFormat::kCsvBars;
    } else if (word.starts_with("--csv=")) {
      const std::optional<ExportFormat> format = FormatNamed(word.substr(6));
      if (!format) return UsageError();
      arguments.format = *format;
    } else if (word == "--influence") {
      arguments.influence = true;
    } else if (text::IsLongOption("--load-nodes", word) || text::IsLongOption("--bars", word)) {
      const std::optional<std::string_view> value =
          text::LongOptionValue(word.starts_with("--bars") ? "--bars" : "--load-nodes", argc, argv, i);
      std::optional<text::NumberList> list;
      if (value) list = text::ParseNumberList(*value);
      if (!list) return UsageError();
      if (word.starts_with("--bars")) {
        arguments.bars = std::move(list);
      } else {
        arguments.loadNodes = std::move(*list);
        listedLoadNodes = true;
      }
    } else if (std::string_view output; text::IsOutputOption(argc, argv, i, output)) {
      if (output.empty()) return UsageError();
      arguments.output = std::string(output);
    } else {
      return UsageError();
    }
  }
  if (dataFiles != 1) return UsageError();
  if (arguments.format == ExportFormat::kCsvCombinations && (arguments.influence || listedLoadNodes || arguments.bars)) {
    return UsageError();
  }
  if (NeedsInfluence(arguments.format)) arguments.influence = true;
  if (!arguments.influence && (listedLoadNodes || arguments.bars)) return UsageError();
  if (arguments.format == ExportFormat::kCsvInfluence && !arguments.bars) return UsageError();
  arguments.command = ExportCommand::kExport;
  return arguments;
}

}  // namespace exporter
