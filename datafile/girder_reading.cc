/*
 * Reads a girder from an open data file in three steps (title and node count, node lines, supports
 * and option) and stops at the first step that fails. It then validates the data and looks for a
 * cause the solver cannot compute, returning the outcome and its diagnostics in a GirderReading.
 * The source is closed whether or not the reading succeeded. RefusalVerdict and DiagnosticLines
 * turn a finished reading into the lines a program writes.
 */
#include "datafile/girder_reading.h"

#include "datafile/unsolvable_reason.h"

#include <memory>

#include "datafile/diagnostics.h"
#include "text/text_input.h"

namespace datafile {

namespace {

// A reading step's outcome as the step's: a failed read comes first, since
// the text before it is no end of the file.
bool Stopped(const DataFileSource& source, ReadOutcome outcome, const std::string& name, const BatchInput& input,
             GirderReading& reading) {
  // A failed read is tested before the step's outcome, so text cut short by an I/O error is not
  // reported as a malformed number or as too many nodes.
  if (source.failed()) {
    reading.outcome = GirderOutcome::kReadFailure;
  } else if (outcome == ReadOutcome::kMalformed) {
    reading.outcome = GirderOutcome::kMalformed;
    reading.diagnostics = MalformedNumberDiagnostics(name, input);
  } else if (outcome == ReadOutcome::kNodeLimitExceeded) {
    reading.outcome = GirderOutcome::kTooManyNodes;
    reading.diagnostics = NodeLimitDiagnostics(name);
  } else {
    return false;
  }
  return true;
}

bool ReadText(DataFileSource& source, const std::string& name, BatchInput& input, AfterNodeLines afterNodeLines,
              GirderReading& reading) {
  const auto text = std::make_unique<text::TextInput>(source, text::EndOfTextRule::kDataFile);
  if (Stopped(source, ReadTitleAndNodeCount(*text, input), name, input, reading)) return false;
  if (Stopped(source, ReadNodeLines(*text, input), name, input, reading)) return false;
  // The callback runs only when both earlier steps succeeded.
  if (afterNodeLines != nullptr) afterNodeLines();
  return !Stopped(source, ReadSupportsAndOption(*text, input), name, input, reading);
}

}  // namespace

GirderReading ReadGirder(DataFileSource& source, const std::string& name, BatchInput& input,
                         AfterNodeLines afterNodeLines) {
  GirderReading reading;
  const bool read = ReadText(source, name, input, afterNodeLines, reading);
  // Closed before validation: everything after this works on `input` alone, and the diagnostics
  // reopen the file by name.
  source.Close();
  if (!read) return reading;
  if (!ValidateDataFile(input)) {
    reading.outcome = GirderOutcome::kInvalid;
    reading.diagnostics = ValidationDiagnostics(name, input);
    return reading;
  }
  reading.cause = core::FindUnsolvableCause(input.model);
  if (reading.cause.kind != core::UnsolvableKind::kNone) {
    reading.outcome = GirderOutcome::kUnsolvable;
    reading.diagnostics = UnsolvableDiagnostics(name, reading.cause, input.model);
  }
  return reading;
}

std::string DiagnosticLines(const std::string& name, const GirderReading& reading) {
  return DiagnosticLines(name, reading.diagnostics);
}

std::string RefusalVerdict(const GirderReading& reading, int32_t nodeCount) {
  switch (reading.outcome) {
    case GirderOutcome::kTooManyNodes: return "Il numero totale dei nodi deve essere <= 9'999.";
    case GirderOutcome::kUnsolvable: {
      const std::string line = UnsolvableCauseLine(reading.cause, nodeCount);
      // The cause line starts with an indent of one or two spaces, which is stripped so the reason
      // follows the colon directly.
      return "ERRORE - La struttura non e' calcolabile: " + line.substr(line.find_first_not_of(' '));
    }
    default: return "ERRORE - Il file di input dei dati non e' corretto.";
  }
}

}  // namespace datafile
