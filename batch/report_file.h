// ReportFile: the report "Relazione.txt", written front to back through a
// 256-byte buffer. Lines end with CR LF. The first failure (create or
// write) is kept as a plain value for the caller to act on; after it
// nothing more is written. A report that is a regular file (or none yet)
// is written into a temporary file beside it and put in its place by a
// rename at Close, only when complete (outfile::ReplacingFile: links
// followed, permission bits kept, the temporary removed on a failure and on
// the terminating signals), so an earlier report survives every way a run
// can end. One run at a time holds an existing report: it is opened
// without truncation and locked (flock, exclusive, without waiting) until
// the end, so a report locked by another run is refused ("Access denied")
// before anything is written. Once locked, it is compared with the data
// file and with standard output (`trussreport > Relazione.txt`), which are
// refused the same way; the data file is compared again with the name the
// rename replaces. A FIFO or a device is written straight through.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "outfile/replacing_file.h"
#include "posix/failure.h"
#include "posix/posix_io.h"
#include "text/joined_pieces.h"

namespace batch {

inline constexpr const char* kReportFileName = "Relazione.txt";

class ReportFile {
 public:
  static constexpr std::size_t kBufferSize = 256;

  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  // A report still open is dropped as at the end of a process that stopped
  // while writing it: the earlier report stays, the temporary file goes,
  // the lock goes, so the next run in the same process can take the file.
  ~ReportFile();

  // Locks an existing report and begins its replacement (a FIFO or a
  // device is only locked, then written). The file must not be
  // `dataFile`, nor standard output. False on failure, nothing then open.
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
  // Writes out the buffer and puts the complete report in place (or ends
  // the straight write). False on failure, the earlier report then kept.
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
  // Opens the replacement of a regular report (or of none); false on failure.
  bool BeginReplacement(const char* path, const posix::FileIdentity& dataFile);
  // The replacement's first failure, kept as the report's.
  void TakeReplacementFailure();
  void WriteOut();
  void CloseLock();
  void Fail(int error) { Fail(posix::FailureFromErrno(error)); }
  void Fail(posix::Failure failure);

  bool open_ = false;
  int lockFd_ = -1;  // the existing report, locked; written to when it is no regular file
  std::unique_ptr<outfile::ReplacingFile> replacement_;  // null for a straight write
  bool failed_ = false;
  posix::Failure failure_ = posix::Failure::kFileIoError;
  char buffer_[kBufferSize];
  std::size_t used_ = 0;
};

template <class... Pieces>
void ReportFile::WriteJoined(const Pieces&... pieces) {
  namespace joined = text::joined;
  if (!open_ || failed_) return;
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
