// ReadInteger and ReadReal: the item is the first token of the console
// lines: separators (codes 0..32) are skipped across lines, so an empty
// line is only a separator and the program waits for the next line without
// a new prompt; the token runs to the next separator, and the rest of its
// line is dropped. A console line never holds a line end (the terminal's
// editor takes printable characters only, a redirected line is cut at CR
// and LF), so each line is read whole and the token is taken from it in
// place. A malformed item is the run-time error stop with "Invalid input".
#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "text/integer_token.h"
#include "text/real_token.h"
#include "text/short_decimal.h"

using namespace posix;
using namespace text;

namespace console {

namespace {

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The next token; valid until the next console read.
std::string_view NextToken() {
  for (;;) {
    const std::string_view line = ReadLine();
    std::size_t start = 0;
    while (start < line.size() && IsSeparator(line[start])) ++start;
    if (start == line.size()) continue;
    std::size_t end = start;
    while (end < line.size() && !IsSeparator(line[end])) ++end;
    return line.substr(start, end - start);
  }
}

}  // namespace

int32_t ReadInteger() {
  int32_t value = 0;
  if (!ParseIntegerToken(NextToken(), value)) RunTimeErrorStop(Failure::kInvalidInput);
  return value;
}

long double ReadReal() {
  const std::string_view token = NextToken();
  long double value = 0;
  if (!ParseShortDecimal(token, value) && !ParseRealToken(token, value)) {
    RunTimeErrorStop(Failure::kInvalidInput);
  }
  return value;
}

}  // namespace console
