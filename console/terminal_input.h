// Keyboard input on a terminal: the edited console line and the key wait,
// both in raw mode. Bytes read but not used yet (typeahead) are kept for
// the next line or key wait. The console output is written out before any
// read that may block.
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

// One edited line into out (room for LineEditor::kMaxLength bytes). Drawn
// on the terminal when standard output is one; otherwise only the finished
// line and LF are written, as a redirected input's echo. False when the
// input ended (Ctrl-D on an empty line, hang-up).
bool ReadTerminalLine(char* out, std::size_t& length);

// Waits for one key. A sequence key (arrow, function key...) also leaves a
// pending second part, which ends the next key wait at once.
void WaitForTerminalKey();

}  // namespace console
