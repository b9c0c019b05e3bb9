// Tests of TextInput: scripted reads over in-memory text, each script run
// with the source handing out 1, 2, 3, 5 bytes or everything per read, so
// that every block boundary (a CR LF split included) is met; the end-of-text
// rules of data files and of the console; tokens longer than a block;
// bounded memory on a huge line and a huge token; and that the console's
// source is never asked for more lines than the items need.
#include "text/text_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/memory_source.h"

using namespace text;

namespace {

// The five kinds of step a script can take, each run by RunStep as one TextInput call.
enum class Op { kInteger, kReal, kSkip, kText, kAtEnd };

// One call and what it must give. Only the fields of its op are read; the others keep their
// defaults.
struct Step {
  Op op;
  // Held as long double for both number ops; for kInteger, RunStep converts it back to int32_t,
  // which is exact since every int32_t fits the 64-bit significand.
  std::optional<long double> number;  // kInteger, kReal: nullopt = malformed
  std::string_view text = {};         // kText: expected text
  std::size_t maxLength = 0;          // kText
  bool atEnd = false;                 // kAtEnd
};

Step Int(int32_t value) { return {Op::kInteger, value}; }
Step IntBad() { return {Op::kInteger, std::nullopt}; }
Step Real(long double value) { return {Op::kReal, value}; }
Step RealBad() { return {Op::kReal, std::nullopt}; }
// Skip's number is never read; nullopt only fills the aggregate's second field.
Step Skip() { return {Op::kSkip, std::nullopt}; }
Step Text(std::size_t maxLength, std::string_view expected) {
  return {Op::kText, std::nullopt, expected, maxLength};
}
Step End(bool atEnd) { return {Op::kAtEnd, std::nullopt, {}, 0, atEnd}; }

// One input read under one rule, its steps run in order on a single TextInput, so each step starts
// where the previous one left off.
struct Script {
  const char* name;
  EndOfTextRule rule;
  std::string_view input;
  std::vector<Step> steps;
};

using std::string_view_literals::operator""sv;
constexpr EndOfTextRule kData = EndOfTextRule::kDataFile;
constexpr EndOfTextRule kConsole = EndOfTextRule::kConsole;

// Built once and shared by every chunk size. The inputs that hold a NUL byte carry the sv suffix,
// so the string_view keeps its full length rather than stopping at the NUL.
const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts = {
      // Separators and tokens.
      {"separators across line ends", kData, "  12\t\r\n\r\n -3 \v\f 7\n",
       {Int(12), Int(-3), Int(7), Skip(), End(true)}},
      {"every control code separates", kData, "\x01" "5\0" "6\x1f" "7\x7f"sv,
       {Int(5), Int(6), IntBad()}},
      {"bytes above 127 are neither separators nor the end", kData, "\xA0" "7 \xFF\n",
       {IntBad(), End(false), IntBad(), Skip(), End(true)}},
      {"comma and semicolon belong to the token", kData, "2,5 7 1;2 1.0 3\n",
       {RealBad(), Int(7), IntBad(), IntBad(), Int(3)}},
      {"reals", kData, "1.5 -2e3 . -nan\n", {Real(1.5L), Real(-2000.0L), Real(0.0L), Real(NAN)}},
      // Line ends and the rest of a line.
      {"LF, CR and CR LF each end one line", kData, "ab\ncd\ref\r\ngh",
       {Text(9, "ab"), Skip(), Text(9, "cd"), Skip(), Text(9, "ef"), Skip(), Text(9, "gh"), Skip(),
        End(true)}},
      {"CR CR and LF CR are two line ends", kData, "a\r\rb\n\rc",
       {Text(9, "a"), Skip(), Text(9, ""), Skip(), Text(9, "b"), Skip(), Text(9, ""), Skip(),
        Text(9, "c")}},
      {"rest of a row ignored", kData, "1 extra words 9\r\n2\r\n", {Int(1), Skip(), Int(2), Skip(), End(true)}},
      {"skip at the end does nothing", kData, "", {Skip(), Skip(), End(true)}},
      // Text items.
      {"text cut at its length, the rest skipped", kData, "Titolo lungo\n5\n",
       {Text(3, "Tit"), Skip(), Int(5)}},
      {"text keeps blanks, tabs and a BOM", kData, "\xEF\xBB\xBF  a b\t\n",
       {Text(34, "\xEF\xBB\xBF  a b\t"), Skip(), End(true)}},
      {"text of an empty line", kData, "\r\nx", {Text(3, ""), Skip(), Text(3, "x")}},
      {"text stops at code 26 (data file)", kData, "ab\x1a" "cd\n", {Text(9, "ab"), End(true)}},
      {"text stops at code 26 (console)", kConsole, "ab\x1a" "cd\n",
       {Text(9, "ab"), Skip(), End(true)}},
      // The end of a data file.
      {"integer at the end reads 0", kData, "", {Int(0), Int(0), End(true)}},
      {"real beginning at the end is malformed", kData, "", {RealBad()}},
      {"real beginning at the end after a row", kData, "1\n", {Int(1), Skip(), RealBad()}},
      {"real after separators at the physical end reads 0", kData, "1 \n\n",
       {Int(1), Real(0.0L), RealBad()}},
      {"real after a skipped row and an empty line", kData, "1\n\n", {Int(1), Skip(), Real(0.0L)}},
      {"real whose skipping meets code 26", kData, "1 \x1a", {Int(1), RealBad()}},
      {"real beginning at code 26", kData, "1\x1a", {Int(1), RealBad()}},
      {"a token ended by code 26 reads normally", kData, "2.5\x1a" "7",
       {Real(2.5L), Int(0), End(true)}},
      {"nothing after code 26 is read", kData, "1\x1a\n2\n", {Int(1), Skip(), Int(0), End(true)}},
      {"code 26 ends the text for text items", kData, "\x1a" "ALL\n", {Text(3, ""), End(true)}},
      // The end on the console.
      {"console: the end is malformed for an integer", kConsole, "", {IntBad()}},
      {"console: the end is malformed for a real", kConsole, "  \n", {RealBad()}},
      {"console: the end after a token", kConsole, "5", {Int(5), IntBad()}},
      {"console: empty lines are skipped", kConsole, "\n\n7\n", {Int(7), Skip(), End(true)}},
      {"console: code 26 is only a separator", kConsole, "\x1a" "5\x1a" "2.5\n",
       {Int(5), Real(2.5L), Skip(), End(true)}},
  };
  return scripts;
}

