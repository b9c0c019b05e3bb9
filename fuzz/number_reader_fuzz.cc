// Fuzz target of the number reader: the token parsers and TextInput. The
// input is used twice. As one token it goes to ParseIntegerToken and
// ParseRealToken, which must keep their contracts (value untouched on a
// refusal; a decimal integer equal to strtoll's; a "-" written in front
// negates an integer with 32-bit wrap-around and a real exactly). As text
// it is read by TextInput with a script of item reads taken from its first
// bytes, once in blocks of a few bytes and once in one block: both readings
// must give the same items, so no block boundary (inside a token, between
// CR and LF, before code 26) changes what is read. Any broken contract traps.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "text/integer_token.h"
#include "text/real_token.h"
#include "text/text_input.h"
#include "testsupport/memory_source.h"

using namespace text;

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

bool IsPlainDecimal(std::string_view token) {
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.remove_prefix(1);
  if (token.empty() || token.size() > 30) return false;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

void CheckIntegerToken(std::string_view token) {
  int32_t value = 12345;
  const bool ok = ParseIntegerToken(token, value);
  if (!ok) Check(value == 12345);
  if (ok && !token.empty() && token[0] != '+' && token[0] != '-') {
    int32_t negated = 0;
    Check(ParseIntegerToken("-" + std::string(token), negated));
    Check(static_cast<uint32_t>(negated) == 0u - static_cast<uint32_t>(value));
  }
  if (!IsPlainDecimal(token)) return;
  const std::string copy(token);
  errno = 0;
  const long long expected = std::strtoll(copy.c_str(), nullptr, 10);
  const bool inRange = errno == 0 && expected >= INT32_MIN && expected <= INT32_MAX;
  Check(ok == inRange);
  if (ok) Check(value == expected);
}

bool SameReal(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

void CheckRealToken(std::string_view token) {
  long double value = 12345.0L;
  const bool ok = ParseRealToken(token, value);
  if (!ok) {
    Check(value == 12345.0L);
    return;
  }
  if (token.empty() || token[0] == '+' || token[0] == '-') return;
  long double negated = 0, plus = 0;
  Check(ParseRealToken("-" + std::string(token), negated));
  Check(ParseRealToken("+" + std::string(token), plus));
  Check(SameReal(negated, -value));
  Check(SameReal(plus, value));
}

// One reading of `text` by the script: each step's outcome and value,
// appended to a log that two readings can compare.
std::string ReadByScript(std::string_view script, std::string_view text, std::size_t blockSize,
                         EndOfTextRule rule) {
  MemorySource source(text, blockSize);
  TextInput in(source, rule);
  std::string log;
  const std::size_t steps = text.size() + 2 * script.size() + 4;
  for (std::size_t i = 0; i < steps; ++i) {
    const unsigned op = static_cast<unsigned char>(script[i % script.size()]) % 5;
    if (op == 0) {
      int32_t value = 7;
      const bool ok = in.ReadInteger(value) == ItemStatus::kOk;
      log += ok ? "I" + std::to_string(value) : "i";
    } else if (op == 1) {
      long double value = 7;
      const bool ok = in.ReadReal(value) == ItemStatus::kOk;
      char bits[sizeof value] = {};
      std::memcpy(bits, &value, 10);  // the 80 value bits, not the padding
      log += ok ? "R" + std::string(bits, 10) : "r";
    } else if (op == 2) {
      in.SkipRestOfLine();
      log += "S";
    } else if (op == 3) {
      char out[34];
      const std::size_t length = in.ReadText(out, sizeof out);
      log += "T" + std::string(out, length) + "|";
    } else {
      log += in.AtEnd() ? "E" : "e";
    }
    log += ';';
  }
  return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckIntegerToken(bytes);
  CheckRealToken(bytes);
  if (size < 2) return 0;
  // First byte: the small block size and the rule; then a script of up to
  // 8 steps; the rest is the text.
  const unsigned control = static_cast<unsigned char>(bytes[0]);
  const std::size_t scriptLength = 1 + control % 8;
  if (size < 1 + scriptLength) return 0;
  const std::string_view script = bytes.substr(1, scriptLength);
  const std::string_view text = bytes.substr(1 + scriptLength);
  const EndOfTextRule rule = (control & 8) != 0 ? EndOfTextRule::kConsole : EndOfTextRule::kDataFile;
  const std::size_t smallBlock = 1 + (control >> 4) % 5;
  Check(ReadByScript(script, text, smallBlock, rule) ==
        ReadByScript(script, text, TextInput::kBlockSize, rule));
  return 0;
}
