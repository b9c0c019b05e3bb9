/*
 * Sorts the command-line words into a VerifyArguments without opening anything. Exactly one
 * operand becomes the verification file, and "--json" and the output options fill the other
 * fields. Help and version return at once, dropping whatever was parsed before them. Any other
 * word, an empty operand, a second operand or an empty output name returns the default, which is a
 * usage error.
 */
#include "verifier/verify_arguments.h"

#include <string_view>

#include "text/long_option.h"

namespace verifier {

namespace {

VerifyArguments Command(VerifyCommand command) {
  VerifyArguments arguments;
  arguments.command = command;
  return arguments;
}

}  // namespace

VerifyArguments ParseVerifyArguments(int argc, const char* const* argv) {
  VerifyArguments arguments;
  int files = 0;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // A lone "-" counts as an operand, not an option; after "--", every word is an operand, even
    // one that starts with '-'.
    const bool option = !optionsEnded && word.size() > 1 && word[0] == '-';
    if (!option) {
      if (word.empty() || ++files > 1) return {};
      arguments.verificationFile = std::string(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "-h" || word == "--help") {
      return Command(VerifyCommand::kHelp);
    } else if (word == "--version") {
      return Command(VerifyCommand::kVersion);
    } else if (word == "--json") {
      arguments.json = true;
    } else if (std::string_view output; text::IsOutputOption(argc, argv, i, output)) {
      if (output.empty()) return {};
      arguments.output = std::string(output);
    } else {
      return {};
    }
  }
  // Zero operands is a usage error, just as two are (two already returned inside the loop).
  if (files != 1) return {};
  arguments.command = VerifyCommand::kVerify;
  return arguments;
}

}  // namespace verifier
