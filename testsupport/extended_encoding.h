// For the unit tests of written reals: an 80-bit extended value made from
// its two fields, so that tests can reach the encodings no arithmetic
// produces (unnormals, pseudo-infinities, pseudo-denormals) as well as any
// other bit pattern.
#pragma once

#include <cstdint>
#include <cstring>

// The value whose sign-and-exponent word and 64-bit mantissa (the integer
// bit included) are the ones given.
inline long double ExtendedFromEncoding(uint16_t signAndExponent, uint64_t mantissa) {
  long double v = 0;
  std::memcpy(&v, &mantissa, sizeof mantissa);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signAndExponent, sizeof signAndExponent);
  return v;
}
