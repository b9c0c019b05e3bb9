// Tests of the data file: a table of small files, each read with LF, CR and
// CR LF line ends and with the bytes handed out one at a time or all at
// once, checking the reading outcome, the items read and the validation;
// the node-count limit on generated files; the option decoding; and the
// opening and reading of files by name (a directory, a FIFO and a device
// are refused without blocking; a sparse file reads as its bytes; a read
// error is kept).
#include "datafile/data_file.h"
#include "datafile/data_file_source.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "testsupport/girder_text.h"
#include "testsupport/memory_source.h"

using namespace text;
using namespace datafile;

namespace {

// The five-node example with supports 1 and 5 and option ALL; its title line "Esempio\n" is 8
// bytes, so substr(8) in the fixtures keeps everything from the node count on and lets a case put
// its own first line in front.
const char* const kExample =
    "Esempio\n"
    "5\n"
    "1 0.0 0.0 0.0 0.0\n"
    "2 1.0 1.0 0.0 0.0\n"
    "3 2.0 0.0 0.0 -10.0\n"
    "4 3.0 1.0 0.0 0.0\n"
    "5 4.0 0.0 0.0 0.0\n"
    "1 5\n"
    "ALL\n";

// The first four node lines of the example; each line of node 1 is 18 bytes with its LF, so
// substr(18) drops node 1 and keeps nodes 2..4.
const char* const kFourNodeLines =
    "1 0.0 0.0 0.0 0.0\n"
    "2 1.0 1.0 0.0 0.0\n"
    "3 2.0 0.0 0.0 -10.0\n"
    "4 3.0 1.0 0.0 0.0\n";

std::string Example(const std::string& lastNodeLine, const std::string& tail) {
  return std::string("Esempio\n5\n") + kFourNodeLines + lastNodeLine + tail;
}

// One table case; outcome and valid are always compared, the optional items only when given, and
// none of them when the reading did not complete, so a malformed case needs only its name, text
// and outcome.
struct Fixture {
  const char* name;
  std::string text;
  ReadOutcome outcome = ReadOutcome::kComplete;
  // Defaults to false, so a case that gives only its outcome also expects validation to fail.
  bool valid = false;                     // checked when the reading is complete
  std::optional<std::string> title = {};  // the items below: checked when given
  std::optional<std::string> option = {};
  std::optional<int32_t> nodeCount = {};
  std::optional<int32_t> pinNode = {};
  std::optional<int32_t> rollerNode = {};
};

const std::string kNodeFive = "5 4.0 0.0 0.0 0.0\n";

// Every case here runs six times in FixturesWithEveryLineEndAndBlockSize: LF, CR and CR LF, each
// with one byte per Read and with the whole text in one Read. Option and node-count checks show
// reading and validation stay separate: a missing option line still validates, and counts of 0 or
// less read no node lines.
std::vector<Fixture> Fixtures() {
  return {
      // The example and harmless variations of it.
      {"example", kExample, ReadOutcome::kComplete, true, "Esempio", "ALL", 5, 1, 5},
      {"no line end at the end", Example(kNodeFive, "1 5\nALL"), ReadOutcome::kComplete, true,
       "Esempio", "ALL", 5, 1, 5},
      {"extra text after rows is ignored",
       "Esempio\n5 nodi\n1 0.0 0.0 0.0 0.0 commento 7,5\n" + std::string(kFourNodeLines).substr(18) +
           "5 4.0 0.0 0.0 0.0 9 9\n1 5 resto 2,5\nALL e altro\n",
       ReadOutcome::kComplete, true, "Esempio", "ALL", 5, 1, 5},
      {"node line split over lines", Example("5 4.0\n 0.0\n\n0.0 0.0 x\n", "1 5\nALL\n"),
       ReadOutcome::kComplete, true, "Esempio", "ALL", 5, 1, 5},
      {"empty lines between rows, supports on two lines",
       "Esempio\n\n\n5\n\n" + std::string(kFourNodeLines) + "\n\t\n" + kNodeFive + "\n1\n5\nres\n",
       ReadOutcome::kComplete, true, "Esempio", "res", 5, 1, 5},
      {"blanks and tabs everywhere", "Esempio\n \t5\t\n" + std::string(kFourNodeLines) +
       "\t5\t4.0   0.0\t0.0\t0.0  \n  1\t5  \nINP\n",
       ReadOutcome::kComplete, true, "Esempio", "INP", 5, 1, 5},
      // Title.
      {"title longer than 34 is cut",
       "Un titolo decisamente troppo lungo per la riga\n" + std::string(kExample).substr(8),
       ReadOutcome::kComplete, true, "Un titolo decisamente troppo lungo", "ALL", 5},
      {"a UTF-8 character across the cut is left out whole",
       std::string(33, 'T') + "\xc3\xa0 dopo\n" + std::string(kExample).substr(8), ReadOutcome::kComplete,
       true, std::string(33, 'T'), "ALL", 5},
      {"a byte that is no UTF-8 before the cut: the character across it is still left out whole",
       "\xda-" + std::string(31, 'a') + "\xc3\xa0zz\n" + std::string(kExample).substr(8), ReadOutcome::kComplete,
       true, "\xda-" + std::string(31, 'a'), "ALL", 5},
      {"a title not well-formed across the cut is cut at 34 bytes",
       std::string(33, 'T') + "\xc3x dopo\n" + std::string(kExample).substr(8), ReadOutcome::kComplete,
       true, std::string(33, 'T') + "\xc3", "ALL", 5},
      {"empty title", "\n" + std::string(kExample).substr(8), ReadOutcome::kComplete, true, "",
       "ALL", 5},
      {"title with blanks, a tab and a BOM kept",
       "\xEF\xBB\xBF Esempio\t \n" + std::string(kExample).substr(8), ReadOutcome::kComplete, true,
       "\xEF\xBB\xBF Esempio\t ", "ALL", 5},
      {"title on the second line is read as the count", "\n" + std::string(kExample),
       ReadOutcome::kMalformed},
      // Node counts of 0 or less: the next two numbers are the supports.
      {"zero nodes", "T\n0\n1 5\nALL\n", ReadOutcome::kComplete, false, "T", "ALL", 0, 1, 5},
      {"negative count, two integers", "T\n-1\n1 5\nINP\n", ReadOutcome::kComplete, false, "T",
       "INP", -1, 1, 5},
      {"negative count before a node line", "T\n-2\n1 0.0 0.0 0.0 0.0\n", ReadOutcome::kMalformed},
      {"most negative count", "T\n-2147483648\n", ReadOutcome::kComplete, false, "T", "",
       -2147483648, 0, 0},
      {"empty file", "", ReadOutcome::kComplete, false, "", "", 0, 0, 0},
      {"count with a decimal point", "T\n5.0\n", ReadOutcome::kMalformed},
      // A file shorter than its rows.
      {"missing node line", Example("", ""), ReadOutcome::kMalformed},
      {"missing node line, empty lines after", Example("", "\n\n\n"), ReadOutcome::kMalformed},
      {"last node line without its last value", Example("5 4.0 0.0 0.0\n", ""),
       ReadOutcome::kComplete, false, "Esempio", "", 5, 0, 0},
      {"missing support line", Example(kNodeFive, ""), ReadOutcome::kComplete, false, "Esempio",
       "", 5, 0, 0},
      {"missing option line", Example(kNodeFive, "1 5\n"), ReadOutcome::kComplete, true,
       "Esempio", "", 5, 1, 5},
      {"empty line after the support line", Example(kNodeFive, "1 5\n\nALL\n"),
       ReadOutcome::kComplete, true, "Esempio", "", 5, 1, 5},
      // Malformed numbers.
      {"decimal comma", Example("5 4,0 0.0 0.0 0.0\n", "1 5\nALL\n"), ReadOutcome::kMalformed},
      {"node number with a decimal point", Example("5.0 4.0 0.0 0.0 0.0\n", "1 5\nALL\n"),
       ReadOutcome::kMalformed},
      {"support number with a decimal point", Example(kNodeFive, "1 5.0\nALL\n"),
       ReadOutcome::kMalformed},
      {"support line replaced by a word", Example(kNodeFive, "ALL\n"), ReadOutcome::kMalformed},
      // Code 26 ends the readable text.
      {"code 26 after the option", Example(kNodeFive, "1 5\nALL\x1a rest\n"),
       ReadOutcome::kComplete, true, "Esempio", "ALL", 5, 1, 5},
      {"code 26 before the option", Example(kNodeFive, "1 5\n\x1a" "ALL\n"),
       ReadOutcome::kComplete, true, "Esempio", "", 5, 1, 5},
      {"code 26 ending the roller number", Example(kNodeFive, "1 5\x1a\nALL\n"),
       ReadOutcome::kComplete, true, "Esempio", "", 5, 1, 5},
      {"code 26 ending the last value", Example("5 4.0 0.0 0.0 0.0\x1a", "\n1 5\nALL\n"),
       ReadOutcome::kComplete, false, "Esempio", "", 5, 0, 0},
      {"code 26 met while skipping before a value", Example("5 4.0 0.0 \x1a", "0.0 0.0\n1 5\n"),
       ReadOutcome::kMalformed},
      {"code 26 at the start of a node line", Example("\x1a", kNodeFive), ReadOutcome::kMalformed},
      {"code 26 before the count", "T\n\x1a" "5\n", ReadOutcome::kComplete, false, "T", "", 0},
      // Options as the file gives them: only the first three bytes count.
      {"option INPUT selects INP", Example(kNodeFive, "1 5\nINPUT\n"), ReadOutcome::kComplete,
       true, "Esempio", "INP"},
      {"option with a leading blank", Example(kNodeFive, "1 5\n INP\n"), ReadOutcome::kComplete,
       true, "Esempio", " IN"},
      {"option of two letters", Example(kNodeFive, "1 5\nIN\n"), ReadOutcome::kComplete, true,
       "Esempio", "IN"},
      // Validation.
      {"first node numbered 0", "T\n2\n0 0 0 0 0\n2 1 0 0 0\n1 2\n", ReadOutcome::kComplete, false},
      {"last node not numbered N", Example("4 4.0 0.0 0.0 0.0\n", "1 4\nALL\n"),
       ReadOutcome::kComplete, false},
      {"middle node numbered freely", "T\n3\n1 0 0 0 0\n7 1 1 0 0\n3 2 0 0 0\n1 3\n",
       ReadOutcome::kComplete, true},
      {"middle node numbered freely, but it is a support",
       "T\n3\n1 0 0 0 0\n7 1 1 0 0\n3 2 0 0 0\n2 3\n", ReadOutcome::kComplete, false},
      {"pin equal to roller passes", Example(kNodeFive, "1 1\n"), ReadOutcome::kComplete, true},
      {"one node passes", "T\n1\n1 0 0 0 0\n1 1\n", ReadOutcome::kComplete, true},
      {"support beyond N (slot holds 0)", Example(kNodeFive, "1 6\n"), ReadOutcome::kComplete,
       false},
      {"support 0", Example(kNodeFive, "0 5\n"), ReadOutcome::kComplete, false},
      {"support negative", Example(kNodeFive, "1 -5\n"), ReadOutcome::kComplete, false},
      {"support above 9999", Example(kNodeFive, "10000 5\n"), ReadOutcome::kComplete, false},
      {"support at the 32-bit limit", Example(kNodeFive, "1 $7FFFFFFF\n"), ReadOutcome::kComplete,
       false},
      {"most negative support", Example(kNodeFive, "-2147483648 5\n"), ReadOutcome::kComplete,
       false},
  };
}

// Swaps each LF for lineEnd; every other byte, code 26 included, is copied as it is, so each table
// text keeps its meaning under all three line-end forms.
std::string WithLineEnds(const std::string& text, std::string_view lineEnd) {
  std::string converted;
  for (char c : text) {
    if (c == '\n') {
      converted += lineEnd;
    } else {
      converted += c;
    }
  }
  return converted;
}

// Leaves an item unchecked when the case did not give it; `what` names the item in the failure
// message.
template <class Expected, class Actual>
void ExpectIfGiven(const std::optional<Expected>& expected, const Actual& actual, const char* what) {
  if (expected) {
    EXPECT_EQ(actual, *expected) << what;
  }
}

// Reads one case from memory and compares the outcome, then, only for a complete reading, the
// validation and the given items; BatchInput, with its 4096-byte title buffer, is made on the
// heap.
void CheckFixture(const Fixture& f, const std::string& text, std::size_t chunk) {
  MemorySource source(text, chunk);
  auto in = std::make_unique<TextInput>(source, EndOfTextRule::kDataFile);
  auto data = std::make_unique<BatchInput>();
  ReadOutcome outcome = ReadDataFile(*in, *data);
  // ASSERT ends this call on a wrong outcome, so no item of a half-read input is compared.
  ASSERT_EQ(outcome, f.outcome);
  if (outcome != ReadOutcome::kComplete) return;
  EXPECT_EQ(ValidateDataFile(*data), f.valid);
  ExpectIfGiven(f.title, data->ProjectName(), "projectName");
  ExpectIfGiven(f.option, data->OptionText(), "option text");
  ExpectIfGiven(f.nodeCount, data->model.nodeCount, "nodeCount");
  ExpectIfGiven(f.pinNode, data->model.pinNode, "pinNode");
  ExpectIfGiven(f.rollerNode, data->model.rollerNode, "rollerNode");
}

// SCOPED_TRACE puts the case name, the line-end form and the block size in each failure, since a
// single case is run six times.
TEST(DataFile, FixturesWithEveryLineEndAndBlockSize) {
  for (const Fixture& f : Fixtures()) {
    for (std::string_view lineEnd : {"\n", "\r", "\r\n"}) {
      for (std::size_t chunk : {std::size_t{1}, std::size_t{1} << 20}) {
        SCOPED_TRACE(std::string(f.name) + (lineEnd == "\n" ? ", LF" : lineEnd == "\r" ? ", CR" : ", CR LF") +
                     ", chunk " + std::to_string(chunk));
        CheckFixture(f, WithLineEnds(f.text, lineEnd), chunk);
      }
    }
  }
}

TEST(DataFile, ExampleFillsTheModelByLinePosition) {
  MemorySource source("Esempio\n3\n1 0 0 0.5 -1e3\n8 1.5 -2 .25 -\n3 3 0 0 0\n1 3\nres\n");
  TextInput in(source, EndOfTextRule::kDataFile);
  auto data = std::make_unique<BatchInput>();
  ASSERT_EQ(ReadDataFile(in, *data), ReadOutcome::kComplete);
  const auto& model = data->model;
  EXPECT_EQ(model.x[2], 1.5L);
  EXPECT_EQ(model.y[2], -2.0L);
  EXPECT_EQ(model.px[2], 0.25L);
  EXPECT_TRUE(model.py[2] == 0.0L && std::signbit(model.py[2])) << "a lone '-' reads -0";
  EXPECT_EQ(model.px[1], 0.5L);
  EXPECT_EQ(model.py[1], -1000.0L);
  EXPECT_EQ(data->nodeId[1], 1);
  EXPECT_EQ(data->nodeId[2], 8);
  EXPECT_EQ(data->nodeId[3], 3);
  // nodeCount is 3, so slot 4 was never written and keeps the 0 that the constructor put there.
  EXPECT_EQ(data->nodeId[4], 0) << "slots beyond nodeCount stay 0";
  EXPECT_TRUE(ValidateDataFile(*data));
  DecodedOption decoded = DecodeReportOption(data->OptionText());
  EXPECT_EQ(decoded.option, ReportOption::kRes);
  EXPECT_TRUE(decoded.accepted);
}

// After Clear, the input of a file that filled every part equals a freshly
// made one.
TEST(DataFile, ClearLeavesNothingOfTheLastFile) {
  MemorySource source(kExample);
  TextInput in(source, EndOfTextRule::kDataFile);
  auto data = std::make_unique<BatchInput>();
  ASSERT_EQ(ReadDataFile(in, *data), ReadOutcome::kComplete);
  // A reference into data, so the checks below see the model after Clear.
  auto& model = data->model;
  data->Clear();

  // A freshly made BatchInput is the measure of what Clear must give back.
  const auto fresh = std::make_unique<BatchInput>();
  EXPECT_TRUE(model.x == fresh->model.x && model.y == fresh->model.y);
  EXPECT_TRUE(model.px == fresh->model.px && model.py == fresh->model.py);
  EXPECT_EQ(std::tie(model.nodeCount, model.pinNode, model.rollerNode),
            std::tie(fresh->model.nodeCount, fresh->model.pinNode, fresh->model.rollerNode));
  EXPECT_EQ(data->nodeId, fresh->nodeId);
  EXPECT_EQ(std::memcmp(data->projectName, fresh->projectName, kProjectNameLength), 0);
  EXPECT_EQ(std::memcmp(data->optionText, fresh->optionText, kOptionTextLength), 0);
  EXPECT_EQ(data->ProjectName(), "");
  EXPECT_EQ(data->OptionText(), "");
}

// First the largest file allowed (9999 nodes, each loaded), which must read in full and validate;
// then counts above the limit.
TEST(DataFile, NodeCountLimit) {
  {
    std::string text = testsupport::DataFile(
        {.nodes = kMaxReportNodes, .loaded = testsupport::LoadedNodes::kEvery, .title = "Grande"});
    MemorySource source(text);
    TextInput in(source, EndOfTextRule::kDataFile);
    auto data = std::make_unique<BatchInput>();
    ASSERT_EQ(ReadDataFile(in, *data), ReadOutcome::kComplete);
    EXPECT_EQ(data->model.nodeCount, 9999);
    // The last node's values show that all 9999 lines were read into indexes 1..9999.
    EXPECT_EQ(data->model.x[9999], 9998.0L);
    EXPECT_EQ(data->model.py[9999], -1.0L);
    EXPECT_EQ(data->model.rollerNode, 9999);
    EXPECT_TRUE(ValidateDataFile(*data));
  }
  // 10000 is one past the limit, and 2147483647 is the largest int32_t; both must stop with
  // kNodeLimitExceeded.
  for (const std::string count : {"10000", "2147483647"}) {
    SCOPED_TRACE(count);
    std::string text = "Grande\n" + count + " nodi\n1 0.0 0.0 0.0 0.0\n";
    MemorySource source(text);
    TextInput in(source, EndOfTextRule::kDataFile);
    auto data = std::make_unique<BatchInput>();
    ASSERT_EQ(ReadDataFile(in, *data), ReadOutcome::kNodeLimitExceeded);
    EXPECT_EQ(data->model.nodeCount, 0) << "the model never claims more nodes than it holds";
    EXPECT_EQ(data->ProjectName(), "Grande");
    char next[8];
    EXPECT_EQ(std::string_view(next, in.ReadText(next, 8)), "1 0.0 0.")
        << "the reading stops right after the count line";
  }
}

// Only the six exact forms are accepted; mixed case, a leading blank, two letters, empty text and
// a longer word all give kAll with accepted false.
TEST(DataFile, OptionDecoding) {
  struct Case {
    std::string_view text;
    ReportOption option;
    bool accepted;
  };
  const Case cases[] = {
      {"INP", ReportOption::kInp, true},  {"inp", ReportOption::kInp, true},
      {"RES", ReportOption::kRes, true},  {"res", ReportOption::kRes, true},
      {"ALL", ReportOption::kAll, true},  {"all", ReportOption::kAll, true},
      {"Inp", ReportOption::kAll, false}, {"rES", ReportOption::kAll, false},
      {" IN", ReportOption::kAll, false}, {"IN", ReportOption::kAll, false},
      {"", ReportOption::kAll, false},    {"INPUT", ReportOption::kAll, false},
      {"XYZ", ReportOption::kAll, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    DecodedOption decoded = DecodeReportOption(c.text);
    EXPECT_EQ(decoded.option, c.option);
    EXPECT_EQ(decoded.accepted, c.accepted);
  }
}

// The table has 10000 slots (0..9999), and a valid state is set up first, so each probe below
// fails only because of the one value it changes.
TEST(DataFile, ValidationNeverLooksOutsideTheTable) {
  auto data = std::make_unique<BatchInput>();
  ASSERT_EQ(data->nodeId.size(), 10000u);
  data->nodeId[1] = 1;
  data->nodeId[9999] = 9999;
  data->model.nodeCount = 9999;
  data->model.pinNode = 1;
  data->model.rollerNode = 9999;
  EXPECT_TRUE(ValidateDataFile(*data));
  // -2147483647 - 1 keeps the most negative int32_t an int expression; a literal 2147483648 is too
  // wide for int, and its negation would narrow inside the braces.
  for (int32_t outside : {0, -1, 10000, 2147483647, -2147483647 - 1}) {
    SCOPED_TRACE(outside);
    // Puts one outside value in one of the three roles at a time; all three roles must fail for
    // every value.
    auto probe = [&](int32_t nodeCount, int32_t pin, int32_t roller) {
      data->model.nodeCount = nodeCount;
      data->model.pinNode = pin;
      data->model.rollerNode = roller;
      return ValidateDataFile(*data);
    };
    EXPECT_FALSE(probe(outside, 1, 9999));
    EXPECT_FALSE(probe(9999, outside, 9999));
    EXPECT_FALSE(probe(9999, 1, outside));
  }
}

// Each test gets its own directory from mkdtemp, which writes the generated name into the pattern
// buffer; TearDown removes the two names these tests create, then the directory.
class DataFileSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "datafile_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const char* name : {"/fifo", "/esempio.txt"}) ::unlink((dir_ + name).c_str());
    ::rmdir(dir_.c_str());
  }
  std::string dir_;
};

