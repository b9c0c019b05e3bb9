// ReplacingFile: an output file of trussdraw or trussexport. A regular
// file (or a new name) appears only when it is complete: the text goes
// through a fixed buffer into a temporary file in the target's own
// folder; Commit writes out the rest, syncs, closes and renames it over
// the target in one step. Any failure, an object dropped before Commit,
// or SIGINT, SIGTERM or SIGHUP (posix/removal_on_signal.h) removes the temporary
// file, so an existing target is either replaced by a complete file or
// left untouched. The replacement
// keeps the old file's permission bits, and its owner and group when the
// process may give them. A symbolic link is followed: its final target is
// what is replaced (or created). An output that is not a regular file or a
// folder (a FIFO, a character device) is written straight through, and so
// is standard output, named "-". The temporary name is never longer than
// the target's own name when that is 8 bytes or more (at most 14 bytes
// otherwise), so every name the file system allows works. The first error
// is kept as an errno value for the caller to report, with the step that
// met it. A folder is never an output: a target that is one, or a name
// ending in a slash, fails at once with EISDIR.
//
// The file to protect (the data file, or every input file) is compared with the final target
// just before the rename, and with standard output when that is the
// output: whatever link or name was put in its place meanwhile, it is never
// replaced or written into (isProtectedFile(), and no temporary file left).
#pragma once

#include <cstddef>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "posix/posix_io.h"
#include "outfile/text_sink.h"

namespace outfile {

class ReplacingFile : public TextSink {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() override { Abandon(); }

  // The step at which the first failure came.
  enum class Step { kNone, kFolder, kCreate, kWrite, kReplace };

  // Opens the output for `target` (see above), which must never become
  // `protectedFile`. False on failure (error()).
  bool Begin(const std::string& target, const posix::FileIdentity& protectedFile);
  // The same with every file of `protectedFiles` (the inputs of a run that
  // reads several) kept from becoming the output.
  bool Begin(const std::string& target, std::span<const posix::FileIdentity> protectedFiles);
  // Buffered (a long text with an empty buffer goes out at once); after
  // the first failure nothing more is written.
  void Write(std::string_view text) override;
  // Writes out what the buffer holds now, for a caller that has blocks of
  // its own and wants each failure at its block.
  void Flush();
  // Puts the complete file in place of the target (or ends the straight
  // write). False on failure, after which the temporary file is gone and
  // the target is as it was.
  bool Commit();
  // Removes the temporary file, if there is one.
  void Abandon();

  int error() const { return error_; }
  Step step() const { return step_; }
  // The output turned out to be the protected file; nothing was written to it.
  bool isProtectedFile() const { return protected_; }

 private:
  bool BeginStraight(const std::string& path);
  bool BeginTemporary(const std::string& path, const struct stat* existing);
  bool BeginOnStandardOutput();
  bool WriteOut();
  void Fail(Step step, int error);
  // Whether the name the rename would replace is now the protected file.
  bool TargetIsProtected() const;

  int fd_ = -1;
  bool straight_ = false;  // fd_ is the output itself, no temporary file
  bool ownsFd_ = false;    // fd_ is closed at the end (not standard output)
  int folderFd_ = -1;      // the target's folder, for the temporary file
  std::string targetName_;     // the target's name in that folder
  std::string temporaryName_;  // empty when there is no temporary file
  // Whether `file` is one of the protected files.
  bool IsProtected(const posix::FileIdentity& file) const;

  std::vector<posix::FileIdentity> protectedFiles_;
  int error_ = 0;
  Step step_ = Step::kNone;
  bool protected_ = false;
  char buffer_[kBufferSize];
  std::size_t used_ = 0;
};

}  // namespace outfile
