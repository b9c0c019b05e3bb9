// The GNU long options of a command line with a value: "--name=VALUE", or
// "--name VALUE" with the value the next word.
#pragma once

#include <optional>
#include <string_view>

namespace text {

// Whether `word` is the option `name`, with or without "=VALUE".
bool IsLongOption(std::string_view name, std::string_view word);

// The value of option `name` at argv[i] (i steps over a value taken from
// the next word); nothing when the value is missing.
std::optional<std::string_view> LongOptionValue(std::string_view name, int argc, const char* const* argv, int& i);

// Whether argv[i] names the output: "-o FILE", "-oFILE", "--output FILE"
// or "--output=FILE" (i steps over a value taken from the next word). The
// name is left empty when it is missing or empty, which is a usage fault.
bool IsOutputOption(int argc, const char* const* argv, int& i, std::string_view& output);

}  // namespace text
