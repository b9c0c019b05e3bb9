// The data file opened by name. The open uses O_NONBLOCK so that a FIFO or
// a device cannot make it wait; fstat then keeps only regular files, for
// which the flag changes nothing, and it is cleared anyway.
#include "batch/data_file_source.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DataFileSource::~DataFileSource() { Close(); }

bool DataFileSource::Open(const char* name) {
  Close();
  int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  return true;
}

void DataFileSource::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::size_t DataFileSource::Read(char* buffer, std::size_t capacity) {
  if (fd_ < 0) return 0;
  for (;;) {
    ssize_t count = ::read(fd_, buffer, capacity);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) return 0;  // a read error ends the text
  }
}
