// The report file's calls go through posix_io (retries, the errno of a
// failure) and its failures are named by FailureFromErrno, as the console's.
#include "batch/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "posix/posix_io.h"

namespace batch {

ReportFile::~ReportFile() {
  replacement_.reset();  // the temporary file goes, the earlier report stays
  CloseLock();
}

bool ReportFile::Create(const char* path, const posix::FileIdentity& dataFile) {
  // An existing report is opened for writing, as before any rewrite, so a
  // report the user may not write is refused even where the folder would
  // take a new file.
  const int openError = posix::Open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY, 0, lockFd_);
  if (openError != 0) lockFd_ = -1;
  if (openError != 0 && openError != ENOENT) {
    Fail(openError);
    return false;
  }
  if (lockFd_ >= 0 && (!LockAlone() || !IsNeither(dataFile))) {
    CloseLock();  // the failure kept is the one to tell
    return false;
  }
  struct stat status;
  const bool straight = lockFd_ >= 0 && posix::StatusOf(lockFd_, status) == 0 && !S_ISREG(status.st_mode);
  if (!straight && !BeginReplacement(path, dataFile)) {
    CloseLock();
    return false;
  }
  open_ = true;
  return true;
}

bool ReportFile::BeginReplacement(const char* path, const posix::FileIdentity& dataFile) {
  replacement_.reset(new (std::nothrow) outfile::ReplacingFile);
  if (replacement_ == nullptr) {
    Fail(posix::Failure::kOutOfMemory);
    return false;
  }
  if (!replacement_->Begin(path, dataFile)) {
    TakeReplacementFailure();
    replacement_.reset();
    return false;
  }
  return true;
}

void ReportFile::TakeReplacementFailure() {
  if (replacement_->isProtectedFile()) {
    Fail(posix::Failure::kAccessDenied);  // a link to the data file put in the report's place
  } else if (replacement_->error() != 0) {
    Fail(replacement_->error());
  }
}

bool ReportFile::LockAlone() {
  // Only a lock held elsewhere refuses the file; a file system without
  // locks (ENOLCK, EINVAL) is written unlocked, as any other program would.
  if (posix::LockExclusiveNow(lockFd_) == EWOULDBLOCK) {
    Fail(posix::Failure::kAccessDenied);  // held by another run
    return false;
  }
  return true;
}

bool ReportFile::IsNeither(const posix::FileIdentity& dataFile) {
  posix::FileIdentity report, output;
  if (const int error = posix::IdentityOf(lockFd_, report); error != 0) {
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

void ReportFile::CloseLock() {
  if (lockFd_ >= 0) posix::Close(lockFd_);
  lockFd_ = -1;
}

void ReportFile::Fail(posix::Failure failure) {
  if (failed_) return;
  failed_ = true;
  failure_ = failure;
}

void ReportFile::WriteOut() {
  if (replacement_ != nullptr) {
    replacement_->Write(std::string_view(buffer_, used_));
    replacement_->Flush();  // each block goes out as it fills, its failure seen at once
    if (replacement_->error() != 0) TakeReplacementFailure();
  } else if (const int error = posix::WriteAll(lockFd_, buffer_, used_); error != 0) {
    Fail(error);
  }
  used_ = 0;
}

void ReportFile::Write(std::string_view text) {
  if (!open_ || failed_) return;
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
  if (!open_) return !failed_;
  open_ = false;
  if (!failed_ && used_ > 0) WriteOut();
  if (replacement_ != nullptr) {
    if (!failed_ && !replacement_->Commit()) TakeReplacementFailure();
    replacement_.reset();  // after a failure: the temporary file goes
  } else {
    const int error = posix::Close(lockFd_);
    lockFd_ = -1;
    if (error != 0) Fail(error);
  }
  CloseLock();  // the lock is held until the new report is in place
  return !failed_;
}

}  // namespace batch
