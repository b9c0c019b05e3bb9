#include "draw/draw_arguments.h"

#include <vector>

namespace draw {

DrawArguments ParseDrawArguments(int argc, const char* const* argv) {
  std::vector<std::string_view> names;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (!optionsEnded && (word == "-h" || word == "--help")) return {DrawCommand::kHelp, {}, {}};
    if (!optionsEnded && word == "--version") return {DrawCommand::kVersion, {}, {}};
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && word.size() > 1 && word[0] == '-') {
      return {};
    } else if (word.empty()) {
      return {};
    } else {
      names.push_back(word);
    }
  }
  if (names.empty() || names.size() > 2) return {};
  DrawArguments arguments{DrawCommand::kDraw, std::string(names[0]), {}};
  arguments.picture = names.size() == 2 ? std::string(names[1]) : DefaultPictureName(names[0]);
  return arguments;
}

std::string DefaultPictureName(std::string_view dataFile) {
  const std::size_t slash = dataFile.rfind('/');
  const std::size_t componentStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = dataFile.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && dot > componentStart;
  std::string name(hasExtension ? dataFile.substr(0, dot) : dataFile);
  return name + ".svg";
}

}  // namespace draw
