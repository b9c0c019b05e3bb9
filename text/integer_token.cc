// IntegerTokenReader: the sign and the base prefix one character at a
// time, then the digits in runs. The magnitude is checked against the limit
// after every digit, so it stays far from wrapping around and a token of
// any length is read in the same few bytes.
#include "text/integer_token.h"

namespace text {

namespace {

// The value of c as a digit of the given base, or -1 when it is none.
int DigitValue(char c, uint32_t base) {
  int digit = -1;
  if (c >= '0' && c <= '9') {
    digit = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    digit = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    digit = c - 'A' + 10;
  }
  return digit < static_cast<int>(base) ? digit : -1;
}

// The base a prefix character selects, or 0 when c is no prefix ("0x" is
// recognised by its two characters, not here).
uint32_t PrefixBase(char c) {
  switch (c) {
    case '$':
    case 'x':
    case 'X':
      return 16;
    case '%':
      return 2;
    case '&':
      return 8;
    default:
      return 0;
  }
}

}  // namespace

bool IntegerTokenReader::TakeLeadingCharacter(char c) {
  switch (stage_) {
    case Stage::kSign:
      stage_ = Stage::kPrefix;
      if (c != '+' && c != '-') return false;
      negative_ = c == '-';
      return true;
    case Stage::kPrefix:
      if (const uint32_t base = PrefixBase(c); base != 0) {
        base_ = base;
        stage_ = Stage::kDigits;
        return true;
      }
      if (c != '0') {
        stage_ = Stage::kDigits;
        return false;
      }
      anyDigit_ = true;  // a decimal 0, unless an "x" makes it the prefix "0x"
      stage_ = Stage::kAfterZero;
      return true;
    case Stage::kAfterZero:
      stage_ = Stage::kDigits;
      if (c != 'x') return false;
      base_ = 16;
      anyDigit_ = false;
      return true;
    default:
      return false;
  }
}

void IntegerTokenReader::TakeDigits(std::string_view digits) {
  constexpr uint64_t kUnsigned32Max = 0xFFFFFFFFu;
  constexpr uint64_t kPositiveMax = 0x7FFFFFFFu;
  constexpr uint64_t kNegativeMax = 0x80000000u;
  // A prefixed value may use all 32 bits (two's complement, negated with
  // wrap-around by a "-"); a decimal one must stay in the signed range.
  const uint64_t limit = base_ != 10 ? kUnsigned32Max : (negative_ ? kNegativeMax : kPositiveMax);
  uint64_t magnitude = magnitude_;
  for (char c : digits) {
    const int digit = DigitValue(c, base_);
    if (digit < 0) {
      stage_ = Stage::kMalformed;
      return;
    }
    magnitude = magnitude * base_ + static_cast<uint64_t>(digit);
    if (magnitude > limit) {
      stage_ = Stage::kMalformed;
      return;
    }
  }
  magnitude_ = magnitude;
  anyDigit_ = anyDigit_ || !digits.empty();
}

void IntegerTokenReader::Take(std::string_view piece) {
  while (!piece.empty() && stage_ != Stage::kDigits && stage_ != Stage::kMalformed) {
    if (TakeLeadingCharacter(piece.front())) piece.remove_prefix(1);
  }
  if (stage_ == Stage::kDigits) TakeDigits(piece);
}

bool IntegerTokenReader::Finish(int32_t& value) const {
  if (stage_ == Stage::kMalformed || !anyDigit_) return false;
  uint32_t bits = static_cast<uint32_t>(magnitude_);
  if (negative_) bits = 0u - bits;
  value = static_cast<int32_t>(bits);
  return true;
}

bool ParseIntegerToken(std::string_view token, int32_t& value) {
  IntegerTokenReader reader;
  reader.Take(token);
  return reader.Finish(value);
}

}  // namespace text
