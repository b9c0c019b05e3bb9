// The command line of trussverify:
//   trussverify [--json] [-o FILE | --output=FILE] VERIFICATION-FILE
//   trussverify --help | --version
// Options in the GNU forms: "--output FILE" and "-oFILE" too; "--" ends the
// options; "-" as the output is standard output (the default). Parsing
// only sorts the words; it opens nothing.
#pragma once

#include <string>

namespace verifier {

enum class VerifyCommand { kVerify, kHelp, kVersion, kUsageError };

struct VerifyArguments {
  VerifyCommand command = VerifyCommand::kUsageError;
  bool json = false;
  std::string output = "-";
  std::string verificationFile;
};

VerifyArguments ParseVerifyArguments(int argc, const char* const* argv);

}  // namespace verifier
