// Taking a real apart: significand and exponent of ordinary values,
// denormals and the largest values, the special kinds, and the extended
// encodings that no arithmetic produces.
#include "text/binary_value.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "testsupport/extended_encoding.h"

namespace text {
namespace {

void ExpectParts(const BinaryValue& b, Kind kind, bool negative, uint64_t significand, int exponent) {
  EXPECT_EQ(b.kind, kind);
  EXPECT_EQ(b.negative, negative);
  if (kind == Kind::kFinite) {
    EXPECT_EQ(b.significand, significand);
    EXPECT_EQ(b.exponent, exponent);
  }
}

TEST(BinaryValueTest, Double) {
  const uint64_t top = uint64_t{1} << 52;
  ExpectParts(Decompose(1.0), Kind::kFinite, false, top, -52);
  ExpectParts(Decompose(-0.375), Kind::kFinite, true, 3 * top / 2, -54);
  ExpectParts(Decompose(DBL_MAX), Kind::kFinite, false, 2 * top - 1, 1023 - 52);
  ExpectParts(Decompose(DBL_MIN), Kind::kFinite, false, top, -1074);
  ExpectParts(Decompose(std::numeric_limits<double>::denorm_min()), Kind::kFinite, false, 1, -1074);
  ExpectParts(Decompose(-0.0), Kind::kZero, true, 0, 0);
  ExpectParts(Decompose(-INFINITY), Kind::kInfinity, true, 0, 0);
  EXPECT_EQ(Decompose(std::numeric_limits<double>::quiet_NaN()).kind, Kind::kNan);
}

TEST(BinaryValueTest, Extended) {
  const uint64_t integerBit = uint64_t{1} << 63;
  ExpectParts(Decompose(1.0L), Kind::kFinite, false, integerBit, -63);
  ExpectParts(Decompose(-LDBL_MAX), Kind::kFinite, true, ~uint64_t{0}, 16383 - 63);
  ExpectParts(Decompose(LDBL_MIN), Kind::kFinite, false, integerBit, -16445);
  ExpectParts(Decompose(std::numeric_limits<long double>::denorm_min()), Kind::kFinite, false, 1, -16445);
  ExpectParts(Decompose(0.0L), Kind::kZero, false, 0, 0);
  ExpectParts(Decompose(static_cast<long double>(INFINITY)), Kind::kInfinity, false, 0, 0);
  EXPECT_EQ(Decompose(std::numeric_limits<long double>::quiet_NaN()).kind, Kind::kNan);
  // Encodings no arithmetic produces: a denormal with its integer bit set
  // has the denormals' scale; an unnormal and a pseudo-infinity are
  // not-a-number.
  ExpectParts(Decompose(ExtendedFromEncoding(0x8000, integerBit)), Kind::kFinite, true, integerBit, -16445);
  EXPECT_EQ(Decompose(ExtendedFromEncoding(0x3fff, 0x4000000000000000)).kind, Kind::kNan);
  EXPECT_EQ(Decompose(ExtendedFromEncoding(0x7fff, 0)).kind, Kind::kNan);
}

}  // namespace
}  // namespace text
