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

#include "posix/posix_io.h"

namespace datafile {

DataFileSource::~DataFileSource() { Close(); }

bool DataFileSource::Open(const char* name) {
  Close();
  int fd = -1;
  if (posix::Open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0, fd) != 0) return false;
  posix::FileIdentity identity;
  if (posix::IdentityOf(fd, identity) != 0 || !S_ISREG(identity.type)) {
    posix::Close(fd);
    return false;
  }
  posix::MakeBlocking(fd);  // a regular file's reads never wait anyway
  fd_ = fd;
  offset_ = 0;
  identity_ = identity;
  failed_ = false;
  return true;
}

void DataFileSource::Close() {
  if (fd_ >= 0) posix::Close(fd_);
  fd_ = -1;
}

bool DataFileSource::IsFile(const char* name) const {
  posix::FileIdentity named;
  return fd_ >= 0 && posix::IdentityOfPath(name, named) == 0 && named == identity_;
}

std::size_t DataFileSource::ReadHole(char* buffer, std::size_t capacity) {
  // A successful SEEK_DATA leaves the file position where the data starts,
  // which is offset_ when there is no hole; a failed one moves nothing.
  off_t holeEnd = 0;
  if (const int error = posix::FindData(fd_, offset_, holeEnd); error != 0) {
    struct stat status;
    // ENXIO: no data from here on; a hole may still run to the end.
    if (error != ENXIO || posix::StatusOf(fd_, status) != 0 || status.st_size <= offset_) return 0;
    holeEnd = status.st_size;
    if (posix::SeekTo(fd_, holeEnd) != 0) return 0;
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
  std::size_t count = 0;
  if (posix::ReadSome(fd_, buffer, capacity, count) != 0) {
    failed_ = true;
    return 0;
  }
  offset_ += static_cast<off_t>(count);
  return count;
}

}  // namespace datafile
