// Helpers shared by the tests of trussdraw: a private folder per test,
// whole-file reads and writes, the external checkers (xmllint for
// well-formed XML, rsvg-convert for rendering), pieces of an SVG picked
// by class, a girder's data file of any size, and a data file's picture
// made in memory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "testsupport/trussreport_transcript.h"
#include "text/text_input.h"
#include "draw/picture_forces.h"
#include "outfile/text_sink.h"
#include "draw/truss_picture.h"
#include "testsupport/girder_text.h"
#include "testsupport/memory_source.h"
#include "testsupport/external_tools.h"
#include "testsupport/process_runner.h"

namespace drawtest {

namespace fs = std::filesystem;
using testsupport::FindTool;
using testsupport::RequireTool;
using testsupport::XmlProblems;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The three-node girder of examples/prova.dat.
inline const std::string kProva = trussreport_transcript::kProvaWithoutOption + "ALL\n";

// A folder of the test's own, removed at the end.
class TestFolder {
 public:
  TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::path(::testing::TempDir()) / ("trussdraw_" + std::to_string(::getpid()) + "_" +
                                              info->test_suite_name() + "_" + info->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  // Every name in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

// trussdraw run in the test's folder with these arguments.
inline testsupport::ProcessOptions DrawOptions(const TestFolder& folder,
                                               const std::vector<std::string>& arguments) {
  testsupport::ProcessOptions options;
  options.argv = {testsupport::ProgramPath("trussdraw")};
  options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
  options.workingDirectory = folder.path().string();
  return options;
}

inline bool EndedWith(const testsupport::ProcessResult& result, int status) {
  return result.exited && result.exitStatus == status;
}

// Renders the SVG to a PNG with rsvg-convert; empty when it worked and the
// PNG starts with the PNG signature.
inline std::string RenderProblems(const fs::path& svg, const fs::path& png) {
  const std::string rsvg = RequireTool("rsvg-convert", "librsvg2-bin");
  if (rsvg.empty()) return "rsvg-convert missing";
  testsupport::ProcessOptions options;
  options.argv = {rsvg, "--format=png", "--output=" + png.string(), svg.string()};
  options.timeoutMs = 60000;
  const testsupport::ProcessResult result = testsupport::RunProcess(options);
  if (!result.exited || result.exitStatus != 0) return testsupport::Describe(result);
  const std::string bytes = ReadFile(png);
  if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return "no PNG written";
  return {};
}

// The texts of the <text> elements of class `className`, in file order.
inline std::vector<std::string> TextsOfClass(const std::string& svg, const std::string& className) {
  const std::regex element("<(text|tspan)[^>]*class=\"" + className + "\"[^>]*>([^<]*)</");
  std::vector<std::string> texts;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    texts.push_back((*it)[2]);
  }
  return texts;
}

// The contents of every <title> element inside the group with this id.
inline std::vector<std::string> TitlesInGroup(const std::string& svg, const std::string& id) {
  const std::size_t start = svg.find("<g id=\"" + id + "\"");
  if (start == std::string::npos) return {};
  const std::size_t end = svg.find("\n</g>", start);
  const std::string group = svg.substr(start, end - start);
  const std::regex title("<title>([^<]*)</title>");
  std::vector<std::string> titles;
  for (auto it = std::sregex_iterator(group.begin(), group.end(), title);
       it != std::sregex_iterator(); ++it) {
    titles.push_back((*it)[1]);
  }
  return titles;
}

// The text of every group with this id, or with the id of the same group
// in a later row of a long girder ("aste-2", "aste-3", ...), one after the
// other.
inline std::string GroupsOf(const std::string& svg, const std::string& id) {
  std::string all;
  const std::regex start("<g id=\"" + id + "(-[0-9]+)?\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), start); it != std::sregex_iterator(); ++it) {
    const auto at = static_cast<std::size_t>(it->position());
    all += svg.substr(at, svg.find("\n</g>", at) - at) + "\n";
  }
  return all;
}

// The contents of the <title> elements of those groups, each once, in the
// order first met (the nodes and bars at a cut are drawn in two rows).
inline std::vector<std::string> TitlesInGroups(const std::string& svg, const std::string& id) {
  const std::string groups = GroupsOf(svg, id);
  const std::regex title("<title>([^<]*)</title>");
  std::vector<std::string> titles;
  for (auto it = std::sregex_iterator(groups.begin(), groups.end(), title); it != std::sregex_iterator(); ++it) {
    if (std::find(titles.begin(), titles.end(), (*it)[1].str()) == titles.end()) titles.push_back((*it)[1]);
  }
  return titles;
}

// The rows of a long girder's picture.
inline std::size_t RowCount(const std::string& svg) {
  std::size_t rows = 0;
  for (std::size_t at = svg.find("<g class=\"fila\""); at != std::string::npos; at = svg.find("<g class=\"fila\"", at + 1)) ++rows;
  return rows;
}

// A data file of a girder of `nodes` nodes with loads on the odd nodes.
inline std::string Girder(int nodes, const std::string& option) {
  return testsupport::DataFile({.nodes = nodes,
                                .loaded = testsupport::LoadedNodes::kOdd,
                                .title = "Trave lunga",
                                .option = option});
}

// The picture of a data file's text, made in memory as the program makes it.
inline std::string PictureOf(const std::string& dataFile) {
  MemorySource source(dataFile);
  text::TextInput text(source, text::EndOfTextRule::kDataFile);
  auto input = std::make_unique<datafile::BatchInput>();
  EXPECT_EQ(datafile::ReadDataFile(text, *input), datafile::ReadOutcome::kComplete);
  EXPECT_TRUE(datafile::ValidateDataFile(*input));
  auto forces = std::make_unique<draw::PictureForces>();
  draw::SolveForPicture(*input, datafile::DecodeReportOption(input->OptionText()).option, *forces);
  outfile::StringSink sink;
  draw::WriteTrussPicture(sink, *input, *forces);
  return sink.text();
}

}  // namespace drawtest
