// TextInput: reads number and text items from a stream of bytes, as both the
// data file and the console need: separators (codes 0..32) are skipped
// across line ends, a token runs to the next separator, and after a row the
// rest of its line (LF, CR or CR LF) is skipped. Memory is fixed: one block
// buffer, whatever the input's size; a token of any length is handed to its
// reader piece by piece, never held whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/block_reader.h"

namespace text {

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
  static constexpr std::size_t kBlockSize = BlockReader::kBlockSize;

  TextInput(ByteSource& source, EndOfTextRule rule);
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // Number items: skip separators, then read one token. The value is set
  // only when the outcome is kOk (at the end of a data file, to 0).
  ItemStatus ReadInteger(int32_t& value);
  ItemStatus ReadReal(long double& value);
  // Consumes everything up to and including the next line end (CR LF is one
  // line end); does nothing at the end of the text.
  void SkipRestOfLine();
  // A text item: the characters before the next CR, LF, code 26 or end, at
  // most maxLength of them, copied to out; returns how many. Skips nothing;
  // the characters after maxLength stay for SkipRestOfLine.
  std::size_t ReadText(char* out, std::size_t maxLength);
  // True once nothing readable is left (the end, or code 26 for data files).
  bool AtEnd();

  // Where the reading stands: the bytes of the source moved past. After a
  // malformed item it is the end of its token (or where the end of the
  // text was met), which is where a diagnostic looks for it.
  uint64_t Offset() const { return bytes_.consumed(); }
  // Skips separators and gives the offset where the next item's token
  // begins (only diagnostics, which read the text again, ask).
  uint64_t NextItemOffset();

 private:
  static constexpr int kEnd = BlockReader::kEnd;  // Peek's value at the end of the text
  static constexpr int kEndOfText = 26;           // ends a data file's readable text

  // The next byte (0..255), or kEnd at the end of the text.
  int Peek();
  void Advance() { bytes_.Advance(); }
  // Consumes separators (codes 0..32) up to a token byte or the end.
  void SkipSeparators();
  // Consumes the token at the position, handing it to reader.Take in the
  // pieces that lie within one block.
  template <class TokenReader>
  void ReadToken(TokenReader& reader);
  // A real token that lies whole in the block and has the short decimal
  // form, read at once; false (nothing taken) for any other.
  bool ReadShortDecimal(long double& value);

  EndOfTextRule rule_;
  BlockReader bytes_;
};

}  // namespace text
