/*
 * Decides, before the console starts, whether the command line lets the program run or ends it
 * with an exit status.
 */
#include "console/command_line.h"

#include <cstdio>
#include <string>

#include "posix/answer.h"

namespace console {

namespace {

// The usage error status; it is also returned when the help or version answer cannot be written.
constexpr int kUsageError = 2;

// True only if every byte was written and the flush succeeded; a false result does not change the
// usage error status.
bool Say(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

}  // namespace

std::string UsageLine(const ProgramText& program) {
  return "Uso: " + std::string(program.name) + " " + std::string(program.usage) + "\n";
}

std::optional<int> AnswerCommandLine(const ProgramText& program, int argc, const char* const* argv) {
  if (argc <= 1) return std::nullopt;
  const std::string_view word = argv[1];
  const std::string name(program.name);
  // Only a lone argument is accepted, so "--help x" is a usage error.
  if (argc == 2 && (word == "--help" || word == "-h")) {
    return posix::WriteAnswer(program.name, UsageLine(program) + std::string(program.help)) ? 0 : kUsageError;
  }
  if (argc == 2 && word == "--version") {
    // TRUSS_VERSION must expand to a string literal, since it is joined to the literals around it
    // at compile time.
    return posix::WriteAnswer(program.name, name + " " TRUSS_VERSION "\n") ? 0 : kUsageError;
  }
  Say(stderr, UsageLine(program));
  return kUsageError;
}

}  // namespace console
