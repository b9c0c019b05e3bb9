// TextInput: number tokens, text items and line skipping over a ByteSource,
// in one fixed block buffer. The end of the text is the source's end or, in
// a data file, the first code 26; nothing after it is ever looked at. The
// source is asked for a block only when a byte is actually needed, which is
// what lets the console feed it one line per read.
#include "text/text_input.h"

#include <string_view>

#include "text/integer_token.h"
#include "text/real_token.h"
#include "text/short_decimal.h"

namespace text {

namespace {

bool IsSeparator(int byte) { return byte >= 0 && byte <= ' '; }

// Where the run of token bytes from `at` ends within the block: at the
// first separator, or at the block's end.
const char* TokenRunEnd(const char* at, const char* blockEnd) {
  while (at < blockEnd && !IsSeparator(static_cast<unsigned char>(*at))) ++at;
  return at;
}

}  // namespace

TextInput::TextInput(ByteSource& source, EndOfTextRule rule) : rule_(rule), bytes_(source) {}

int TextInput::Peek() {
  const int byte = bytes_.Peek();
  // Code 26 stays where it is, so every later look meets it again.
  if (byte == kEndOfText && rule_ == EndOfTextRule::kDataFile) return kEnd;
  return byte;
}

bool TextInput::AtEnd() { return Peek() == kEnd; }

void TextInput::SkipSeparators() {
  while (IsSeparator(Peek())) Advance();
}

template <class TokenReader>
void TextInput::ReadToken(TokenReader& reader) {
  // Peek pulls the next block when this one is used up; code 26, a
  // separator by its code, ends the piece either way.
  for (int byte = Peek(); byte != kEnd && !IsSeparator(byte); byte = Peek()) {
    const char* const start = bytes_.next();
    const char* const end = TokenRunEnd(start + 1, bytes_.blockEnd());
    reader.Take(std::string_view(start, static_cast<std::size_t>(end - start)));
    bytes_.MoveTo(end);
  }
}

ItemStatus TextInput::ReadInteger(int32_t& value) {
  SkipSeparators();
  if (Peek() == kEnd) {
    if (rule_ == EndOfTextRule::kConsole) return ItemStatus::kMalformed;
    value = 0;
    return ItemStatus::kOk;
  }
  IntegerTokenReader reader;
  ReadToken(reader);
  return reader.Finish(value) ? ItemStatus::kOk : ItemStatus::kMalformed;
}

ItemStatus TextInput::ReadReal(long double& value) {
  if (Peek() == kEnd) return ItemStatus::kMalformed;  // the read begins at the end
  SkipSeparators();
  if (Peek() == kEnd) {
    // Only the physical end after separators gives 0; running into code 26
    // while skipping (the source has then not ended: the code is still in
    // the block), or any end on the console, is malformed.
    if (rule_ == EndOfTextRule::kConsole || !bytes_.sourceEnded()) return ItemStatus::kMalformed;
    value = 0.0L;
    return ItemStatus::kOk;
  }
  if (ReadShortDecimal(value)) return ItemStatus::kOk;
  RealTokenReader reader;
  ReadToken(reader);
  return reader.Finish(value) ? ItemStatus::kOk : ItemStatus::kMalformed;
}

bool TextInput::ReadShortDecimal(long double& value) {
  const char* const start = bytes_.next();
  const char* const end = TokenRunEnd(start, bytes_.blockEnd());
  if (end == bytes_.blockEnd()) return false;  // the token may go on in the next block
  if (!ParseShortDecimal(std::string_view(start, static_cast<std::size_t>(end - start)), value)) return false;
  bytes_.MoveTo(end);
  return true;
}

uint64_t TextInput::NextItemOffset() {
  SkipSeparators();
  Peek();  // an LF owed to a CR is consumed
  return Offset();
}

void TextInput::SkipRestOfLine() {
  for (int byte = Peek(); byte != kEnd; byte = Peek()) {
    Advance();
    if (byte == '\n') return;
    if (byte == '\r') {
      bytes_.NoteCarriageReturn();
      return;
    }
  }
}

std::size_t TextInput::ReadText(char* out, std::size_t maxLength) {
  std::size_t length = 0;
  while (length < maxLength) {
    int byte = Peek();
    if (byte == kEnd || byte == '\r' || byte == '\n' || byte == kEndOfText) break;
    out[length++] = static_cast<char>(byte);
    Advance();
  }
  return length;
}

}  // namespace text
