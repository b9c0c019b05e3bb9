// Real number tokens: an optional sign, decimal digits with an optional
// point, an optional exponent (E or e, an optional sign, digits); or the
// words Inf and Nan in any letter case. A token with no digit before the
// exponent (".", "-", "e5") is a zero with its sign; "1e" is malformed. The
// value is the nearest 80-bit extended one (an overflow gives an infinity
// with the token's sign, an underflow a zero with its sign). The token can
// be handed over in pieces of any size and may be of any length: only its
// leading significant digits are kept, as many as can decide the rounding,
// and for the rest one bit tells whether any of them was not zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace text {

class RealTokenReader {
 public:
  // The exact decimal expansion of any value halfway between two
  // neighbouring 80-bit values, or at the edge of their range, has at most
  // 11515 significant digits (an odd 65-bit number times 5^16446 at the
  // bottom of the range). A token that agrees with another on this many
  // leading significant digits lies on the same side of every such point,
  // so it rounds alike, unless one of them stops exactly on the point:
  // hence the bit that remembers a dropped nonzero digit.
  static constexpr std::size_t kKeptDigits = 11520;

  // The next characters of the token.
  void Take(std::string_view piece);
  // The value of the whole token; false (value untouched) when malformed.
  // Call once: the kept digits become the text of the conversion.
  bool Finish(long double& value);

 private:
  enum class Stage : uint8_t {
    kSign, kStart, kInteger, kFraction, kExponentStart, kExponentSign, kExponent, kWord, kMalformed,
  };
  // Room after the digits for the conversion text: a digit for the dropped
  // ones, "e", the exponent's sign and 19 digits, and the closing NUL.
  static constexpr std::size_t kTextRoom = 24;

  // A run of mantissa digits from `at`; returns where it ends.
  const char* TakeMantissaDigits(const char* at, const char* end);
  // Any character but a mantissa digit, by the stage.
  void TakeOtherCharacter(char c);
  // The first character after the sign.
  void TakeStartCharacter(char c);
  void TakeExponentDigit(char c);
  // The magnitude of a token with at least one nonzero digit.
  long double Magnitude();

  Stage stage_ = Stage::kSign;
  bool negative_ = false;
  bool droppedNonZero_ = false;
  bool negativeExponent_ = false;
  uint8_t wordLength_ = 0;
  char word_[3];
  std::size_t keptDigits_ = 0;
  // The kept digits read as an integer, times 10^(scale_ + written
  // exponent), is the value (short of the dropped digits). The scale moves
  // by one per character at most, so it cannot overflow.
  int64_t scale_ = 0;
  int64_t exponent_ = 0;  // the written exponent's digits, saturated
  char digits_[kKeptDigits + kTextRoom];
};

// The whole token at once.
bool ParseRealToken(std::string_view token, long double& value);

}  // namespace text
