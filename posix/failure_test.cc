// The failure names and the errno mapping as the documents list them, and
// the error line's exact bytes on standard error.
#include "posix/failure.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

using namespace posix;

namespace console {
namespace {

TEST(Failure, ErrnoNamesTheFailure) {
  const struct {
    int error;
    const char* name;
  } cases[] = {
      {EACCES, "Access denied"}, {EPERM, "Access denied"},  {EISDIR, "Access denied"},
      {EROFS, "Access denied"},  {ETXTBSY, "Access denied"}, {EEXIST, "Access denied"},
      {ENOSPC, "Disk Full"},     {EDQUOT, "Disk Full"},      {EIO, "File I/O error"},
      {EPIPE, "File I/O error"}, {EBADF, "File I/O error"},  {EFBIG, "File I/O error"},
      {EAGAIN, "File I/O error"},
  };
  // EPIPE and EAGAIN have no entry in the table, so they check the fallback to File I/O error; a
  // failing case also prints its errno number.
  for (const auto& c : cases) EXPECT_EQ(FailureName(FailureFromErrno(c.error)), c.name) << c.error;
  EXPECT_EQ(FailureName(Failure::kInvalidInput), "Invalid input");
  EXPECT_EQ(FailureName(Failure::kOutOfMemory), "Out of memory");
}

// What WriteRunTimeErrorLine writes to descriptor 2, caught in a file.
std::string ErrorLineOf(std::string_view program, Failure failure) {
  std::FILE* caught = std::tmpfile();
  EXPECT_NE(caught, nullptr);
  // Standard error is copied first so it can be put back. dup2 then points descriptor 2 at the
  // temporary file, so the line the function writes to its fixed descriptor 2 lands there.
  const int savedError = dup(2);
  dup2(fileno(caught), 2);
  WriteRunTimeErrorLine(program, failure);
  // Standard error is restored before the file is read, and the spare copy is closed.
  dup2(savedError, 2);
  close(savedError);
  // The write moved the file offset shared through dup2 to the end, so the file goes back to its
  // start before it is read.
  std::rewind(caught);
  char buffer[600];
  // 600 bytes hold any line, since the function cuts its line at 512.
  const std::size_t count = std::fread(buffer, 1, sizeof buffer, caught);
  std::fclose(caught);
  return std::string(buffer, count);
}

TEST(Failure, ErrorLineHasTheProgramTheStatusAndTheName) {
  EXPECT_EQ(ErrorLineOf("trussdraw", Failure::kInvalidInput),
            "trussdraw: errore di esecuzione 217: Invalid input\n");
  EXPECT_EQ(ErrorLineOf("trussreport", Failure::kDiskFull),
            "trussreport: errore di esecuzione 217: Disk Full\n");
}

}  // namespace
}  // namespace console
