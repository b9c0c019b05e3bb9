// The report file's calls go through posix_io (retries, the errno of a
// failure) and its failures are named by FailureFromErrno, as the console's.
#include "batch/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix/posix_io.h"

namespace batch {

ReportFile::~ReportFile() {
  if (fd_ >= 0) posix::Close(fd_);
}

bool ReportFile::Create(const char* path, const posix::FileIdentity& dataFile) {
  if (const int error = posix::Open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666, fd_);
      error != 0) {
    Fail(error);
    return false;
  }
  if (!LockAlone() || !IsNeither(dataFile) || !Empty()) {
    posix::Close(fd_);  // the failure kept is the one to tell
    fd_ = -1;
    return false;
  }
  return true;
}

bool ReportFile::LockAlone() {
  // Only a lock held elsewhere refuses the file; a file system without
  // locks (ENOLCK, EINVAL) is written unlocked, as any other program would.
  if (posix::LockExclusiveNow(fd_) == EWOULDBLOCK) {
    Fail(posix::Failure::kAccessDenied);  // held by another run
    return false;
  }
  return true;
}

bool ReportFile::IsNeither(const posix::FileIdentity& dataFile) {
  posix::FileIdentity report, output;
  if (const int error = posix::IdentityOf(fd_, report); error != 0) {
    Fail(error);
    return false;
  }
  // A device (a terminal, /dev/null) takes the console and a report alike
  // without harm; a file or a FIFO would carry both mixed.
  const bool isOutput = posix::IdentityOf(STDOUT_FILENO, output) == 0 && output == report &&
                        !report.IsCharacterDevice();
  if (report == dataFile || isOutput) {
    Fail(posix::Failure::kAccessDenied);
    return false;
  }
  return true;
}

bool ReportFile::Empty() {
  struct stat status;
  if (posix::StatusOf(fd_, status) != 0 || !S_ISREG(status.st_mode)) return true;  // a FIFO, a device
  if (const int error = posix::Truncate(fd_); error != 0) {
    Fail(error);
    return false;
  }
  return true;
}

void ReportFile::Fail(posix::Failure failure) {
  if (failed_) return;
  failed_ = true;
  failure_ = failure;
}

void ReportFile::WriteOut() {
  if (const int error = posix::WriteAll(fd_, buffer_, used_); error != 0) Fail(error);
  used_ = 0;
}

void ReportFile::Write(std::string_view text) {
  if (fd_ < 0 || failed_) return;
  while (!text.empty()) {
    const std::size_t room = kBufferSize - used_;
    const std::size_t take = text.size() < room ? text.size() : room;
    std::memcpy(buffer_ + used_, text.data(), take);
    used_ += take;
    text.remove_prefix(take);
    if (used_ == kBufferSize) WriteOut();
  }
}

void ReportFile::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

bool ReportFile::Close() {
  if (fd_ < 0) return !failed_;
  if (!failed_ && used_ > 0) WriteOut();
  if (const int error = posix::Close(fd_); error != 0) Fail(error);
  fd_ = -1;
  return !failed_;
}

}  // namespace batch
