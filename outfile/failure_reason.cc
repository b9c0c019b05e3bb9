/*
 * Turns the first error a ReplacingFile kept into bracketed words for a one-line message, and
 * tells a vanished pipe reader (EPIPE) apart.
 */
#include "outfile/failure_reason.h"

#include <cerrno>
#include <string_view>

#include "posix/failure.h"

namespace outfile {

std::string FailureReason(const ReplacingFile& file) {
  const int error = file.error();
  // ENOENT after the folder step means the folder is there but refuses a new name.
  if (error == ENOENT && file.step() != ReplacingFile::Step::kFolder) {
    return " (la cartella non accetta nuovi file)";
  }
  const std::string_view reason = posix::ErrnoReason(error);
  // An errno with no known reason shows its number.
  if (reason.empty()) return " (errore di sistema " + std::to_string(error) + ")";
  return " (" + std::string(reason) + ")";
}

bool ReaderWentAway(const ReplacingFile& file) { return file.error() == EPIPE; }

}  // namespace outfile
