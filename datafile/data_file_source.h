// DataFileSource: the data file opened by name, as a ByteSource. Only a
// regular file that opens for reading counts; a directory, a FIFO, a device,
// a missing file or one without access is refused, and the open never
// blocks (O_NONBLOCK, then fstat). Reads retry on EINTR; a read error ends
// the text and is kept (failed()), so it is never taken for the end of the
// file. The holes of a sparse file read as NUL bytes, which are separators:
// a hole of any length is handed out as at most one block of NULs, and the
// reading goes on at the data after it, so a file that is mostly hole takes
// the time of its real bytes.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "text/block_reader.h"
#include "posix/posix_io.h"

namespace datafile {

class DataFileSource : public text::ByteSource {
 public:
  DataFileSource() = default;
  DataFileSource(const DataFileSource&) = delete;
  DataFileSource& operator=(const DataFileSource&) = delete;
  ~DataFileSource() override;

  // True when `name` is a regular file now open for reading; a file opened
  // before is closed first.
  bool Open(const char* name);
  void Close();
  std::size_t Read(char* buffer, std::size_t capacity) override;

  // A read of the open file failed (an I/O error, not the end).
  bool failed() const { return failed_; }
  // The open file is the file that `name` names now (same device and inode,
  // whatever the path or link that led to it).
  bool IsFile(const char* name) const;
  // The file opened last, kept after Close: what the report and the
  // picture must never be.
  const posix::FileIdentity& identity() const { return identity_; }

 private:
  // When the reading position is in a hole: fills up to `capacity` NULs
  // for it, moves past the whole hole and returns the count; else 0.
  std::size_t ReadHole(char* buffer, std::size_t capacity);

  int fd_ = -1;
  off_t offset_ = 0;
  posix::FileIdentity identity_;
  bool failed_ = false;
};

}  // namespace datafile
