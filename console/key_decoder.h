// Turns terminal input bytes into keys: a plain byte is a character key
// (control codes included), a well-formed UTF-8 character is one key, and
// the escape sequences of the arrows, Home, End and the function keys are
// one key each. A lone Esc is told from the start of a sequence by a short
// wait for the next byte; Esc followed in that time by a byte that starts no
// sequence is Alt with that key (a UTF-8 character taken whole), one key.
// The bytes of one character also come within that time, or the lead byte
// stands alone.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/utf8.h"

namespace console {

enum class KeyKind {
  kCharacter,      // `code` holds the byte (a control code, ASCII or a stray byte >= 128)
  kUtf8Character,  // a well-formed character of two to four bytes, in `text`
  kEscape,         // Esc alone
  kAlt,            // Esc followed at once by a byte or a character: Alt with that key
  kLeft, kRight, kUp, kDown, kHome, kEnd,
  kFunction,       // F1..F12
  kOtherSequence,  // any other (or cut) escape sequence
  kRedrawRequest,  // no key: the terminal was resized, or the program continued after a stop
  kEndOfInput,     // the terminal input ended (hang-up or read error)
};

struct Key {
  KeyKind kind = KeyKind::kCharacter;
  unsigned char code = 0;  // the first byte of the key's character
  char bytes[text::utf8::kMaxCharacterLength] = {};
  std::size_t length = 0;  // of bytes, for kUtf8Character and kAlt

  std::string_view text() const { return {bytes, length}; }
};

// A key sent as an escape sequence: in a key wait it counts as a two-part
// key whose second part satisfies the next wait.
bool IsSequenceKey(KeyKind kind);

class KeyByteSource {
 public:
  static constexpr int kTimedOut = -1;
  static constexpr int kEnded = -2;
  static constexpr int kRedrawRequested = -3;
  virtual ~KeyByteSource() = default;
  // The next byte (0..255), kTimedOut when none came within timeoutMs
  // (timeoutMs < 0: wait without limit), kEnded at the end of the input;
  // kRedrawRequested instead of a byte while waiting without limit when the
  // line being edited is to be drawn again.
  virtual int NextByte(int timeoutMs) = 0;
};

class KeyDecoder {
 public:
  // How long a byte may take to count as part of a sequence (or of Alt
  // with a key, or of one UTF-8 character).
  static constexpr int kSequenceTimeoutMs = 50;
  // Longest parameter run of a sequence before it is given up as malformed.
  static constexpr int kMaxSequenceLength = 16;

  explicit KeyDecoder(KeyByteSource& source) : source_(source) {}
  Key Next();

 private:
  int Take(int timeoutMs);
  Key DecodeControlSequence();
  Key DecodeSingleShift();
  // The key that begins with `first`: a plain byte or a UTF-8 character.
  Key DecodeCharacter(int first);

  KeyByteSource& source_;
  int pushedBack_ = -1;
};

}  // namespace console
