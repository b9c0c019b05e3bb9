// Escape sequence decoding for the keys both xterm-like terminals and the
// Linux console send: CSI final letters (A B C D H F, P Q R S), CSI number
// '~' (1/7 Home, 4/8 End, 11..24 function keys), SS3 letters (ESC O ...) and
// the Linux console's ESC [ [ A..E for F1..F5. Modifier parameters are
// ignored: Ctrl-Right is still Right.
#include "console/key_decoder.h"

#include "console/escape_sequences.h"

using namespace text;

namespace console {

namespace {

constexpr int kEsc = static_cast<unsigned char>(escape::kEscape);

KeyKind KindOfFinalLetter(int letter) {
  if (letter >= escape::kFirstFunctionKey && letter <= escape::kLastFunctionKey) return KeyKind::kFunction;
  switch (letter) {
    case escape::kCursorUp: return KeyKind::kUp;
    case escape::kCursorDown: return KeyKind::kDown;
    case escape::kCursorRight: return KeyKind::kRight;
    case escape::kCursorLeft: return KeyKind::kLeft;
    case escape::kHomeKey: return KeyKind::kHome;
    case escape::kEndKey: return KeyKind::kEnd;
    default: return KeyKind::kOtherSequence;
  }
}

KeyKind KindOfTildeNumber(int number) {
  if (number == 1 || number == 7) return KeyKind::kHome;
  if (number == 4 || number == 8) return KeyKind::kEnd;
  if (number >= 11 && number <= 24) return KeyKind::kFunction;
  return KeyKind::kOtherSequence;
}

}  // namespace

bool IsSequenceKey(KeyKind kind) {
  switch (kind) {
    case KeyKind::kLeft: case KeyKind::kRight: case KeyKind::kUp: case KeyKind::kDown:
    case KeyKind::kHome: case KeyKind::kEnd: case KeyKind::kFunction: case KeyKind::kOtherSequence:
      return true;
    default:
      return false;
  }
}

int KeyDecoder::Take(int timeoutMs) {
  if (pushedBack_ >= 0) {
    const int byte = pushedBack_;
    pushedBack_ = -1;
    return byte;
  }
  return source_.NextByte(timeoutMs);
}

Key KeyDecoder::Next() {
  const int first = Take(-1);
  if (first == KeyByteSource::kRedrawRequested) return {KeyKind::kRedrawRequest, 0};
  if (first < 0) return {KeyKind::kEndOfInput, 0};
  if (first != kEsc) return DecodeCharacter(first);
  const int second = Take(kSequenceTimeoutMs);
  if (second == escape::kControlSequence) return DecodeControlSequence();
  if (second == escape::kSingleShift) return DecodeSingleShift();
  if (second < 0 || second == kEsc) {
    if (second == kEsc) pushedBack_ = second;
    return {KeyKind::kEscape, kEsc};
  }
  Key alt = DecodeCharacter(second);
  if (alt.length == 0) {
    alt.bytes[0] = static_cast<char>(alt.code);
    alt.length = 1;
  }
  alt.kind = KeyKind::kAlt;
  return alt;
}

// A lead byte takes its continuation bytes while they come in time and fit;
// the first byte that does not fit is kept for the next key, and the lead
// then stands alone as a stray byte (which the line editor ignores).
Key KeyDecoder::DecodeCharacter(int first) {
  const auto lead = static_cast<unsigned char>(first);
  Key key{KeyKind::kCharacter, lead};
  const std::size_t length = utf8::LengthFromLead(lead);
  if (length < 2) return key;
  key.bytes[0] = static_cast<char>(lead);
  for (std::size_t i = 1; i < length; ++i) {
    const int next = Take(kSequenceTimeoutMs);
    if (next < 0) return {KeyKind::kCharacter, lead};
    const auto byte = static_cast<unsigned char>(next);
    if (i == 1 ? !utf8::MayFollowLead(lead, byte) : !utf8::IsContinuation(byte)) {
      pushedBack_ = next;
      return {KeyKind::kCharacter, lead};
    }
    key.bytes[i] = static_cast<char>(byte);
  }
  key.kind = KeyKind::kUtf8Character;
  key.length = length;
  return key;
}

Key KeyDecoder::DecodeControlSequence() {
  int number = 0;
  bool inFirstParameter = true;
  for (int length = 0; length < kMaxSequenceLength; ++length) {
    const int byte = Take(kSequenceTimeoutMs);
    if (byte < 0) return {KeyKind::kOtherSequence, 0};
    if (length == 0 && byte == escape::kLinuxFunctionKey) {  // Linux console F1..F5
      const int letter = Take(kSequenceTimeoutMs);
      const bool known = letter >= escape::kFirstLinuxFunctionKey && letter <= escape::kLastLinuxFunctionKey;
      return {known ? KeyKind::kFunction : KeyKind::kOtherSequence, 0};
    }
    if (byte >= '0' && byte <= '9') {
      if (inFirstParameter && number < 1000) number = number * 10 + (byte - '0');
      continue;
    }
    if (byte >= 0x20 && byte <= 0x3F) {  // other parameter and intermediate bytes
      inFirstParameter = false;
      continue;
    }
    if (byte >= 0x40 && byte <= 0x7E) {
      return {byte == escape::kNumberedKey ? KindOfTildeNumber(number) : KindOfFinalLetter(byte), 0};
    }
    return {KeyKind::kOtherSequence, 0};  // a byte that has no place in a sequence
  }
  return {KeyKind::kOtherSequence, 0};
}

Key KeyDecoder::DecodeSingleShift() {
  const int letter = Take(kSequenceTimeoutMs);
  if (letter < 0) return {KeyKind::kOtherSequence, 0};
  return {KindOfFinalLetter(letter), 0};
}

}  // namespace console
