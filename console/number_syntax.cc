// Parsing of integer and real number tokens. The syntax is checked here by
// hand; only a token this code has validated (and copied with a terminating
// NUL) reaches strtold_l, which glibc rounds correctly to the nearest 80-bit
// value in the "C" locale, so the decimal separator is always the point.
#include "console/number_syntax.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of c as a digit of the given base, or -1 when it is none.
int DigitValue(char c, int base) {
  int digit = -1;
  if (c >= '0' && c <= '9') {
    digit = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    digit = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    digit = c - 'A' + 10;
  }
  return digit < base ? digit : -1;
}

// Removes a leading "+" or "-" from token; true when it was "-".
bool TakeSign(std::string_view& token) {
  if (token.empty() || (token[0] != '+' && token[0] != '-')) return false;
  bool negative = token[0] == '-';
  token.remove_prefix(1);
  return negative;
}

// Removes a base prefix from token and returns the base it selects (10 when
// there is none).
int TakeBasePrefix(std::string_view& token) {
  if (token.starts_with("0x")) {
    token.remove_prefix(2);
    return 16;
  }
  if (token.empty()) return 10;
  switch (token[0]) {
    case '$':
    case 'x':
    case 'X':
      token.remove_prefix(1);
      return 16;
    case '%':
      token.remove_prefix(1);
      return 2;
    case '&':
      token.remove_prefix(1);
      return 8;
    default:
      return 10;
  }
}

// The digits of `digits` in `base` as an unsigned value no larger than
// `limit`; false when a character is not a digit, there is no digit, or the
// value exceeds the limit.
bool AccumulateDigits(std::string_view digits, int base, uint64_t limit, uint64_t& magnitude) {
  if (digits.empty()) return false;
  uint64_t value = 0;
  for (char c : digits) {
    int digit = DigitValue(c, base);
    if (digit < 0) return false;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (value > limit) return false;  // stops before value * base can wrap
  }
  magnitude = value;
  return true;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerWord[i]) return false;
  }
  return true;
}

std::size_t CountDecimalDigits(std::string_view text, std::size_t from) {
  std::size_t count = 0;
  while (from + count < text.size() && IsDecimalDigit(text[from + count])) ++count;
  return count;
}

// The shape of a real token without its sign: digits, an optional point
// with digits, an optional exponent. mantissaDigits counts the digits
// before the exponent.
struct RealShape {
  bool valid = false;
  std::size_t mantissaDigits = 0;
};

RealShape CheckRealShape(std::string_view body) {
  RealShape shape;
  std::size_t at = CountDecimalDigits(body, 0);
  shape.mantissaDigits = at;
  if (at < body.size() && body[at] == '.') {
    std::size_t fraction = CountDecimalDigits(body, at + 1);
    shape.mantissaDigits += fraction;
    at += 1 + fraction;
  }
  if (at < body.size() && (body[at] == 'e' || body[at] == 'E')) {
    ++at;
    if (at < body.size() && (body[at] == '+' || body[at] == '-')) ++at;
    std::size_t exponentDigits = CountDecimalDigits(body, at);
    if (exponentDigits == 0) return shape;  // "1e", "1e+": malformed
    at += exponentDigits;
  }
  shape.valid = at == body.size();
  return shape;
}

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// The powers of ten that the 80-bit type holds exactly (5^27 < 2^64).
constexpr int kMaxExactPow10 = 27;
constexpr std::array<long double, kMaxExactPow10 + 1> kExactPow10 = [] {
  std::array<long double, kMaxExactPow10 + 1> powers{};
  powers[0] = 1.0L;
  for (int i = 1; i <= kMaxExactPow10; ++i) powers[i] = powers[i - 1] * 10.0L;
  return powers;
}();

