/*
 * Writes output through a fixed buffer into a hidden temporary file beside the target, then
 * renames it over the target. Begin names that file after the target ("out/a.svg" gives
 * "out/.a.svg.XXXXXX" for mkostemp to fill in). Write flushes the buffer through WriteOut each
 * time it fills, and Commit flushes, syncs, closes and renames. Fail keeps the first errno and
 * calls Abandon, after which fd_ is -1 and Write and Commit do nothing more.
 */
#include "draw/replacing_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The folder part of `path` with its slash ("" for a bare name), and the rest.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LastComponent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file gets the permissions an ordinary create would give it.
mode_t CreationMode() {
  // umask can only be read by setting it, so the old mask is put straight back; a mask of 022
  // gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool ReplacingFile::Begin(const std::string& target) {
  Abandon();
  error_ = 0;
  used_ = 0;
  target_ = target;
  temporary_ = FolderOf(target) + "." + LastComponent(target) + ".XXXXXX";
  fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    temporary_.clear();
    return false;
  }
  // mkostemp creates the file for its owner only (0600), so it is widened here.
  if (::fchmod(fd_, CreationMode()) != 0) {
    Fail(errno);
    return false;
  }
  return true;
}

void ReplacingFile::Write(std::string_view text) {
  while (!text.empty() && fd_ >= 0) {
    const std::size_t count = text.size() < kBufferSize - used_ ? text.size() : kBufferSize - used_;
    std::memcpy(buffer_ + used_, text.data(), count);
    used_ += count;
    text.remove_prefix(count);
    if (used_ == kBufferSize && !WriteOut()) return;
  }
}

bool ReplacingFile::WriteOut() {
  const char* next = buffer_;
  while (used_ > 0) {
    const ssize_t count = ::write(fd_, next, used_);
    // An interrupted write is retried; a zero count sets no errno, so it is reported as EIO.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      Fail(count < 0 ? errno : EIO);
      return false;
    }
    next += count;
    used_ -= static_cast<std::size_t>(count);
  }
  return true;
}

bool ReplacingFile::Commit() {
  if (fd_ < 0) {
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  if (!WriteOut()) return false;
  if (::fsync(fd_) != 0) {
    Fail(errno);
    return false;
  }
  const int fd = fd_;
  // fd_ is cleared before close, so a failed close leaves Abandon nothing to close twice.
  fd_ = -1;
  if (::close(fd) != 0) {
    Fail(errno);
    return false;
  }
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacingFile::Fail(int error) {
  if (error_ == 0) error_ = error;
  Abandon();
}

void ReplacingFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  used_ = 0;
}
