// The shortest decimal text of an 80-bit value, checked against the
// standard library's std::to_chars, byte for byte, on values of every
// kind: typed decimals, results of arithmetic, powers of two (ties between
// two shortest candidates), whole numbers above 2^63, the ends of the
// integer route's ranges, and every magnitude outside them. Each text is
// also read back (strtold) to the same bits.
#include "text/shortest_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Shortest(long double value) {
  char out[text::kShortestDecimalCapacity];
  return std::string(out, text::WriteShortestDecimal(value, out));
}

std::string StandardLibrary(long double value) {
  char out[64];
  const auto result = std::to_chars(out, out + sizeof out, value);
  return std::string(out, result.ptr);
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(ShortestDecimal, KnownTexts) {
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0L, "0"},
      {-0.0L, "-0"},
      {1.0L, "1"},
      {-10.0L, "-10"},
      {0.1L, "0.1"},
      {1.5L, "1.5"},
      {1234.5678L, "1234.5678"},
      {-7.0710678118654752440L, "-7.071067811865475244"},
      {1.0L / 3, "0.33333333333333333334"},
      {1e20L, "1e+20"},
      {1e-7L, "1e-07"},
      {std::ldexp(1.0L, -29), "1.8626451492309570312e-09"},  // a tie: the even digit
      {std::ldexp(1.0L, 69), "590295810358705651712"},       // a whole number: all its digits
      {std::numeric_limits<long double>::max(), "1.189731495357231765e+4932"},
      {std::numeric_limits<long double>::infinity(), "inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shortest(c.value), c.text) << c.text;
    EXPECT_EQ(Shortest(c.value), StandardLibrary(c.value)) << c.text;
  }
}

TEST(ShortestDecimal, EqualsTheStandardLibraryAndReadsBack) {
  std::mt19937_64 random(20261212);
  auto randomBits = [&](int lowestExponent, int span) {
    unsigned char bytes[16] = {};
    const uint64_t significand = random() | (uint64_t{1} << 63);
    uint16_t signAndExponent = static_cast<uint16_t>(16383 + lowestExponent + static_cast<int>(random() % span));
    if (random() & 1) signAndExponent |= 0x8000;
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  };
  // Typed with a few decimals, as data files are, up to the quick route's
  // limit and past it; and one step off such a value, which no few
  // decimals give.
  auto fewDecimals = [&] {
    const int places = static_cast<int>(random() % 6);
    const auto m = static_cast<int64_t>(random() % (uint64_t{1} << (16 + random() % 40)));
    long double value = static_cast<long double>(m) / std::pow(10.0L, places);
    if (random() % 4 == 0) value = std::nextafter(value, random() & 1 ? 1e30L : -1e30L);
    return random() & 1 ? -value : value;
  };
  int mismatches = 0;
  for (int i = 0; i < 400000 && mismatches < 10; ++i) {
    long double value = 0;
    switch (i % 8) {
      case 6:
      case 7: value = fewDecimals(); break;
      case 0: value = randomBits(-140, 220); break;        // around both routes' ends
      case 1: value = randomBits(-16380, 32760); break;    // any magnitude
      case 2: value = static_cast<long double>(static_cast<int64_t>(random() % 20000001) - 10000000) / 10000; break;
      case 3: value = std::sqrt(static_cast<long double>(random() % 1000000)) * (random() & 1 ? -1 : 1); break;
      case 4: value = std::ldexp(1.0L, static_cast<int>(random() % 300) - 150); break;
      default: value = static_cast<long double>(random() % 100000) * std::pow(10.0L, static_cast<int>(random() % 70) - 45);
    }
    const std::string text = Shortest(value);
    const std::string expected = StandardLibrary(value);
    if (text != expected) {
      ++mismatches;
      ADD_FAILURE() << text << " where the standard library writes " << expected;
      continue;
    }
    EXPECT_TRUE(SameBits(std::strtold(text.c_str(), nullptr), value)) << text;
  }
}

}  // namespace
