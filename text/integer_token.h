// Integer number tokens: an optional "+" or "-", then decimal digits, or a
// base prefix ("$", "x", "X", "0x" hexadecimal, "%" binary, "&" octal) and
// digits of that base. A decimal value must lie in -2147483648..2147483647;
// a prefixed one may fill all 32 bits and is taken as two's complement,
// which a "-" then negates with wrap-around ("-$FFFFFFFF" is 1). The token
// can be handed over in pieces of any size: memory stays constant however
// long it is, and leading zeros never make it malformed.
#pragma once

#include <cstdint>
#include <string_view>

namespace text {

class IntegerTokenReader {
 public:
  // The next characters of the token.
  void Take(std::string_view piece);
  // The value of the whole token; false (value untouched) when malformed.
  bool Finish(int32_t& value) const;

 private:
  enum class Stage : uint8_t { kSign, kPrefix, kAfterZero, kDigits, kMalformed };

  // The sign, the prefix or the zero that may begin "0x"; false when c was
  // not taken but moved the stage on, so it must be taken again.
  bool TakeLeadingCharacter(char c);
  void TakeDigits(std::string_view digits);

  Stage stage_ = Stage::kSign;
  bool negative_ = false;
  uint32_t base_ = 10;
  bool anyDigit_ = false;
  uint64_t magnitude_ = 0;  // never above the limit, so it cannot wrap
};

// The whole token at once.
bool ParseIntegerToken(std::string_view token, int32_t& value);

}  // namespace text
