// The command line of the two dialogue programs, which take no arguments:
// without any they run as always; --help (or -h) prints what the program
// does and ends with status 0, --version prints its name and version and
// ends with 0; anything else prints the one usage line on standard error
// and ends with 2. Read before the console starts, so the terminal is never
// touched when the program does not run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

struct ProgramText {
  std::string_view name;   // "trussreport"
  std::string_view help;   // what the program does, after the usage line
  std::string_view usage = "[--help | --version]";  // after the name in the usage line
};

// "Uso: NAME USAGE\n".
std::string UsageLine(const ProgramText& program);

// The exit status when the command line ends the program here; nothing
// when the program is to run.
std::optional<int> AnswerCommandLine(const ProgramText& program, int argc, const char* const* argv);

}  // namespace console
