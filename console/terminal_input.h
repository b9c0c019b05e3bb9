// Keyboard input on a terminal: the edited console line and the key wait,
// both in raw mode. Bytes read but not used yet (typeahead) are kept for
// the next line or key wait. The console output is written out before any
// read that may block.
#pragma once

#include <cstddef>

namespace console {

// One edited line into out (room for LineEditor::kMaxLength bytes). Drawn
// on the terminal when standard output is one; otherwise only the finished
// line and LF are written, as a redirected input's echo. False when the
// input ended (Ctrl-D on an empty line, hang-up).
bool ReadTerminalLine(char* out, std::size_t& length);

// Waits for one key. A sequence key (arrow, function key...) also leaves a
// pending second part, which ends the next key wait at once.
void WaitForTerminalKey();

}  // namespace console
