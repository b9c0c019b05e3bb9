// Helper shared by the tests of trussexport: a data file read and solved in
// the test's own process by the reader and solver the program uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/solvability.h"
#include "datafile/data_file.h"
#include "datafile/data_file_source.h"
#include "exporter/export_results.h"
#include "text/text_input.h"

namespace exporter {

struct SolvedDataFile {
  std::unique_ptr<datafile::BatchInput> input = std::make_unique<datafile::BatchInput>();
  ExportResults results;
};

// The data file at `path`, which must read whole and be solvable, solved as
// trussexport solves it.
inline std::unique_ptr<SolvedDataFile> SolveDataFile(const std::string& path) {
  auto solved = std::make_unique<SolvedDataFile>();
  datafile::DataFileSource source;
  EXPECT_TRUE(source.Open(path.c_str()));
  text::TextInput text(source, text::EndOfTextRule::kDataFile);
  EXPECT_EQ(datafile::ReadDataFile(text, *solved->input), datafile::ReadOutcome::kComplete);
  EXPECT_EQ(core::FindUnsolvableCause(solved->input->model).kind, core::UnsolvableKind::kNone);
  SolveForExport(*solved->input, solved->results);
  return solved;
}

}  // namespace exporter
