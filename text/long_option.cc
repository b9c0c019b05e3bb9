#include "text/long_option.h"

namespace text {

bool IsLongOption(std::string_view name, std::string_view word) {
  return word == name || (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=');
}

std::optional<std::string_view> LongOptionValue(std::string_view name, int argc, const char* const* argv, int& i) {
  const std::string_view word = argv[i];
  if (word == name) {
    if (i + 1 >= argc) return std::nullopt;
    return std::string_view(argv[++i]);
  }
  if (IsLongOption(name, word)) return word.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace text
