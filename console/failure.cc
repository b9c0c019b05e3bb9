// The failure names and the error line. The errno sets are those of the
// report file's open, lock, truncate and writes; the console output and
// trussdraw's data file use the same ones.
#include "console/failure.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "console/posix_io.h"

namespace console {

std::string_view FailureName(Failure failure) {
  switch (failure) {
    case Failure::kInvalidInput: return "Invalid input";
    case Failure::kAccessDenied: return "Access denied";
    case Failure::kDiskFull: return "Disk Full";
    case Failure::kFileIoError: return "File I/O error";
    case Failure::kOutOfMemory: return "Out of memory";
  }
  return "File I/O error";
}

Failure FailureFromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EEXIST:
      return Failure::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return Failure::kDiskFull;
    default:
      return Failure::kFileIoError;
  }
}

void WriteRunTimeErrorLine(std::string_view programName, Failure failure) {
  constexpr int kErrorFd = 2;
  char line[512];
  std::size_t length = 0;
  auto add = [&](std::string_view part) {
    const std::size_t count = part.size() < sizeof line - length ? part.size() : sizeof line - length;
    std::memcpy(line + length, part.data(), count);
    length += count;
  };
  add(programName);
  add(": errore di esecuzione 217: ");
  add(FailureName(failure));
  add("\n");
  posix_io::WriteAll(kErrorFd, line, length);
}

}  // namespace console
