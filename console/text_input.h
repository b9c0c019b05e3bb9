// TextInput: reads number and text items from a stream of bytes, as both the
// data file and the console need: separators (codes 0..32) are skipped
// across line ends, a token runs to the next separator, and after a row the
// rest of its line (LF, CR or CR LF) is skipped. Memory is fixed: one block
// buffer and one token buffer, whatever the input's size.
#pragma once

#include <cstddef>
#include <cstdint>

// Where TextInput pulls its bytes from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `capacity` bytes into `buffer`; the count read, 0 at the end.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
};

enum class EndOfTextRule {
  // Code 26 ends the text. At the end an integer item reads 0; a real item
  // reads 0 only when separators were skipped before the physical end, and
  // is malformed when its read begins at the end or meets code 26.
  kDataFile,
  // The console: the end of input where an item is still needed is malformed.
  kConsole,
};

enum class ItemStatus { kOk, kMalformed };

class TextInput {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  // Longer tokens are malformed (no number needs so many characters).
  static constexpr std::size_t kMaxToken = 4096;

  TextInput(ByteSource& source, EndOfTextRule rule);
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  ItemStatus ReadInteger(int32_t& value);
  ItemStatus ReadReal(long double& value);
  // Consumes everything up to and including the next line end.
  void SkipRestOfLine();
  // A text item: the characters before the next CR, LF, code 26 or end, at
  // most maxLength of them, copied to out; returns how many. Skips nothing;
  // the characters after maxLength stay for SkipRestOfLine.
  std::size_t ReadText(char* out, std::size_t maxLength);
  // True once nothing readable is left (the end, or code 26 for data files).
  bool AtEnd();

 private:
  // Implementation state (owned by text_input.cc).
  bool Fill();
  int Peek();  // next byte, or -1 at the end of the text
  void Advance();
  // Skips separators; false when the end was met. `skippedAny` tells
  // whether at least one separator was consumed before the end.
  bool SkipSeparators(bool& skippedAny, bool& metCode26);
  std::size_t ReadToken();

  ByteSource& source_;
  EndOfTextRule rule_;
  char block_[kBlockSize];
  std::size_t blockLength_ = 0;
  std::size_t position_ = 0;
  bool sourceEnded_ = false;
  char token_[kMaxToken + 1];
};
