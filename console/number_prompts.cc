// ReadInteger and ReadReal: the item is the first token of the console
// lines: separators (codes 0..32) are skipped across lines, so an empty
// line is only a separator and the program waits for the next line without
// a new prompt; the token runs to the next separator, and the rest of its
// line is dropped. A console line never holds a line end (the terminal's
// editor takes printable characters only, a redirected line is cut at CR
// and LF), so each line is read whole and the token is taken from it in
// place. A malformed item is the run-time error stop with "Invalid input",
// after a diagnostic line that points at the answer on standard input.
#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/console_state.h"
#include "posix/posix_io.h"
#include "text/integer_token.h"
#include "text/number_fault.h"
#include "text/utf8.h"
#include "text/real_token.h"
#include "text/short_decimal.h"

using namespace posix;
using namespace text;

namespace console {

namespace {

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The next token, valid until the next console read, and its line.
struct Answer {
  std::string_view token;
  std::string_view line;
};

Answer NextToken() {
  for (;;) {
    const std::string_view line = ReadLine();
    std::size_t start = 0;
    while (start < line.size() && IsSeparator(line[start])) ++start;
    if (start == line.size()) continue;
    std::size_t end = start;
    while (end < line.size() && !IsSeparator(line[end])) ++end;
    return {line.substr(start, end - start), line};
  }
}

// The prompt that the answer's line answered, when the output still holds
// it (a redirected run's buffer, where the prompt stands right before the
// echo of the line); empty otherwise, as at a terminal, whose screen shows it.
std::string_view AnsweredPrompt(std::string_view line) {
  const std::string_view written(state.output.buffer, state.output.used);
  const std::string echo = std::string(line) + "\n";
  if (written.size() < echo.size() || written.substr(written.size() - echo.size()) != echo) return {};
  std::string_view before = written.substr(0, written.size() - echo.size());
  // Blank lines typed after the prompt were echoed too: they are no prompt.
  while (!before.empty() && IsSeparator(before.back())) before.remove_suffix(1);
  const std::size_t lineStart = before.rfind('\n');
  std::string_view prompt = lineStart == std::string_view::npos ? before : before.substr(lineStart + 1);
  while (!prompt.empty() && prompt.front() == ' ') prompt.remove_prefix(1);
  while (!prompt.empty() && prompt.back() == ' ') prompt.remove_suffix(1);
  return prompt;
}

// "<stdin>:LINE:COLUMN: what is wrong (risposta a "PROMPT")" on standard
// error, then the run-time error stop.
[[noreturn]] void StopAtMalformedAnswer(const Answer& answer, bool integer) {
  const auto column = 1 + utf8::CharacterCount(answer.line.substr(0, static_cast<std::size_t>(answer.token.data() - answer.line.data())));
  std::string text = "<stdin>:" + std::to_string(state.input.linesRead) + ":" + std::to_string(column) + ": " +
                     MalformedNumberMessage(TraitsOf(answer.token), integer, "");
  const std::string_view prompt = AnsweredPrompt(answer.line);
  if (!prompt.empty()) text += " (risposta a \"" + std::string(prompt) + "\")";
  text += "\n";
  posix::WriteAll(2, text.data(), text.size());
  RunTimeErrorStop(Failure::kInvalidInput);
}

}  // namespace

int32_t ReadInteger() {
  const Answer answer = NextToken();
  int32_t value = 0;
  if (!ParseIntegerToken(answer.token, value)) StopAtMalformedAnswer(answer, true);
  return value;
}

long double ReadReal() {
  const Answer answer = NextToken();
  long double value = 0;
  if (!ParseShortDecimal(answer.token, value) && !ParseRealToken(answer.token, value)) {
    StopAtMalformedAnswer(answer, false);
  }
  return value;
}

}  // namespace console
