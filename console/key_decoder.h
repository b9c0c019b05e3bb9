// Turns terminal input bytes into keys: a plain byte is a character key
// (control codes included), and the escape sequences of the arrows, Home,
// End and the function keys are one key each. A lone Esc is told from the
// start of a sequence by a short wait for the next byte; Esc followed by a
// byte that starts no sequence is Esc, and that byte is the next key.
#pragma once

namespace console {

enum class KeyKind {
  kCharacter,      // `code` holds the byte
  kEscape,         // Esc alone
  kLeft, kRight, kUp, kDown, kHome, kEnd,
  kFunction,       // F1..F12
  kOtherSequence,  // any other (or cut) escape sequence
  kEndOfInput,     // the terminal input ended (hang-up or read error)
};

struct Key {
  KeyKind kind = KeyKind::kCharacter;
  unsigned char code = 0;
};

// A key sent as an escape sequence: in a key wait it counts as a two-part
// key whose second part satisfies the next wait.
bool IsSequenceKey(KeyKind kind);

class KeyByteSource {
 public:
  static constexpr int kTimedOut = -1;
  static constexpr int kEnded = -2;
  virtual ~KeyByteSource() = default;
  // The next byte (0..255), kTimedOut when none came within timeoutMs
  // (timeoutMs < 0: wait without limit), kEnded at the end of the input.
  virtual int NextByte(int timeoutMs) = 0;
};

class KeyDecoder {
 public:
  // How long a byte may take to count as part of a sequence.
  static constexpr int kSequenceTimeoutMs = 50;
  // Longest parameter run of a sequence before it is given up as malformed.
  static constexpr int kMaxSequenceLength = 16;

  explicit KeyDecoder(KeyByteSource& source) : source_(source) {}
  Key Next();

 private:
  int Take(int timeoutMs);
  Key DecodeControlSequence();
  Key DecodeSingleShift();

  KeyByteSource& source_;
  int pushedBack_ = -1;
};

}  // namespace console
