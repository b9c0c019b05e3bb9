// Key bytes for the console's unit tests: a script of byte runs, with a
// pause (a timed-out wait) between one run and the next, and the end of the
// input after the last run.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/key_decoder.h"

namespace console {

class ScriptedKeyBytes final : public KeyByteSource {
 public:
  explicit ScriptedKeyBytes(std::vector<std::string> runs) : runs_(std::move(runs)) {}

  int NextByte(int timeoutMs) override {
    while (run_ < runs_.size() && position_ == runs_[run_].size()) {
      ++run_;
      position_ = 0;
      if (timeoutMs >= 0 && run_ < runs_.size()) return kTimedOut;  // the pause
    }
    if (run_ == runs_.size()) return timeoutMs >= 0 ? kTimedOut : kEnded;
    return static_cast<unsigned char>(runs_[run_][position_++]);
  }

  bool Exhausted() const {
    std::size_t run = run_, position = position_;
    while (run < runs_.size() && position == runs_[run].size()) {
      ++run;
      position = 0;
    }
    return run == runs_.size();
  }

 private:
  std::vector<std::string> runs_;
  std::size_t run_ = 0;
  std::size_t position_ = 0;
};

}  // namespace console
