// The editing rules of one console line, as a state machine with no input
// or output of its own: a key goes in, the line and its cursor change, and
// the outcome says whether the line goes on, was ended by Enter, or the
// input ended (Ctrl-D on an empty line, or the terminal went away).
#pragma once

#include <cstddef>
#include <string_view>

#include "console/key_decoder.h"

namespace console {

class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 254;

  enum class Outcome { kEditing, kLineEnded, kInputEnded };

  // Printable characters (codes 32..126) are inserted at the cursor while
  // the line has room; Backspace (127 or 8) and Ctrl-S delete the character
  // before the cursor; Esc and Ctrl-Y erase the line; Left, Right, Home and
  // End move; Enter (CR or LF) ends the line; Ctrl-D on an empty line ends
  // the input. Every other key (Ctrl-Z, other control codes, bytes above
  // 126, other sequences) changes nothing.
  Outcome Apply(const Key& key);

  std::string_view text() const { return {text_, length_}; }
  std::size_t cursor() const { return cursor_; }

 private:
  Outcome ApplyCharacter(unsigned char code);
  void Insert(char c);
  void DeleteBeforeCursor();
  void Erase();

  char text_[kMaxLength] = {};
  std::size_t length_ = 0;
  std::size_t cursor_ = 0;
};

}  // namespace console
