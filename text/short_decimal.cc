// The short decimal form: the digits before and after the point in two
// tight loops into one 64-bit integer.
#include "text/short_decimal.h"

#include <cstddef>
#include <cstdint>

#include "text/decimal_powers.h"

namespace text {

namespace {

// The digits that fit a word, and the powers of ten that divide them
// exactly in the 80-bit type.
constexpr std::ptrdiff_t kMaxDigits = text::kMaxWordDigits;
using text::kExactLongPow10;
static_assert(kMaxDigits < static_cast<std::ptrdiff_t>(kExactLongPow10.size()));

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Appends the digits from `at` to `digits` (wrapping past 2^64, which the
// caller rejects by the count); returns where they end.
const char* TakeDigits(const char* at, const char* end, uint64_t& digits) {
  for (; at != end && IsDigit(*at); ++at) digits = digits * 10 + static_cast<uint64_t>(*at - '0');
  return at;
}

}  // namespace

bool ParseShortDecimal(std::string_view token, long double& value) {
  const char* at = token.data();
  const char* const end = at + token.size();
  const bool negative = at != end && *at == '-';
  if (at != end && (*at == '-' || *at == '+')) ++at;
  uint64_t digits = 0;
  const char* const integerEnd = TakeDigits(at, end, digits);
  std::ptrdiff_t fraction = 0;
  const char* stop = integerEnd;
  if (stop != end && *stop == '.') {
    stop = TakeDigits(integerEnd + 1, end, digits);
    fraction = stop - (integerEnd + 1);
  }
  const std::ptrdiff_t count = (integerEnd - at) + fraction;
  if (stop != end || count == 0 || count > kMaxDigits) return false;
  const long double magnitude = static_cast<long double>(digits) / kExactLongPow10[static_cast<std::size_t>(fraction)];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace text
