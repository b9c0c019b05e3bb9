// FixedField and IntegerField: the text of a written number, built inside
// the object. A real is taken apart into significand x 2^exponent
// (console/binary_value.h) and written by the short route
// (console/fixed_short.h) when it takes the value, by the general route
// (console/fixed_general.h) otherwise; both round by the same two rules
// (console/fixed_rounding.h) and give the same text.
#include "text/fixed_field.h"

#include <algorithm>

#include "text/binary_value.h"
#include "text/decimal_powers.h"
#include "text/digit_writer.h"
#include "text/fixed_general.h"
#include "text/fixed_rounding.h"
#include "text/fixed_short.h"

namespace text {

namespace {

// Writes the field into out (kCapacity characters); returns its length.
template <int kPrecision, typename Real>
std::size_t WriteFixed(Real value, int width, int decimals, char* out) {
  decimals = std::clamp(decimals, 0, FixedField::kMaxDecimals);
  const BinaryValue b = Decompose(value);
  uint64_t scaled;
  if (RoundShort<kPrecision>(b, decimals, scaled)) return WriteScaled(b.negative, scaled, width, decimals, out);
  return WriteFixedGeneral(value, width, decimals, out);
}

}  // namespace

FixedField::FixedField(long double value, int width, int decimals)
    : length_(WriteFixed<kExtendedDigits>(value, width, decimals, text_)) {}

FixedField::FixedField(double value, int width, int decimals)
    : length_(WriteFixed<kDoubleDigits>(value, width, decimals, text_)) {}

IntegerField::IntegerField(int64_t value, int width) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const int sign = negative ? 1 : 0;
  const int room = std::min(width, FixedField::kMaxWidth) - sign;  // for the digits
  if (magnitude < kTenPow8) {
    const uint32_t v = static_cast<uint32_t>(magnitude);
    length_ = WithDigitCount(v, [&](auto count) {
      char* p = AlignRight(text_, count, room);
      *p = '-';
      return static_cast<std::size_t>(WriteDigitsOf<count>(v, p + sign) - text_);
    });
    return;
  }
  const int count = DigitCount(magnitude);
  char* p = AlignRight(text_, count, room);
  *p = '-';
  length_ = static_cast<std::size_t>(WriteLongDigits(magnitude, count, p + sign) - text_);
}

}  // namespace text
