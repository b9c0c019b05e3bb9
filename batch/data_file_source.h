// DataFileSource: the data file opened by name, as a ByteSource. Only a
// regular file that opens for reading counts; a directory, a FIFO, a device,
// a missing file or one without access is refused, and the open never
// blocks (O_NONBLOCK, then fstat). Reads retry on EINTR; a read error ends
// the text like the end of the file.
#pragma once

#include <cstddef>

#include "console/text_input.h"

class DataFileSource : public ByteSource {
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

 private:
  int fd_ = -1;
};