// NaN never equals itself, so any two NaNs match, whatever their sign. Otherwise the values must
// be equal and share a sign bit, which is what tells -0 from 0, since -0 == 0.
bool SameReal(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// ASSERT on the status returns from RunStep before the value is compared, so a malformed read is
// never checked against a number. The caller must look at HasFatalFailure to stop the script.
void RunStep(TextInput& in, const Step& step) {
  switch (step.op) {
    case Op::kInteger: {
      // Starts at -99 so that a kOk that leaves the value unset shows as a mismatch, unless the
      // expected value is -99.
      int32_t value = -99;
      ItemStatus status = in.ReadInteger(value);
      ASSERT_EQ(status == ItemStatus::kOk, step.number.has_value()) << "integer";
      if (step.number) {
        EXPECT_EQ(value, static_cast<int32_t>(*step.number));
      }
      break;
    }
    case Op::kReal: {
      long double value = -99.0L;
      ItemStatus status = in.ReadReal(value);
      ASSERT_EQ(status == ItemStatus::kOk, step.number.has_value()) << "real";
      if (step.number) {
        EXPECT_TRUE(SameReal(value, *step.number)) << value;
      }
      break;
    }
    case Op::kSkip:
      in.SkipRestOfLine();
      break;
    case Op::kText: {
      // No script's maxLength goes past 64 (the largest is 34), and ReadText writes at most
      // maxLength bytes.
      char out[64];
      std::size_t length = in.ReadText(out, step.maxLength);
      EXPECT_EQ(std::string_view(out, length), step.text);
      break;
    }
    case Op::kAtEnd:
      EXPECT_EQ(in.AtEnd(), step.atEnd);
      break;
  }
}

// A fresh source and TextInput for every script and chunk size. make_unique puts TextInput, which
// holds a whole block, on the heap rather than the stack.
TEST(TextInput, ScriptsAtEveryBlockBoundary) {
  for (const Script& script : Scripts()) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                              TextInput::kBlockSize}) {
      SCOPED_TRACE(std::string(script.name) + ", chunk " + std::to_string(chunk));
      MemorySource source(script.input, chunk);
      auto in = std::make_unique<TextInput>(source, script.rule);
      for (std::size_t i = 0; i < script.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        RunStep(*in, script.steps[i]);
        // Once a status ASSERT has failed, the later steps would start from a position the script
        // does not expect, so this run stops.
        if (testing::Test::HasFatalFailure()) break;
      }
    }
  }
}

