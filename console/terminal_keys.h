// The keys of a terminal, read ahead: the bytes the terminal gave and not
// taken yet, and their decoder. They live in the console's state for the
// whole run, so a key typed while the program worked is not lost.
#pragma once

#include <cstddef>

#include "console/key_decoder.h"

namespace console {

// The terminal's bytes, read as many at a time as are there; those not
// taken yet wait for the next key.
class TerminalByteSource final : public KeyByteSource {
 public:
  int NextByte(int timeoutMs) override;

 private:
  char buffer_[256] = {};
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  bool ended_ = false;
};

// The keys of a terminal input, made at its first read and kept for the
// rest of the run (in the console's state), so a byte read ahead during one
// line (or typed while the program worked, as the terminal stays in raw
// mode) is the first key of the next request.
struct TerminalKeys {
  TerminalByteSource bytes;
  KeyDecoder decoder{bytes};
  // The second part of a sequence key met by a key wait: it ends the next
  // key wait at once.
  bool secondPartPending = false;
};

}  // namespace console
