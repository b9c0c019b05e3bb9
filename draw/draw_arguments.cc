/*
 * Sorts trussdraw's command-line words into a DrawArguments in one pass: options fill their fields
 * and every other word becomes a name. Checks after the pass refuse options that do not go
 * together. The names then become the data file and the picture, or only the picture when a
 * verification file names the data file. A result left at kUsageError with an empty fault asks for
 * the bare usage, while UsageError adds an Italian message. DefaultPictureName supplies the
 * picture's name when none is given.
 */
#include "draw/draw_arguments.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/long_option.h"

namespace draw {

namespace {

// A bar number: 1 to 9 digits, not 0.
int32_t BarNumber(std::string_view digits) {
  // Only a single plain number is a bar. A range such as 3-5, a list, a keyword such as all, or a
  // parse failure all give 0, which the caller reports as a bad bar.
  const std::optional<text::NumberList> list = text::ParseNumberList(digits);
  if (!list || list->kind != text::NumberList::Kind::kListed || list->ranges.size() != 1 ||
      list->ranges[0].first != list->ranges[0].last) {
    return 0;
  }
  return list->ranges[0].first;
}

DrawArguments UsageError(std::string fault) {
  DrawArguments arguments;
  arguments.fault = std::move(fault);
  return arguments;
}

DrawArguments Command(DrawCommand command) {
  DrawArguments arguments;
  arguments.command = command;
  return arguments;
}

// The options that draw a verification file's girder, and their pictures.
struct VerificationOption {
  const char* name;
  VerificationPicture picture;
};
constexpr VerificationOption kVerificationOptions[] = {{"--verifica", VerificationPicture::kUtilisation},
                                                       {"--deformata", VerificationPicture::kDeflectedShape},
                                                       {"--williot", VerificationPicture::kWilliot}};

// The first entry whose name IsLongOption accepts for the word wins; nullptr means the word is
// none of the three.
const VerificationOption* VerificationOptionOf(std::string_view word) {
  for (const VerificationOption& option : kVerificationOptions) {
    if (text::IsLongOption(option.name, word)) return &option;
  }
  return nullptr;
}

}  // namespace

DrawArguments ParseDrawArguments(int argc, const char* const* argv) {
  std::vector<std::string_view> names;
  bool optionsEnded = false;
  DrawArguments arguments;
  bool listedLoadNodes = false;
  // Starts at 1 to skip the program's name; options and names may come in any order until "--".
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // Help and version end the parse at once, so "esempio.dat -h" is help. An unknown option
    // earlier in the line has already returned a usage error.
    if (!optionsEnded && (word == "-h" || word == "--help")) return Command(DrawCommand::kHelp);
    if (!optionsEnded && word == "--version") return Command(DrawCommand::kVersion);
    if (!optionsEnded && word == "--cremona") {
      arguments.cremona = true;
    } else if (!optionsEnded && text::IsLongOption("--influence", word)) {
      const std::optional<std::string_view> value = text::LongOptionValue("--influence", argc, argv, i);
      arguments.influenceBar = value ? BarNumber(*value) : 0;
      // A missing value gives the bare usage; a value that is not a bar gives a message naming it.
      if (arguments.influenceBar == 0) {
        return value ? UsageError("--influence=" + std::string(*value) + ": l'asta e' un numero da 1 in su") : DrawArguments{};
      }
    } else if (const VerificationOption* option = optionsEnded ? nullptr : VerificationOptionOf(word)) {
      const std::optional<std::string_view> value = text::LongOptionValue(option->name, argc, argv, i);
      // An empty value, as in "--deformata=", is a bare usage error.
      if (!value || value->empty()) return {};
      // A second verification option is refused even when it names the same file.
      if (!arguments.verificationFile.empty()) {
        return UsageError("un solo file di verifica per disegno (--verifica, --deformata o --williot)");
      }
      arguments.verificationFile = std::string(*value);
      arguments.verificationPicture = option->picture;
    } else if (!optionsEnded && text::IsLongOption("--treno", word)) {
      const std::optional<std::string_view> value = text::LongOptionValue("--treno", argc, argv, i);
      if (!value) return {};
      if (std::string fault = text::TakeTrainOption(*value, arguments.train); !fault.empty()) return UsageError(fault);
    } else if (!optionsEnded && text::IsLongOption("--fattore", word)) {
      const std::optional<std::string_view> value = text::LongOptionValue("--fattore", argc, argv, i);
      if (!value) return {};
      // --fattore writes into the same train options as --treno, so either may come first; a
      // factor without a train is caught after the loop.
      if (std::string fault = text::TakeFactorOption(*value, arguments.train); !fault.empty()) return UsageError(fault);
    } else if (!optionsEnded && text::IsLongOption("--load-nodes", word)) {
      const std::optional<std::string_view> value = text::LongOptionValue("--load-nodes", argc, argv, i);
      std::optional<text::NumberList> list;
      std::string fault;
      if (value) list = text::ParseNumberList(*value, &fault);
      if (!list) return value ? UsageError("--load-nodes=" + std::string(*value) + ": " + fault) : DrawArguments{};
      arguments.loadNodes = std::move(*list);
      // Kept as typed for the heading's wording of a listed set of nodes.
      arguments.loadNodesText = std::string(*value);
      listedLoadNodes = true;
    } else if (!optionsEnded && word == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && word.size() > 1 && word[0] == '-') {
      return {};
    } else if (word.empty()) {
      return {};
    } else {
      names.push_back(word);
    }
  }
  // These checks run only after every word is read, so the order of the options cannot change the
  // verdict.
  if (listedLoadNodes && arguments.influenceBar == 0) return UsageError("--load-nodes vale solo con --influence=ASTA");
  if (arguments.train.Given() && arguments.influenceBar == 0) {
    return UsageError("--treno vale solo con --influence=ASTA");
  }
  if (std::string fault = text::FactorWithoutTrain(arguments.train); !fault.empty()) return UsageError(fault);
  if (arguments.cremona && arguments.influenceBar != 0) {
    return UsageError("--cremona e --influence disegnano due figure diverse: una alla volta");
  }
  if (!arguments.verificationFile.empty()) {
    // The verification file names the data file: the one name is the picture's.
    if (arguments.cremona || arguments.influenceBar != 0) {
      return UsageError("il disegno di un file di verifica non prende --cremona ne' --influence");
    }
    // At most one name, the picture's; tetto.ver alone gives tetto.svg.
    if (names.size() > 1) return {};
    arguments.command = DrawCommand::kDraw;
    arguments.picture = names.empty() ? DefaultPictureName(arguments.verificationFile) : std::string(names[0]);
    return arguments;
  }
  // One or two names: the data file, then optionally the picture.
  if (names.empty() || names.size() > 2) return {};
  arguments.command = DrawCommand::kDraw;
  arguments.dataFile = std::string(names[0]);
  arguments.picture = names.size() == 2 ? std::string(names[1]) : DefaultPictureName(names[0]);
  return arguments;
}

std::string DefaultPictureName(std::string_view dataFile) {
  // "dati.v2/ponte" has its last dot before the component's start, so it has no extension and
  // becomes "dati.v2/ponte.svg". ".nascosto" has its dot at the start, giving ".nascosto.svg", and
  // "ponte." drops its bare dot, giving "ponte.svg".
  const std::size_t slash = dataFile.rfind('/');
  const std::size_t componentStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = dataFile.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && dot > componentStart;
  std::string name(hasExtension ? dataFile.substr(0, dot) : dataFile);
  return name + ".svg";
}

}  // namespace draw
