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

  // Printable characters (codes 32..126, and well-formed UTF-8 characters
  // kept whole) are inserted at the cursor while the line has room for all
  // their bytes; Backspace (127 or 8) and Ctrl-S delete the character before
  // the cursor; Esc and Ctrl-Y erase the line; Left, Right, Home and End
  // move, a character at a time (a character with the combining marks that
  // follow it, which share its columns); Enter (CR or LF) ends the line; Ctrl-D on
  // an empty line ends the input. Every other key (Ctrl-Z, other control
  // codes, stray bytes above 126, Alt with a key, other sequences) changes
  // nothing. The length and the cursor count bytes.
  Outcome Apply(const Key& key);

  std::string_view text() const { return {text_, length_}; }
  std::size_t cursor() const { return cursor_; }

 private:
  Outcome ApplyCharacter(unsigned char code);
  void Insert(std::string_view character);
  void DeleteBeforeCursor();
  void Erase();
  std::size_t CodeStartBefore(std::size_t position) const;
  bool CombiningMarkAt(std::size_t position) const;
  std::size_t CharacterStartBefore(std::size_t position) const;
  std::size_t CharacterEndAfter(std::size_t position) const;

  char text_[kMaxLength] = {};
  std::size_t length_ = 0;
  std::size_t cursor_ = 0;
};

}  // namespace console
