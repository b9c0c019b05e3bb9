// ReportFile: the report "Relazione.txt", written front to back through a
// 256-byte buffer that goes out only when it fills and at Close. Lines end
// with CR LF. The first failure (create or write) is kept as a plain value
// for the caller to act on; after it nothing more is written. One run at a
// time holds the report: it is opened without truncation, locked (flock,
// exclusive, without waiting) and only then emptied, so a report locked by
// another run is refused ("Access denied") before any of it is touched. The
// lock goes with the close. Once locked, the opened file is compared with
// the data file and with standard output: a link put in the report's place
// after the prompt's check, or `trussreport > Relazione.txt`, is refused the
// same way, nothing emptied.
#pragma once

#include <cstddef>
#include <string_view>

#include "posix/failure.h"
#include "text/joined_pieces.h"
#include "posix/posix_io.h"

namespace batch {

inline constexpr const char* kReportFileName = "Relazione.txt";

class ReportFile {
 public:
  static constexpr std::size_t kBufferSize = 256;

  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  // A report still open is closed as it stands, its buffer dropped, as at
  // the end of a process that stopped while writing it: the lock goes, so
  // the next run in the same process can take the file.
  ~ReportFile();

  // Creates the file, or locks and empties an existing one (a FIFO or a
  // device is only locked). The file must not be `dataFile`, nor standard
  // output. False on failure, the file then closed.
  bool Create(const char* path, const posix::FileIdentity& dataFile);
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  // The pieces of one table row (texts and written fields) in one copy when
  // the buffer has room for all of them, else one by one: the same bytes
  // and the same 256-byte blocks either way.
  template <class... Pieces>
  void WriteJoined(const Pieces&... pieces);
  template <class... Pieces>
  void WriteLineJoined(const Pieces&... pieces) { WriteJoined(pieces..., "\r\n"); }
  // Writes out the buffer and closes the file. False on failure.
  bool Close();

  bool failed() const { return failed_; }
  posix::Failure failure() const { return failure_; }

 private:
  // The exclusive lock; false (and the failure kept) when another holds it.
  bool LockAlone();
  // False (and "Access denied" kept) when the open file is the data file or
  // standard output: emptying it would destroy the one or write the console
  // into the report.
  bool IsNeither(const posix::FileIdentity& dataFile);
  // Truncates a regular file to nothing; false on failure.
  bool Empty();
  void WriteOut();
  void Fail(int error) { Fail(posix::FailureFromErrno(error)); }
  void Fail(posix::Failure failure);

  int fd_ = -1;
  bool failed_ = false;
  posix::Failure failure_ = posix::Failure::kFileIoError;
  char buffer_[kBufferSize];
  std::size_t used_ = 0;
};

template <class... Pieces>
void ReportFile::WriteJoined(const Pieces&... pieces) {
  namespace joined = text::joined;
  if (fd_ < 0 || failed_) return;
  const std::size_t room = (joined::Room(pieces) + ...);
  if (room <= kBufferSize - used_) {  // the row goes straight into the buffer
    char* out = buffer_ + used_;
    ((out = joined::Put(out, pieces)), ...);
    used_ = static_cast<std::size_t>(out - buffer_);
    if (used_ == kBufferSize) WriteOut();
  } else if (room <= kBufferSize) {  // the row crosses a block's end: joined first
    char row[kBufferSize];
    char* out = row;
    ((out = joined::Put(out, pieces)), ...);
    Write(std::string_view(row, static_cast<std::size_t>(out - row)));
  } else {  // a row of huge values
    (Write(std::string_view(pieces)), ...);
  }
}

}  // namespace batch
