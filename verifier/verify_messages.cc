/*
 * Writes trussverify's standard-error lines; each function writes its message and returns an exit
 * status, so a caller can return the result directly.
 */
#include "verifier/verify_messages.h"

#include <cstdio>

#include "datafile/diagnostics.h"
#include "verifier/verify_driver.h"

namespace verifier {

int Tell(int status, std::string_view message, std::string_view name) {
  std::string line = "trussverify: ";
  line += message;
  line += name;
  line += "\n";
  // The whole line is built first so that a single fwrite puts the prefix, message and name on
  // stderr together.
  std::fwrite(line.data(), 1, line.size(), stderr);
  return status;
}

int RefuseVerificationFile(const std::string& name, const text::Diagnostic& diagnostic) {
  // The diagnostic line is written before the verdict.
  datafile::WriteDiagnostics(text::DiagnosticLine(name, diagnostic));
  return Tell(kVerifyRefused, "ERRORE - Il file di verifica non e' corretto.");
}

int VerifyRunTimeError(posix::Failure failure) {
  posix::WriteRunTimeErrorLine("trussverify", failure);
  return kVerifyRunTimeError;
}

}  // namespace verifier
