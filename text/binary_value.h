// A real taken apart: its sign, whether it is finite, zero, an infinity or
// not-a-number, and for a finite value |value| = significand * 2^exponent
// exactly, read from the bits of the IEEE double or of the x87 80-bit
// extended format. Nothing is rounded here; a denormal keeps the scale of
// the smallest normal exponent.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace text {

enum class Kind { kFinite, kZero, kInfinity, kNan };

struct BinaryValue {
  Kind kind = Kind::kFinite;
  bool negative = false;
  uint64_t significand = 0;
  int exponent = 0;
};

inline BinaryValue Decompose(double value) {
  static_assert(std::numeric_limits<double>::is_iec559);
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  BinaryValue b;
  b.negative = (bits >> 63) != 0;
  b.significand = bits & ((uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0x7ff) {
    b.kind = b.significand == 0 ? Kind::kInfinity : Kind::kNan;
  } else if (biased == 0) {
    b.exponent = -1074;
  } else {
    b.significand |= uint64_t{1} << 52;
    b.exponent = biased - 1075;
  }
  if (b.kind == Kind::kFinite && b.significand == 0) b.kind = Kind::kZero;
  return b;
}

// The x87 extended format keeps its integer bit explicitly. Encodings the
// processor rejects as operands (an integer bit that disagrees with a
// nonzero exponent) are taken as not-a-number; a denormal whose integer bit
// is set has the same scale as the other denormals.
inline BinaryValue Decompose(long double value) {
  static_assert(std::numeric_limits<long double>::digits == 64 &&
                    std::numeric_limits<long double>::max_exponent == 16384,
                "long double must be the 80-bit extended format");
  static_assert(std::endian::native == std::endian::little);
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  uint64_t mantissa;
  uint16_t signAndExponent;
  std::memcpy(&mantissa, bytes, sizeof mantissa);
  std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
  BinaryValue b;
  b.negative = (signAndExponent >> 15) != 0;
  b.significand = mantissa;
  const int biased = signAndExponent & 0x7fff;
  const bool integerBit = (mantissa >> 63) != 0;
  if (biased == 0x7fff) {
    b.kind = integerBit && (mantissa << 1) == 0 ? Kind::kInfinity : Kind::kNan;
  } else if (biased == 0) {
    b.exponent = -16445;
  } else if (!integerBit) {
    b.kind = Kind::kNan;
  } else {
    b.exponent = biased - 16383 - 63;
  }
  if (b.kind == Kind::kFinite && b.significand == 0) b.kind = Kind::kZero;
  return b;
}

}  // namespace text
