// The digit writer's routines for long integers, which the usual field
// meets seldom: 9 to 20 digits of a word in groups of 8, and all the digits
// of a 128-bit integer in groups of 19.
#include "text/digit_writer.h"

namespace text {

namespace {

constexpr uint64_t kTenPow19 = kPow10[19];  // the largest power of ten in a word

// floor(v / 10^19). Below 2^82, v / 2^19 is below 2^63 and the division by
// 5^19 is one by a reciprocal.
Uint128 DivideByTenPow19(Uint128 v) {
  if ((v >> 82) == 0) return DivideByPow5(static_cast<uint64_t>(v >> 19), 19);
  return v / kTenPow19;
}

}  // namespace

char* WriteLongDigits(uint64_t v, int n, char* p) {
  if (n > 16) {
    const uint64_t top = v / kTenPow16;
    p = WriteDigits(static_cast<uint32_t>(top), n - 16, p);
    v -= top * kTenPow16;
    n = 16;
  }
  const uint64_t high = v / kTenPow8;
  p = WriteDigits(static_cast<uint32_t>(high), n - 8, p);
  return WriteDigitsOf<8>(static_cast<uint32_t>(v - high * kTenPow8), p);
}

int WriteWideInteger(Uint128 v, char* out) {
  uint64_t parts[2];
  int partCount = 0;
  while (v >= kTenPow19) {
    const Uint128 high = DivideByTenPow19(v);
    parts[partCount++] = static_cast<uint64_t>(v - high * kTenPow19);
    v = high;
  }
  const uint64_t top = static_cast<uint64_t>(v);
  char* p = WriteWideDigits(top, DigitCount(top), out);
  while (partCount > 0) p = WriteWideDigits(parts[--partCount], 19, p);
  return static_cast<int>(p - out);
}

}  // namespace text
