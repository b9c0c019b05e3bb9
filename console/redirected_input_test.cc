// Line splitting of a redirected input, read from a file or a pipe: the three
// line ends, the 254-byte cut (which splits no UTF-8 character), the last
// line without a line end, and a CR that ends one block while its LF comes
// in the next.
#include "console/redirected_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace console {
namespace {

class PipeInput {
 public:
  PipeInput() { EXPECT_EQ(pipe(fds_), 0); }
  ~PipeInput() {
    close(fds_[0]);
    CloseWriter();
  }
  void Send(const std::string& bytes) { EXPECT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  void CloseWriter() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }
  int reader() const { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
};

class NothingBeforeRead final : public BeforeBlockingRead {
 public:
  void Run() override {}
};

// All lines of `bytes` read from a file (a pipe would not hold the longest
// case before the reader starts).
std::vector<std::string> AllLines(const std::string& bytes, std::size_t maxLength = 254) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::fflush(file);
  std::rewind(file);
  NothingBeforeRead nothing;
  RedirectedInput input(fileno(file), nothing);
  std::vector<std::string> lines;
  char line[300];
  std::size_t length = 0;
  while (input.ReadLine(line, maxLength, length)) lines.emplace_back(line, length);
  std::fclose(file);
  return lines;
}

TEST(RedirectedInput, SplitsLines) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(AllLines("a\nb\rc\r\nd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(AllLines("\n\r\n\r"), (Lines{"", "", ""}));
  EXPECT_EQ(AllLines("\r\r\n"), (Lines{"", ""}));
  EXPECT_EQ(AllLines("last\n"), (Lines{"last"}));
  EXPECT_EQ(AllLines(""), (Lines{}));
  EXPECT_EQ(AllLines(std::string(300, 'x') + "\nnext"), (Lines{std::string(254, 'x'), "next"}));
  EXPECT_EQ(AllLines(std::string(70000, 'y') + "\r\nz"), (Lines{std::string(254, 'y'), "z"}));
  // The cut never splits a UTF-8 character: it drops the whole of it.
  EXPECT_EQ(AllLines(std::string(253, 'x') + "\xc3\xa0\n"), (Lines{std::string(253, 'x')}));
}

TEST(RedirectedInput, ALineEndSplitOverTwoReadsCountsOnce) {
  PipeInput pipe;
  NothingBeforeRead nothing;
  RedirectedInput input(pipe.reader(), nothing);
  char line[254];
  std::size_t length = 0;
  pipe.Send("5\r");
  ASSERT_TRUE(input.ReadLine(line, 254, length));  // does not wait for a possible LF
  EXPECT_EQ(std::string(line, length), "5");
  pipe.Send("\n6\n");
  ASSERT_TRUE(input.ReadLine(line, 254, length));
  EXPECT_EQ(std::string(line, length), "6");
  pipe.CloseWriter();
  EXPECT_FALSE(input.ReadLine(line, 254, length));
}

// Plays the program driving the pipe: it answers only once the console has
// had its chance to write out the prompt.
class AnswerWhenAsked final : public BeforeBlockingRead {
 public:
  explicit AnswerWhenAsked(PipeInput& pipe) : pipe_(pipe) {}
  void Run() override {
    ++calls;
    pipe_.Send("answer\n");
  }
  int calls = 0;

 private:
  PipeInput& pipe_;
};

TEST(RedirectedInput, RunsItsOwnersStepOnlyBeforeAReadThatMayBlock) {
  PipeInput pipe;
  AnswerWhenAsked answer(pipe);
  RedirectedInput input(pipe.reader(), answer);
  char line[254];
  std::size_t length = 0;
  pipe.Send("a\nb\n");
  EXPECT_TRUE(input.ReadLine(line, 254, length));
  EXPECT_TRUE(input.ReadLine(line, 254, length));
  EXPECT_EQ(answer.calls, 0);  // the bytes were waiting
  ASSERT_TRUE(input.ReadLine(line, 254, length));  // nothing waiting: the owner answers
  EXPECT_EQ(std::string(line, length), "answer");
  EXPECT_EQ(answer.calls, 1);
  pipe.CloseWriter();
  EXPECT_FALSE(input.ReadLine(line, 254, length));
  EXPECT_EQ(answer.calls, 1);  // the end is readable at once
}

}  // namespace
}  // namespace console
