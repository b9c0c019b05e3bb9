// ReadInteger and ReadReal: one TextInput for the whole run reads the
// console lines, each handed over with an LF, so an empty line is only a
// separator and the program waits for the next line without a new prompt.
// After the item the rest of its line is dropped; a malformed item is the
// run-time error stop with "Invalid input".
#include <cstddef>
#include <cstring>
#include <optional>

#include "console/console.h"
#include "console/console_exit.h"
#include "console/line_editor.h"
#include "console/text_input.h"

namespace console {

namespace {

// Console lines as a byte stream: a line and its LF per Read.
class ConsoleLineSource final : public ByteSource {
 public:
  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (position_ == length_) {
      const std::string_view text = ReadLine();
      std::memcpy(line_, text.data(), text.size());
      line_[text.size()] = '\n';
      length_ = text.size() + 1;
      position_ = 0;
    }
    const std::size_t count = length_ - position_ < capacity ? length_ - position_ : capacity;
    std::memcpy(buffer, line_ + position_, count);
    position_ += count;
    return count;
  }

 private:
  char line_[LineEditor::kMaxLength + 1] = {};
  std::size_t length_ = 0;
  std::size_t position_ = 0;
};

struct NumberInput {
  ConsoleLineSource source;
  TextInput input{source, EndOfTextRule::kConsole};
};

// Made at the first number prompt; made anew after ForgetNumberInput.
std::optional<NumberInput> numberInput;

TextInput& ConsoleInput() {
  if (!numberInput) numberInput.emplace();
  return numberInput->input;
}

}  // namespace

void ForgetNumberInput() { numberInput.reset(); }

int32_t ReadInteger() {
  int32_t value = 0;
  if (ConsoleInput().ReadInteger(value) != ItemStatus::kOk) RunTimeErrorStop(Failure::kInvalidInput);
  ConsoleInput().SkipRestOfLine();
  return value;
}

long double ReadReal() {
  long double value = 0;
  if (ConsoleInput().ReadReal(value) != ItemStatus::kOk) RunTimeErrorStop(Failure::kInvalidInput);
  ConsoleInput().SkipRestOfLine();
  return value;
}

}  // namespace console
