// The failure names and the error line. The errno sets are those of the
// report file's open, lock, truncate and writes; the console output and
// trussdraw's data file use the same ones.
#include "posix/failure.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "posix/posix_io.h"

namespace posix {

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

namespace {

// The one table of what an errno of a file or stream means here: the
// failure the error stop names, and the reason in a few Italian words.
struct ErrnoMeaning {
  int error;
  Failure failure;
  std::string_view reason;
};

constexpr ErrnoMeaning kErrnoMeanings[] = {
    {EACCES, Failure::kAccessDenied, "accesso negato"},
    {EPERM, Failure::kAccessDenied, "operazione non permessa"},
    {EISDIR, Failure::kAccessDenied, "e' una cartella"},
    {EROFS, Failure::kAccessDenied, "file system di sola lettura"},
    {ETXTBSY, Failure::kAccessDenied, "file in uso"},
    {EEXIST, Failure::kAccessDenied, "il file esiste gia'"},
    {ENOSPC, Failure::kDiskFull, "disco pieno"},
    {EDQUOT, Failure::kDiskFull, "quota del disco esaurita"},
    {ENOENT, Failure::kFileIoError, "cartella inesistente"},
    {ENOTDIR, Failure::kFileIoError, "una parte del percorso non e' una cartella"},
    {ENAMETOOLONG, Failure::kFileIoError, "nome troppo lungo"},
    {ELOOP, Failure::kFileIoError, "troppi collegamenti simbolici, forse in cerchio"},
    {EMFILE, Failure::kFileIoError, "troppi file aperti"},
    {ENFILE, Failure::kFileIoError, "troppi file aperti nel sistema"},
    {EFBIG, Failure::kFileIoError, "file troppo grande"},
    {EBADF, Failure::kFileIoError, "uscita chiusa"},
    {EIO, Failure::kFileIoError, "errore di ingresso/uscita del dispositivo"},
    {EBUSY, Failure::kFileIoError, "risorsa occupata"},
    {EXDEV, Failure::kFileIoError, "su un altro file system"},
    {EINVAL, Failure::kFileIoError, "nome non valido per il file system"},
    {ENOMEM, Failure::kFileIoError, "memoria esaurita"},
};

const ErrnoMeaning* MeaningOf(int error) {
  for (const ErrnoMeaning& meaning : kErrnoMeanings) {
    if (meaning.error == error) return &meaning;
  }
  return nullptr;
}

}  // namespace

Failure FailureFromErrno(int error) {
  const ErrnoMeaning* meaning = MeaningOf(error);
  return meaning != nullptr ? meaning->failure : Failure::kFileIoError;
}

std::string_view ErrnoReason(int error) {
  const ErrnoMeaning* meaning = MeaningOf(error);
  return meaning != nullptr ? meaning->reason : std::string_view();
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
  posix::WriteAll(kErrorFd, line, length);
}

}  // namespace posix
