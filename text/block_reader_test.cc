// BlockReader's own promises: the source is asked for a block only when a
// byte is needed and never again after its end, and the LF owed to a line
// end CR is dropped when the next byte is needed, in the same block or the
// next one, while any other byte after the CR stays.
#include "text/block_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace text;

namespace {

// Hands out its blocks one per read and counts the reads.
class ScriptedSource : public ByteSource {
 public:
  explicit ScriptedSource(std::vector<std::string> blocks) : blocks_(std::move(blocks)) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    ++reads;
    if (next_ == blocks_.size()) return 0;
    const std::string& block = blocks_[next_++];
    EXPECT_LE(block.size(), capacity);
    block.copy(buffer, block.size());
    return block.size();
  }
  int reads = 0;

 private:
  std::vector<std::string> blocks_;
  std::size_t next_ = 0;
};

// The bytes left, each line end CR noted as the line splitters do.
std::string Rest(BlockReader& reader) {
  std::string bytes;
  for (int byte = reader.Peek(); byte != BlockReader::kEnd; byte = reader.Peek()) {
    reader.Advance();
    bytes += static_cast<char>(byte);
    if (byte == '\r') reader.NoteCarriageReturn();
  }
  return bytes;
}

TEST(BlockReader, DropsTheLineFeedOwedToACarriageReturnAcrossBlocks) {
  const struct {
    const char* name;
    std::vector<std::string> blocks;
    std::string expected;
  } cases[] = {
      {"CR LF in one block", {"a\r\nb"}, "a\rb"},
      {"CR LF split between blocks", {"a\r", "\nb"}, "a\rb"},
      {"CR LF split, the LF alone", {"a\r", "\n", "b"}, "a\rb"},
      {"CR then another byte", {"a\r", "b\n"}, "a\rb\n"},
      {"CR CR LF", {"\r\r\n"}, "\r\r"},
      {"LF LF after a CR: only the first belongs to it", {"\r", "\n\n"}, "\r\n"},
  };
  for (const auto& c : cases) {
    ScriptedSource source(c.blocks);
    BlockReader reader(source);
    EXPECT_EQ(Rest(reader), c.expected) << c.name;
  }
}

TEST(BlockReader, AsksTheSourceOnlyWhenAByteIsNeededAndNotAfterItsEnd) {
  ScriptedSource source({"ab\r", "\nc"});
  BlockReader reader(source);
  EXPECT_EQ(source.reads, 0);
  EXPECT_EQ(reader.Peek(), 'a');
  reader.MoveTo(reader.blockEnd());  // "ab\r" taken in place, as the scanners do
  reader.NoteCarriageReturn();
  EXPECT_EQ(source.reads, 1);  // the CR does not wait for its LF
  EXPECT_EQ(reader.Peek(), 'c');
  EXPECT_EQ(source.reads, 2);
  reader.Advance();
  EXPECT_FALSE(reader.sourceEnded());
  EXPECT_EQ(reader.Peek(), BlockReader::kEnd);
  EXPECT_TRUE(reader.sourceEnded());
  EXPECT_FALSE(reader.Fill());
  EXPECT_EQ(reader.Peek(), BlockReader::kEnd);
  EXPECT_EQ(source.reads, 3);
}

}  // namespace
