// Where a byte of a text stands, for the diagnostic lines of every file the
// programs read ("FILE:LINE:COLUMN: message", the form editors jump to).
// LINE and COLUMN count from 1, columns in characters (a well-formed UTF-8
// character is one), a line end being LF, CR or CR LF. PlaceScanner walks
// the bytes of a source once, forward, keeping the place of the next byte
// and the token (a run of bytes above the blank) the last bytes belong to.
// A reader pays nothing for it while reading: the place is worked out
// after a fault from the offset where the reader stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/block_reader.h"
#include "text/number_fault.h"

namespace text {

struct TextPlace {
  uint64_t line = 1;
  uint64_t column = 1;
};

// A fault and where it is: a place and an Italian message, no file name.
struct Diagnostic {
  TextPlace place;
  std::string message;
};

// "FILE:LINE:COLUMN: message" and a line end, FILE quoted as a shell would
// when it holds a control byte.
std::string DiagnosticLine(std::string_view fileName, const Diagnostic& diagnostic);

// The token that ends at a given offset: where it starts, and its traits.
struct ScannedToken {
  bool found = false;  // false: only separators (or nothing) before the offset
  TextPlace place;
  TokenTraits traits;
};

class PlaceScanner {
 public:
  explicit PlaceScanner(ByteSource& source) : bytes_(std::make_unique<BlockReader>(source)) {}

  // Moves up to `offset`; false when the text ends before it.
  bool MoveTo(uint64_t offset);
  const TextPlace& place() const { return place_; }
  const ScannedToken& token() const { return token_; }

 private:
  void Take(unsigned char byte);

  std::unique_ptr<BlockReader> bytes_;
  TextPlace place_;
  ScannedToken token_;
  bool afterCr_ = false;
  int continuations_ = 0;
};

}  // namespace text
