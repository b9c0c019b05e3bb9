/*
 * Recognizes command-line options that carry a value, either joined by '=' (or glued on, for -o)
 * or taken from the next word, moving the caller's index i past any value word it consumes.
 */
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

bool IsOutputOption(int argc, const char* const* argv, int& i, std::string_view& output) {
  const std::string_view word = argv[i];
  output = {};
  if (word == "-o" || word == "--output") {
    if (i + 1 < argc) output = argv[++i];
    return true;
  }
  if (word.starts_with("--output=") || (word.starts_with("-o") && word.size() > 2)) {
    // word[1] is 'o' only for "-oFILE", so "-ofile" skips 2 bytes and "--output=file" skips the 9
    // of "--output=".
    output = word.substr(word[1] == 'o' ? 2 : 9);
    return true;
  }
  return false;
}

}  // namespace text
