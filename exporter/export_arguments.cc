/*
 * Sorts trussexport's command-line words into an ExportArguments in one pass, taking options and
 * the single data file and returning at once for help, version or any word it cannot take. After
 * the loop, TrainConflictOf and then ConflictOf reject options that each parse but do not go
 * together. Every error is an ExportArguments left at command kUsageError, with fault set only
 * when the bare usage line would not say what is wrong. Only once both checks pass does the format
 * switch influence on where it needs it, and the command become kExport.
 */
#include "exporter/export_arguments.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "text/long_option.h"

namespace exporter {

namespace {

// Maps the word after "--csv=" to its format; kJson has no name here, so JSON is chosen only by
// giving no --csv at all.
std::optional<ExportFormat> FormatNamed(std::string_view name) {
  if (name == "bars") return ExportFormat::kCsvBars;
  if (name == "nodes") return ExportFormat::kCsvNodes;
  if (name == "envelope") return ExportFormat::kCsvEnvelope;
  if (name == "influence") return ExportFormat::kCsvInfluence;
  if (name == "combinations") return ExportFormat::kCsvCombinations;
  return std::nullopt;
}

// The two CSV tables built from influence lines; without a train they turn influence on by
// themselves, so --influence need not be given with them.
bool NeedsInfluence(ExportFormat format) {
  return format == ExportFormat::kCsvEnvelope || format == ExportFormat::kCsvInfluence;
}

// A default ExportArguments already has command kUsageError, so only fault is set; an empty fault
// makes the driver print the usage lines instead of a message.
ExportArguments UsageError(std::string fault = {}) {
  ExportArguments arguments;
  arguments.fault = std::move(fault);
  return arguments;
}

// What is wrong with the train's options, or nothing.
std::string TrainConflictOf(const ExportArguments& a) {
  // The factor's check runs even when no train is given, so its fault is reported before the early
  // return for a missing train.
  if (std::string fault = text::FactorWithoutTrain(a.train); !fault.empty()) return fault;
  if (!a.train.Given()) return {};
  // A train's results exist only in the JSON and in the envelope CSV, so --csv=bars, nodes,
  // influence or combinations with --treno are refused.
  if (a.format != ExportFormat::kJson && a.format != ExportFormat::kCsvEnvelope) {
    return "--treno scrive il JSON o --csv=envelope";
  }
  // With a train the envelope CSV is the train's envelope, so --influence or --bars alongside it
  // are refused rather than left without effect on that table.
  if (a.format == ExportFormat::kCsvEnvelope && (a.influence || a.bars)) {
    return "con --treno --csv=envelope scrive l'inviluppo del treno: senza --influence ne' --bars";
  }
  return {};
}

// What is wrong with options that each read well, or nothing.
std::string ConflictOf(const ExportArguments& a, bool listedLoadNodes) {
  const bool listed = (listedLoadNodes && !a.train.Given()) || a.bars.has_value();
  if (a.format == ExportFormat::kCsvCombinations && (a.influence || listed || listedLoadNodes)) {
    return "--csv=combinations legge un file di verifica e non prende --influence, --load-nodes ne' --bars";
  }
  if ((a.format == ExportFormat::kCsvBars || a.format == ExportFormat::kCsvNodes) && a.influence) {
    return std::string(a.format == ExportFormat::kCsvBars ? "--csv=bars" : "--csv=nodes") +
           " non contiene le linee di influenza: con --influence si scrive il JSON, --csv=envelope o --csv=influence";
  }
  // A list needs influence lines, asked for by --influence or by the envelope or influence CSV.
  if (!a.influence && !NeedsInfluence(a.format) && listed) {
    return "--load-nodes e --bars valgono solo per le linee di influenza (--influence)";
  }
  if (a.format == ExportFormat::kCsvInfluence && !a.bars) return "--csv=influence richiede --bars=LISTA";
  return {};
}

// Help and version return at once: words before them must already have been valid, words after
// them are never looked at, as in "--help ponte.dat".
ExportArguments Command(ExportCommand command) {
  ExportArguments arguments;
  arguments.command = command;
  return arguments;
}

}  // namespace

ExportArguments ParseExportArguments(int argc, const char* const* argv) {
  ExportArguments arguments;
  // dataFiles counts non-option words; listedLoadNodes records that --load-nodes was given, since
  // loadNodes itself always holds a value (all nodes by default).
  int dataFiles = 0;
  bool optionsEnded = false;
  bool listedLoadNodes = false;
  std::string_view formatGiven, outputGiven;  // the words that gave them, to name a second one
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // A word is an option only before "--", and only if it starts with '-' and is longer than one
    // character, so a lone "-" and every word after "--" are taken as data file names.
    const bool option = !optionsEnded && word.size() > 1 && word[0] == '-';
    if (!option) {
      // An empty word or a second data file is refused here; the check after the loop catches a
      // command line with none.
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
    } else if (word == "--csv" || word.starts_with("--csv=")) {
      // Bare --csv means the bar table; substr(6) skips the six characters of "--csv=".
      const std::optional<ExportFormat> format = word == "--csv" ? ExportFormat::kCsvBars : FormatNamed(word.substr(6));
      if (!format) return UsageError();
      // A second format, even the same one again, is refused, with both words named in the
      // message.
      if (!formatGiven.empty()) {
        return UsageError("il formato e' indicato due volte (" + std::string(formatGiven) + " e " + std::string(word) + ")");
      }
      formatGiven = word;
      arguments.format = *format;
    } else if (text::IsLongOption("--treno", word)) {
      // LongOptionValue takes the value after '=' or the next word, advancing i past it (so
      // "--bars 4" consumes "4"); no value gives nullopt and the bare usage.
      const std::optional<std::string_view> value = text::LongOptionValue("--treno", argc, argv, i);
      if (!value) return UsageError();
      // TakeTrainOption stores the train in arguments.train; its fault text is passed on
      // unchanged.
      if (std::string fault = text::TakeTrainOption(*value, arguments.train); !fault.empty()) return UsageError(fault);
    } else if (text::IsLongOption("--fattore", word)) {
      const std::optional<std::string_view> value = text::LongOptionValue("--fattore", argc, argv, i);
      if (!value) return UsageError();
      if (std::string fault = text::TakeFactorOption(*value, arguments.train); !fault.empty()) return UsageError(fault);
    } else if (word == "--influence") {
      arguments.influence = true;
    } else if (text::IsLongOption("--load-nodes", word) || text::IsLongOption("--bars", word)) {
      const std::optional<std::string_view> value =
          text::LongOptionValue(word.starts_with("--bars") ? "--bars" : "--load-nodes", argc, argv, i);
      const std::string_view name = word.starts_with("--bars") ? "--bars" : "--load-nodes";
      std::optional<text::NumberList> list;
      std::string fault;
      if (value) list = text::ParseNumberList(*value, &fault);
      // A missing value gives the bare usage; a bad list gives, for example, "--bars=3-1: "
      // followed by the list parser's own fault.
      if (!list) return UsageError(value ? std::string(name) + "=" + std::string(*value) + ": " + fault : std::string());
      if (word.starts_with("--bars")) {
        // bars stays an optional, because whether it is present is what ConflictOf and
        // --csv=influence test.
        arguments.bars = std::move(list);
      } else {
        arguments.loadNodes = std::move(*list);
        listedLoadNodes = true;
      }
    } else if (std::string_view output; text::IsOutputOption(argc, argv, i, output)) {
      if (output.empty()) return UsageError();
      // outputGiven keeps the first output's name for the message; "-o -" counts as given, so a
      // later -o is still a second one.
      if (!outputGiven.empty()) {
        return UsageError("l'uscita e' indicata due volte (" + std::string(outputGiven) + " e " + std::string(output) + ")");
      }
      outputGiven = output;
      arguments.output = std::string(output);
    } else {
      return UsageError();
    }
  }
  // Catches the command line with no data file at all.
  if (dataFiles != 1) return UsageError();
  // The train's conflicts are checked first, so theirs is the message shown when both checks would
  // fail.
  if (std::string conflict = TrainConflictOf(arguments); !conflict.empty()) {
    return UsageError(std::move(conflict));
  }
  if (std::string conflict = ConflictOf(arguments, listedLoadNodes); !conflict.empty()) {
    return UsageError(std::move(conflict));
  }
  // Envelope and influence CSV switch influence on, except with a train, whose envelope CSV comes
  // from the train instead.
  if (NeedsInfluence(arguments.format) && !arguments.train.Given()) arguments.influence = true;
  arguments.command = ExportCommand::kExport;
  return arguments;
}

}  // namespace exporter