// The example is written with CR LF line ends and in binary mode, so the file holds those bytes
// unchanged.
TEST_F(DataFileSourceTest, ReadsARegularFile) {
  std::string path = dir_ + "/esempio.txt";
  std::ofstream(path, std::ios::binary) << WithLineEnds(kExample, "\r\n");
  DataFileSource source;
  ASSERT_TRUE(source.Open(path.c_str()));
  TextInput in(source, EndOfTextRule::kDataFile);
  auto data = std::make_unique<BatchInput>();
  ASSERT_EQ(ReadDataFile(in, *data), ReadOutcome::kComplete);
  // Closing before the checks shows that the BatchInput keeps all it needs once the reading is
  // done.
  source.Close();
  EXPECT_TRUE(ValidateDataFile(*data));
  EXPECT_EQ(data->ProjectName(), "Esempio");
  EXPECT_EQ(data->model.py[3], -10.0L);
}

TEST_F(DataFileSourceTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
  std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  DataFileSource source;
  // A FIFO with no writer would block a plain open for reading forever.
  EXPECT_FALSE(source.Open(fifo.c_str()));
  EXPECT_FALSE(source.Open(dir_.c_str())) << "a directory";
  EXPECT_FALSE(source.Open("/dev/null")) << "a device";
  EXPECT_FALSE(source.Open((dir_ + "/missing.txt").c_str()));
  // An empty name fails already at the open.
  EXPECT_FALSE(source.Open(""));
  char byte;
  // Each refused Open has closed whatever was open before, so fd_ is -1 and Read gives 0.
  EXPECT_EQ(source.Read(&byte, 1), 0u) << "nothing is open after a refusal";
}

