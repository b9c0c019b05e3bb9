// ReplacingFile: an output file that appears only when it is complete. The
// text goes through a fixed buffer into a temporary file in the target's own
// folder; Commit writes out the rest, syncs, closes and renames it over the
// target in one step. Any failure, or an object dropped before Commit,
// removes the temporary file, so an existing target is either replaced by
// a complete file or left untouched. The first error is kept as an errno
// value for the caller to report.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "draw/text_sink.h"

class ReplacingFile : public TextSink {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() override { Abandon(); }

  // Creates the temporary file beside `target`. False on failure (error()).
  bool Begin(const std::string& target);
  // Buffered; after the first failure nothing more is written.
  void Write(std::string_view text) override;
  // Puts the complete file in place of the target. False on failure, after
  // which the temporary file is gone and the target is as it was.
  bool Commit();
  // Removes the temporary file, if there is one.
  void Abandon();

  int error() const { return error_; }

 private:
  bool WriteOut();
  void Fail(int error);

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  int error_ = 0;
  char buffer_[kBufferSize];
  std::size_t used_ = 0;
};