TEST(TextInput, CrLfSplitBetweenFullBlocksIsOneLineEnd) {
  // The CR is the last byte of the first 64 KiB block, the LF the first of
  // the next one.
  std::string text(TextInput::kBlockSize - 1, 'a');
  // The CR is at index kBlockSize-1. SkipRestOfLine consumes it and notes it, and the first
  // ReadText's Peek must swallow the owed LF. If the LF counted as a line end of its own, the
  // second ReadText would return 0 rather than 1.
  text += "\r\n\r\nb\n";
  MemorySource source(text);
  auto in = std::make_unique<TextInput>(source, EndOfTextRule::kDataFile);
  char out[8];
  in->SkipRestOfLine();
  EXPECT_EQ(in->ReadText(out, 8), 0u) << "the empty line after the split CR LF";
  in->SkipRestOfLine();
  ASSERT_EQ(in->ReadText(out, 8), 1u);
  EXPECT_EQ(out[0], 'b');
}

// Tokens longer than a block, read in pieces of every size: a token of
// any length reads as its value, as an integer and as a real.
TEST(TextInput, TokensOfAnyLength) {
  // kBlockSize+10 zeros make every long token span more than one block, whatever the chunk size.
  // The expected values are 1, -2.5e1 = -25, 255, a malformed real at the comma, then 2.
  const std::string zeros(TextInput::kBlockSize + 10, '0');
  const std::string text = zeros + "1 -" + zeros + "2.5e" + zeros + "1 $" + zeros + "FF 1" + zeros + ",0 2\n";
  for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, TextInput::kBlockSize}) {
    SCOPED_TRACE("chunk " + std::to_string(chunk));
    MemorySource source(text, chunk);
    auto in = std::make_unique<TextInput>(source, EndOfTextRule::kDataFile);
    int32_t value = 0;
    ASSERT_EQ(in->ReadInteger(value), ItemStatus::kOk);
    EXPECT_EQ(value, 1);
    long double real = 0;
    ASSERT_EQ(in->ReadReal(real), ItemStatus::kOk);
    EXPECT_EQ(real, -25.0L);
    ASSERT_EQ(in->ReadInteger(value), ItemStatus::kOk);
    EXPECT_EQ(value, 255);
    EXPECT_EQ(in->ReadReal(real), ItemStatus::kMalformed) << "a comma after 64 KiB of zeros";
    ASSERT_EQ(in->ReadInteger(value), ItemStatus::kOk) << "the long token is consumed whole";
    EXPECT_EQ(value, 2);
  }
}

// Bytes made on demand: `length` copies of `fill`, then `tail`.
class GeneratedSource : public ByteSource {
 public:
  // Gives length bytes of fill and then tail without storing them; produced_ counts what has been
  // handed out, so the source's memory does not grow with length.
  GeneratedSource(std::size_t length, char fill, std::string_view tail)
      : length_(length), fill_(fill), tail_(tail) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    std::size_t count = 0;
    // Stops at capacity or after length_ + tail_.size() bytes. After that, Read returns 0, which
    // is the end.
    for (; count < capacity && produced_ < length_ + tail_.size(); ++count, ++produced_) {
      buffer[count] = produced_ < length_ ? fill_ : tail_[produced_ - length_];
    }
    return count;
  }

 private:
  std::size_t length_;
  char fill_;
  std::string_view tail_;
  std::size_t produced_ = 0;
};