// A sparse file reads as the same items as its bytes do, holes being NUL
// bytes, wherever the holes fall: inside the title (its NULs are title
// bytes), between a CR and its LF (two line ends, not one), inside the
// option text and at the end of the file.
TEST_F(DataFileSourceTest, HolesReadAsTheirNulBytes) {
  // Pieces of text at 0, 1, 2 and 3 MiB with gaps between them; bytes mirrors the file with NULs
  // in the gaps, so both readings get the same text.
  const std::string path = dir_ + "/esempio.txt";
  constexpr off_t kMiB = 1 << 20;
  const struct {
    off_t offset;
    const char* text;
  } pieces[] = {
      {0, "Ti"},
      {kMiB, "\n5\n1 0.0 0.0 0.0 0.0\n2 1.0 1.0 0.0 0.0\r"},
      {2 * kMiB, "\n3 2.0 0.0 0.0 -10.0\n4 3.0 1.0 0.0 0.0\n5 4.0 0.0 0.0 0.0\n1 5\nA"},
      {3 * kMiB, "L\n"},
  };
  // Ranges never written between the pieces read as zero bytes, and on a file system with sparse
  // files they are holes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  std::string bytes(4 * kMiB, '\0');
  for (const auto& piece : pieces) {
    const std::size_t length = std::strlen(piece.text);
    ASSERT_EQ(::pwrite(fd, piece.text, length, piece.offset), static_cast<ssize_t>(length));
    bytes.replace(static_cast<std::size_t>(piece.offset), length, piece.text);
  }
  // Extends the file to 4 MiB past the last piece, so it ends in a gap; there SEEK_DATA finds no
  // more data and ReadHole fills up to st_size.
  ASSERT_EQ(::ftruncate(fd, 4 * kMiB), 0);
  ::close(fd);

  auto fromFile = std::make_unique<BatchInput>();
  DataFileSource source;
  ASSERT_TRUE(source.Open(path.c_str()));
  TextInput fileText(source, EndOfTextRule::kDataFile);
  // The file reading must complete without a read error, and its outcome must match that of the
  // same bytes in memory.
  const ReadOutcome fileOutcome = ReadDataFile(fileText, *fromFile);
  EXPECT_FALSE(source.failed());
  auto fromBytes = std::make_unique<BatchInput>();
  MemorySource memory(bytes);
  TextInput memoryText(memory, EndOfTextRule::kDataFile);
  EXPECT_EQ(fileOutcome, ReadDataFile(memoryText, *fromBytes));
  EXPECT_EQ(fromFile->ProjectName(), fromBytes->ProjectName());
  // The title is cut at 34 bytes: "Ti" and then 32 NULs from the hole.
  EXPECT_EQ(fromFile->ProjectName(), std::string("Ti") + std::string(32, '\0'));
  EXPECT_EQ(fromFile->OptionText(), fromBytes->OptionText());
  EXPECT_EQ(fromFile->model.nodeCount, fromBytes->model.nodeCount);
  EXPECT_EQ(fromFile->nodeId, fromBytes->nodeId);
  EXPECT_EQ(fromFile->model.pinNode, fromBytes->model.pinNode);
  EXPECT_EQ(fromFile->model.rollerNode, fromBytes->model.rollerNode);
  // Node values are compared index by index for as many nodes as the memory reading found.
  for (int32_t i = 1; i <= fromBytes->model.nodeCount; ++i) {
    EXPECT_EQ(fromFile->model.x[i], fromBytes->model.x[i]) << i;
    EXPECT_EQ(fromFile->model.py[i], fromBytes->model.py[i]) << i;
  }
}

// A read that fails is kept as a failure, not taken for the end of the text.
TEST_F(DataFileSourceTest, AReadErrorIsKept) {
  DataFileSource source;
  // /proc/self/mem passes the regular-file test; SEEK_DATA gives EINVAL there, so Read goes
  // straight to ReadSome, which fails.
  ASSERT_TRUE(source.Open("/proc/self/mem"));  // reading at address 0 fails with EIO
  char block[64];
  // The failed read hands out 0 bytes but sets failed(), which tells an I/O error apart from the
  // end of the text.
  EXPECT_EQ(source.Read(block, sizeof block), 0u);
  EXPECT_TRUE(source.failed());
}

}  // namespace
