// The shortest decimal texts written last, kept by the value's bits in a
// small direct-mapped table: a girder repeats its values (equal panels
// give equal bar lengths, a chord keeps its height, most loads are 0), and
// a value met again costs a compare and a copy instead of the exact
// search for its shortest text. The text is the same either way.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "text/shortest_decimal.h"

namespace formats {

class NumberCache {
 public:
  // Writes the shortest text of `value` at `at` (kShortestDecimalCapacity
  // bytes of room) and returns its end.
  char* Put(char* at, long double value) {
    uint64_t significand = 0;
    uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, sizeof signAndExponent);
    const uint64_t mixed = (significand ^ (uint64_t{signAndExponent} * 0x9e3779b97f4a7c15ull)) * 0xff51afd7ed558ccdull;
    Entry& entry = entries_[mixed >> (64 - kIndexBits)];
    if (!entry.used || entry.significand != significand || entry.signAndExponent != signAndExponent) {
      entry.used = true;
      entry.significand = significand;
      entry.signAndExponent = signAndExponent;
      entry.length = static_cast<uint8_t>(text::WriteShortestDecimal(value, entry.text));
    }
    std::memcpy(at, entry.text, sizeof entry.text);  // a fixed copy; the room is there
    return at + entry.length;
  }

 private:
  static constexpr int kIndexBits = 8;
  struct Entry {
    uint64_t significand = 0;
    uint16_t signAndExponent = 0;
    uint8_t length = 0;
    bool used = false;
    char text[text::kShortestDecimalCapacity] = {};
  };
  std::array<Entry, std::size_t{1} << kIndexBits> entries_{};
};

}  // namespace formats