TEST(TextInput, HugeLineAndHugeTokenNeedNoMoreMemory) {
  // TextInput may hold its block and under 256 bytes besides, so neither test below can be passing
  // because of a larger buffer.
  static_assert(sizeof(TextInput) < TextInput::kBlockSize + 256,
                "TextInput holds its block buffer and nothing else of size");
  // 100 << 20 = 104,857,600 bytes.
  constexpr std::size_t kHundredMegabytes = 100u << 20;
  {
    // ReadText stops at 34 bytes of the 100 MiB line. SkipRestOfLine then walks the rest block by
    // block, up to the CR LF, before 5 is read.
    GeneratedSource source(kHundredMegabytes, 'x', "\r\n5\n");
    auto in = std::make_unique<TextInput>(source, EndOfTextRule::kDataFile);
    char title[34];
    EXPECT_EQ(in->ReadText(title, 34), 34u);
    in->SkipRestOfLine();
    int32_t value = 0;
    ASSERT_EQ(in->ReadInteger(value), ItemStatus::kOk);
    EXPECT_EQ(value, 5);
  }
  {
    // A real token of about 1.05e8 sevens. Its value overflows to infinity, yet it is taken in
    // pieces and the 5 after it still reads.
    GeneratedSource source(kHundredMegabytes, '7', " 5\n");
    auto in = std::make_unique<TextInput>(source, EndOfTextRule::kDataFile);
    long double real = 0;
    ASSERT_EQ(in->ReadReal(real), ItemStatus::kOk);
    EXPECT_EQ(real, std::numeric_limits<long double>::infinity()) << "7.77...e100000000";
    int32_t value = 0;
    ASSERT_EQ(in->ReadInteger(value), ItemStatus::kOk);
    EXPECT_EQ(value, 5);
  }
  {
    // 100 MiB of leading zeros before the 1 leave the integer at 1.
    GeneratedSource source(kHundredMegabytes, '0', "1 5\n");
    auto in = std::make_unique<TextInput>(source, EndOfTextRule::kDataFile);
    int32_t value = 0;
    ASSERT_EQ(in->ReadInteger(value), ItemStatus::kOk);
    EXPECT_EQ(value, 1);
  }
}

// The console's source: one line per read, as a user types them.
class LineSource : public ByteSource {
 public:
  // Each Read hands out one whole line (std::string::copy, cut at capacity), and next_ counts the
  // lines handed out so far.
  explicit LineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    // Once every line is out, Read returns 0, the end of the console input.
    if (next_ == lines_.size()) return 0;
    const std::string& line = lines_[next_++];
    return line.copy(buffer, capacity);
  }
  std::size_t linesTaken() const { return next_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

TEST(TextInput, ConsoleTakesNoLineBeforeItNeedsIt) {
  LineSource source({"\n", "12 rest\n", "3.5\n", "\n", "4\n"});
  auto in = std::make_unique<TextInput>(source, EndOfTextRule::kConsole);
  int32_t integer = 0;
  ASSERT_EQ(in->ReadInteger(integer), ItemStatus::kOk);
  EXPECT_EQ(integer, 12);
  in->SkipRestOfLine();
  EXPECT_EQ(source.linesTaken(), 2u) << "the empty line, then the line of 12";
  long double real = 0;
  ASSERT_EQ(in->ReadReal(real), ItemStatus::kOk);
  EXPECT_EQ(real, 3.5L);
  in->SkipRestOfLine();
  EXPECT_EQ(source.linesTaken(), 3u);
  ASSERT_EQ(in->ReadInteger(integer), ItemStatus::kOk);
  EXPECT_EQ(integer, 4);
  in->SkipRestOfLine();
  EXPECT_EQ(source.linesTaken(), 5u);
  EXPECT_EQ(in->ReadInteger(integer), ItemStatus::kMalformed) << "the end of the console input";
}

}  // namespace