// The common token in one exact step: when its significant digits fit in
// 64 bits and its scale is a power of ten held exactly, the value is one
// product or quotient of two exact operands, rounded once to nearest, which
// is what the full conversion gives. False for any other validated token.
bool ConvertShortReal(std::string_view body, bool negative, long double& value) {
  uint64_t digits = 0;
  int significantDigits = 0;
  int scale = 0;
  bool afterPoint = false;
  std::size_t at = 0;
  for (; at < body.size() && body[at] != 'e' && body[at] != 'E'; ++at) {
    if (body[at] == '.') {
      afterPoint = true;
      continue;
    }
    if (afterPoint) --scale;
    if (digits == 0 && body[at] == '0') continue;  // leading zeros
    if (++significantDigits > 19) return false;
    digits = digits * 10 + static_cast<uint64_t>(body[at] - '0');
  }
  if (at < body.size()) {  // the exponent, already checked: a sign, digits
    ++at;
    const bool negativeExponent = body[at] == '-';
    if (body[at] == '+' || body[at] == '-') ++at;
    int exponent = 0;
    for (; at < body.size(); ++at) {
      if (exponent > 100000) return false;
      exponent = exponent * 10 + (body[at] - '0');
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  long double result = static_cast<long double>(digits);
  if (digits != 0) {
    if (scale > kMaxExactPow10 || scale < -kMaxExactPow10) return false;
    result = scale >= 0 ? result * kExactPow10[scale] : result / kExactPow10[-scale];
  }
  value = negative ? -result : result;
  return true;
}

// Converts a validated real token (sign included) to the nearest 80-bit
// value. Tokens longer than the copy buffer are refused.
bool ConvertValidatedReal(std::string_view token, bool negative, long double& value) {
  constexpr std::size_t kMaxRealToken = 4096;
  if (token.size() > kMaxRealToken) return false;
  char copy[kMaxRealToken + 1];
  token.copy(copy, token.size());
  copy[token.size()] = '\0';
  char* end = nullptr;
  locale_t locale = CLocale();
  long double result = locale != static_cast<locale_t>(0) ? strtold_l(copy, &end, locale)
                                                          : std::strtold(copy, &end);
  if (end != copy + token.size()) return false;
  // An underflow to zero keeps the token's sign; an overflow is already
  // an infinity with the token's sign.
  value = std::copysign(result, negative ? -1.0L : 1.0L);
  return true;
}

}  // namespace

bool ParseIntegerToken(std::string_view token, int32_t& value) {
  constexpr uint64_t kUnsigned32Max = 0xFFFFFFFFu;
  constexpr uint64_t kPositiveMax = 0x7FFFFFFFu;
  constexpr uint64_t kNegativeMax = 0x80000000u;
  bool negative = TakeSign(token);
  int base = TakeBasePrefix(token);
  bool prefixed = base != 10;
  // A prefixed value without "-" may use all 32 bits (two's complement);
  // with "-" it, like a decimal value, must stay in the signed range.
  uint64_t limit = negative ? kNegativeMax : (prefixed ? kUnsigned32Max : kPositiveMax);
  uint64_t magnitude = 0;
  if (!AccumulateDigits(token, base, limit, magnitude)) return false;
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<int32_t>(bits);
  return true;
}

bool ParseRealToken(std::string_view token, long double& value) {
  std::string_view body = token;
  bool negative = TakeSign(body);
  long double sign = negative ? -1.0L : 1.0L;
  if (EqualsIgnoringCase(body, "inf")) {
    value = sign * std::numeric_limits<long double>::infinity();
    return true;
  }
  if (EqualsIgnoringCase(body, "nan")) {
    value = std::copysign(std::numeric_limits<long double>::quiet_NaN(), sign);
    return true;
  }
  RealShape shape = CheckRealShape(body);
  if (!shape.valid) return false;
  if (shape.mantissaDigits == 0) {  // ".", "-", "e5": a zero with the sign
    value = std::copysign(0.0L, sign);
    return true;
  }
  if (ConvertShortReal(body, negative, value)) return true;
  return ConvertValidatedReal(token, negative, value);
}
