// The data file opened by name. The open uses O_NONBLOCK so that a FIFO or
// a device cannot make it wait; fstat then keeps only regular files, for
// which the flag changes nothing, and it is cleared anyway. Holes are found
// with SEEK_DATA; where the file system or the file cannot tell (EINVAL,
// as for files of /proc), every byte is read.
#include "datafile/data_file_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "posix/posix_io.h"

using namespace posix;
using namespace text;

namespace datafile {

DataFileSource::~DataFileSource() { Close(); }

bool DataFileSource::Open(const char* name) {
  Close();
  int error = 0;
  const int fd = posix::Open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0, error);
  if (fd < 0) return false;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  offset_ = 0;
  identity_ = {status.st_dev, status.st_ino, status.st_mode & S_IFMT};
  failed_ = false;
  return true;
}

void DataFileSource::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool DataFileSource::IsFile(const char* name) const {
  struct stat status;
  if (fd_ < 0 || ::stat(name, &status) != 0) return false;
  return posix::FileIdentity{status.st_dev, status.st_ino, 0} == identity_;
}

std::size_t DataFileSource::ReadHole(char* buffer, std::size_t capacity) {
  // A successful SEEK_DATA leaves the file position where the data starts,
  // which is offset_ when there is no hole; a failed lseek moves nothing.
  off_t holeEnd = ::lseek(fd_, offset_, SEEK_DATA);
  if (holeEnd < 0) {
    struct stat status;
    // ENXIO: no data from here on; a hole may still run to the end.
    if (errno != ENXIO || ::fstat(fd_, &status) != 0 || status.st_size <= offset_) return 0;
    holeEnd = status.st_size;
    if (::lseek(fd_, holeEnd, SEEK_SET) != holeEnd) return 0;
  }
  if (holeEnd <= offset_) return 0;
  const off_t length = holeEnd - offset_;
  const std::size_t count =
      length < static_cast<off_t>(capacity) ? static_cast<std::size_t>(length) : capacity;
  std::memset(buffer, 0, count);
  offset_ = holeEnd;
  return count;
}

std::size_t DataFileSource::Read(char* buffer, std::size_t capacity) {
  if (fd_ < 0 || failed_ || capacity == 0) return 0;
  if (const std::size_t hole = ReadHole(buffer, capacity); hole > 0) return hole;
  const long count = posix::ReadSome(fd_, buffer, capacity);
  if (count < 0) {
    failed_ = true;
    return 0;
  }
  offset_ += count;
  return static_cast<std::size_t>(count);
}

}  // namespace datafile
