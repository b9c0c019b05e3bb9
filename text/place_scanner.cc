/*
 * Works out the line and column of a byte offset by feeding every byte before it through Take,
 * which updates place_, token_, afterCr_ and continuations_ together. MoveTo only goes forward: an
 * offset already passed returns true and moves nothing. DiagnosticLine then writes a Diagnostic
 * with the file name shell-quoted.
 */
#include "text/place_scanner.h"

#include "text/shell_quoted.h"

namespace text {

std::string DiagnosticLine(std::string_view fileName, const Diagnostic& diagnostic) {
  return ShellQuoted(fileName) + ":" + std::to_string(diagnostic.place.line) + ":" +
         std::to_string(diagnostic.place.column) + ": " + diagnostic.message + "\n";
}

bool PlaceScanner::MoveTo(uint64_t offset) {
  while (bytes_->consumed() < offset) {
    const int byte = bytes_->Peek();
    if (byte == BlockReader::kEnd) return false;
    Take(static_cast<unsigned char>(byte));
    bytes_->Advance();
  }
  return true;
}

void PlaceScanner::Take(unsigned char byte) {
  // Bytes of 32 and below (blanks, controls, line ends) end the current token, so token_ is
  // cleared before the line-end check.
  if (byte <= 32) {
    token_ = ScannedToken{};
  } else {
    if (!token_.found) {
      token_.found = true;
      token_.place = place_;
    }
    token_.traits.Add(byte);
  }
  if (byte == '\n' || byte == '\r') {
    if (byte == '\n' && afterCr_) {  // the LF of a CR LF: the line end was counted
      afterCr_ = false;
      return;
    }
    afterCr_ = byte == '\r';
    ++place_.line;
    place_.column = 1;
    continuations_ = 0;
    return;
  }
  afterCr_ = false;
  // A continuation byte that a lead byte announced is no new character.
  if (continuations_ > 0 && byte >= 0x80 && byte < 0xc0) {
    --continuations_;
    return;
  }
  // Example: 0xE2 sets 2, so the next two bytes in 0x80-0xBF add no column; 0xC0, 0xC1 and 0xF5
  // and above count as one column each.
  continuations_ = byte >= 0xf0 && byte < 0xf5 ? 3 : byte >= 0xe0 && byte < 0xf0 ? 2 : byte >= 0xc2 && byte < 0xe0 ? 1 : 0;
  ++place_.column;
}

}  // namespace text
