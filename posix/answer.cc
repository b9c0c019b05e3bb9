/*
 * Writes a program's closing answer to standard output in one WriteAll. When that fails for any
 * reason but EPIPE, it writes one line on standard error with the errno's reason.
 */
#include "posix/answer.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "posix/failure.h"
#include "posix/posix_io.h"

namespace posix {

bool WriteAnswer(std::string_view program, std::string_view text) {
  const int error = WriteAll(STDOUT_FILENO, text.data(), text.size());
  if (error == 0) return true;
  if (error != EPIPE) {
    const std::string_view reason = ErrnoReason(error);
    // The reason comes from the shared errno table; for an errno the table lacks, the number
    // itself is shown, as in "errore di sistema 75".
    const std::string line = std::string(program) + ": impossibile scrivere sullo standard output (" +
                             (reason.empty() ? "errore di sistema " + std::to_string(error) : std::string(reason)) +
                             ")\n";
    WriteAll(STDERR_FILENO, line.data(), line.size());
  }
  return false;
}

}  // namespace posix
