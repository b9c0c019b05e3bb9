// RealTokenReader: the shape of the token is checked one character at a
// time while the significant digits are kept (leading zeros only move the
// scale). A short token whose digits fit in 64 bits and whose scale is a
// power of ten held exactly is one product or quotient rounded once; any
// other becomes the text "DIGITSeEXPONENT" for strtold, which glibc rounds
// correctly. That text has no decimal point, so the locale cannot change it.
#include "text/real_token.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/decimal_powers.h"

namespace text {

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool IsExponentLetter(char c) { return c == 'e' || c == 'E'; }

// The first letters of the words Inf and Nan.
bool BeginsWord(char c) { return c == 'i' || c == 'I' || c == 'n' || c == 'N'; }

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerWord[i]) return false;
  }
  return true;
}

// A written exponent this large already makes every nonzero token an
// infinity or a zero; further digits change nothing, so it stops growing.
constexpr int64_t kExponentCeiling = 1'000'000'000'000'000;

// The powers of ten that the 80-bit type holds exactly, and the digits
// that fit a word.
using text::kExactLongPow10;
constexpr int kMaxExactPow10 = text::kMaxWordPow5;
constexpr std::size_t kMaxExactDigits = text::kMaxWordDigits;

}  // namespace

void RealTokenReader::TakeStartCharacter(char c) {
  if (c == '.') {
    stage_ = Stage::kFraction;
  } else if (IsExponentLetter(c)) {
    stage_ = Stage::kExponentStart;
  } else if (BeginsWord(c)) {
    stage_ = Stage::kWord;
    word_[0] = c;
    wordLength_ = 1;
  } else {
    stage_ = Stage::kMalformed;
  }
}

const char* RealTokenReader::TakeMantissaDigits(const char* at, const char* end) {
  // Locals, since a store into digits_ may alias any member.
  const int64_t pointStep = stage_ == Stage::kFraction ? 1 : 0;
  std::size_t kept = keptDigits_;
  int64_t scale = scale_;
  bool droppedNonZero = droppedNonZero_;
  for (; at != end && IsDecimalDigit(*at); ++at) {
    if (kept < kKeptDigits && (kept != 0 || *at != '0')) {
      digits_[kept++] = *at;
      scale -= pointStep;
    } else if (kept == 0) {  // a leading zero: only its place counts
      scale -= pointStep;
    } else {  // past the kept digits
      droppedNonZero = droppedNonZero || *at != '0';
      scale += 1 - pointStep;
    }
  }
  keptDigits_ = kept;
  scale_ = scale;
  droppedNonZero_ = droppedNonZero;
  return at;
}

void RealTokenReader::TakeExponentDigit(char c) {
  stage_ = Stage::kExponent;
  if (exponent_ < kExponentCeiling) exponent_ = exponent_ * 10 + (c - '0');
}

void RealTokenReader::TakeOtherCharacter(char c) {
  switch (stage_) {
    case Stage::kSign:
      if (c == '+' || c == '-') {
        negative_ = c == '-';
        stage_ = Stage::kStart;
      } else {
        TakeStartCharacter(c);
      }
      break;
    case Stage::kStart:
      TakeStartCharacter(c);
      break;
    case Stage::kInteger:
    case Stage::kFraction:
      if (c == '.' && stage_ == Stage::kInteger) {
        stage_ = Stage::kFraction;
      } else if (IsExponentLetter(c)) {
        stage_ = Stage::kExponentStart;
      } else {
        stage_ = Stage::kMalformed;
      }
      break;
    case Stage::kExponentStart:
      if (c == '+' || c == '-') {
        negativeExponent_ = c == '-';
        stage_ = Stage::kExponentSign;
        break;
      }
      [[fallthrough]];
    case Stage::kExponentSign:
    case Stage::kExponent:
      if (IsDecimalDigit(c)) {
        TakeExponentDigit(c);
      } else {
        stage_ = Stage::kMalformed;
      }
      break;
    case Stage::kWord:
      if (wordLength_ == sizeof word_) {
        stage_ = Stage::kMalformed;
      } else {
        word_[wordLength_++] = c;
      }
      break;
    case Stage::kMalformed:
      break;
  }
}

void RealTokenReader::Take(std::string_view piece) {
  const char* at = piece.data();
  const char* const end = at + piece.size();
  while (at != end && stage_ != Stage::kMalformed) {
    const bool inMantissa = stage_ == Stage::kSign || stage_ == Stage::kStart ||
                            stage_ == Stage::kInteger || stage_ == Stage::kFraction;
    if (inMantissa && IsDecimalDigit(*at)) {
      if (stage_ != Stage::kFraction) stage_ = Stage::kInteger;
      at = TakeMantissaDigits(at, end);
    } else {
      TakeOtherCharacter(*at++);
    }
  }
}

long double RealTokenReader::Magnitude() {
  const int64_t exponent = scale_ + (negativeExponent_ ? -exponent_ : exponent_);
  if (!droppedNonZero_ && keptDigits_ <= kMaxExactDigits && exponent >= -kMaxExactPow10 &&
      exponent <= kMaxExactPow10) {
    uint64_t digits = 0;
    for (std::size_t i = 0; i < keptDigits_; ++i) digits = digits * 10 + static_cast<uint64_t>(digits_[i] - '0');
    const long double kept = static_cast<long double>(digits);
    return exponent >= 0 ? kept * kExactLongPow10[exponent] : kept / kExactLongPow10[-exponent];
  }
  // The dropped digits, when one of them is not zero, are stood in for by
  // one more digit 1: it lies strictly between the kept digits and the next
  // number of their length, as the dropped digits do.
  std::size_t length = keptDigits_;
  int64_t textExponent = exponent;
  if (droppedNonZero_) {
    digits_[length++] = '1';
    --textExponent;
  }
  digits_[length++] = 'e';
  char* end = std::to_chars(digits_ + length, digits_ + sizeof digits_ - 1, textExponent).ptr;
  *end = '\0';
  return std::strtold(digits_, nullptr);
}

bool RealTokenReader::Finish(long double& value) {
  const long double sign = negative_ ? -1.0L : 1.0L;
  switch (stage_) {
    case Stage::kMalformed:
    case Stage::kExponentStart:  // "1e"
    case Stage::kExponentSign:   // "1e+"
      return false;
    case Stage::kWord: {
      const std::string_view word(word_, wordLength_);
      if (EqualsIgnoringCase(word, "inf")) {
        value = sign * std::numeric_limits<long double>::infinity();
      } else if (EqualsIgnoringCase(word, "nan")) {
        value = std::copysign(std::numeric_limits<long double>::quiet_NaN(), sign);
      } else {
        return false;
      }
      return true;
    }
    default:
      // No digit, or zeros only (".", "-", "e5", "0e99999"): a zero with the sign.
      value = std::copysign(keptDigits_ == 0 ? 0.0L : Magnitude(), sign);
      return true;
  }
}

bool ParseRealToken(std::string_view token, long double& value) {
  RealTokenReader reader;
  reader.Take(token);
  return reader.Finish(value);
}

}  // namespace text
