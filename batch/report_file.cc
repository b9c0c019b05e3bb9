#include "batch/report_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

console::Failure ReportFailureFromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EEXIST:
    case EWOULDBLOCK:  // held by another run
      return console::Failure::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return console::Failure::kDiskFull;
    default:
      return console::Failure::kFileIoError;
  }
}

bool ReportFile::Create(const char* path) {
  do {
    fd_ = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    Fail(errno);
    return false;
  }
  if (!LockAlone() || !Empty()) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

bool ReportFile::LockAlone() {
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  // Only a lock held elsewhere refuses the file; a file system without
  // locks (ENOLCK, EINVAL) is written unlocked, as any other program would.
  if (result != 0 && errno == EWOULDBLOCK) {
    Fail(errno);
    return false;
  }
  return true;
}

bool ReportFile::Empty() {
  struct stat status;
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return true;  // a FIFO, a device
  if (::ftruncate(fd_, 0) == 0) return true;
  Fail(errno);
  return false;
}

void ReportFile::Fail(int error) {
  if (failed_) return;
  failed_ = true;
  failure_ = ReportFailureFromErrno(error);
}

void ReportFile::WriteOut() {
  std::size_t done = 0;
  while (done < used_ && !failed_) {
    const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      Fail(n < 0 ? errno : ENOSPC);  // a write that takes nothing means the disk is full
    }
  }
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
  if (::close(fd_) != 0 && errno != EINTR) Fail(errno);
  fd_ = -1;
  closed_ = true;
  return !failed_;
}
