// The digit writer's one routine that is not on the usual field's path: all
// the digits of a 128-bit integer, in groups of 19 taken off by division.
#include "console/digit_writer.h"

namespace console::number_text {

namespace {

constexpr uint64_t kTenPow19 = 10000000000000000000u;

// floor(v / 10^19). Below 2^82, v / 2^19 is below 2^63 and the division by
// 5^19 is one by a reciprocal.
Uint128 DivideByTenPow19(Uint128 v) {
  if ((v >> 82) == 0) return DivideByPow5(static_cast<uint64_t>(v >> 19), 19);
  return v / kTenPow19;
}

}  // namespace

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

}  // namespace console::number_text
