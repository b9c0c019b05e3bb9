// Written fields: FixedField, a real in plain decimal notation with a fixed
// number of decimals, right-aligned; IntegerField, a right-aligned integer.
// FixedField is exact for every value of both real types: it works from the
// exact decimal expansion of the stored binary value, rounded first to the
// type's significant digits (21 for extended, 17 for double), then at the
// d-th decimal half away from zero (with the 4-9s-8/9 rule). Neither
// allocates: the text lives inside the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/field_limits.h"

namespace text {

class FixedField {
 public:
  // The largest decimals count and field width accepted; larger ones are
  // clamped to these, negative ones to 0. With 0 decimals the text still
  // ends in ".".
  static constexpr int kMaxDecimals = kMaxFieldDecimals;
  static constexpr int kMaxWidth = kMaxFieldWidth;
  static constexpr std::size_t kCapacity = kFieldCapacity;

  FixedField(long double value, int width, int decimals);  // 21 significant digits
  FixedField(double value, int width, int decimals);       // 17 significant digits

  std::string_view view() const { return {text_, length_}; }
  operator std::string_view() const { return view(); }

  // Copies the text to out and returns its end. A text of up to
  // kCopySlack characters goes as one copy of that fixed length, so out
  // needs room for at least kCopySlack characters.
  static constexpr std::size_t kCopySlack = 32;
  char* CopyTo(char* out) const { return CopyText(text_, length_, out); }

  // The copy of CopyTo, for a text at the start of a storage of at least
  // kCopySlack characters.
  static char* CopyText(const char* text, std::size_t length, char* out) {
    if (length <= kCopySlack) {
      std::memcpy(out, text, kCopySlack);
    } else {
      std::memcpy(out, text, length);
    }
    return out + length;
  }

 private:
  char text_[kCapacity];
  std::size_t length_ = 0;
};

class IntegerField {
 public:
  // width 0: the digits alone. A longer number widens the field.
  IntegerField(int64_t value, int width = 0);

  std::string_view view() const { return {text_, length_}; }
  operator std::string_view() const { return view(); }

  // As FixedField::CopyTo.
  static constexpr std::size_t kCopySlack = FixedField::kCopySlack;
  char* CopyTo(char* out) const { return FixedField::CopyText(text_, length_, out); }

 private:
  char text_[24 + 64];
  std::size_t length_ = 0;
  static_assert(sizeof text_ >= kCopySlack);
};

}  // namespace text
