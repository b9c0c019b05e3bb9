// The key table of the line editor. The line is a fixed array of 254
// characters; a key that would go past it is ignored, never cut later.
#include "console/line_editor.h"

#include <cstring>

namespace console {

namespace {

constexpr unsigned char kCtrlD = 4;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kCtrlS = 19;
constexpr unsigned char kCtrlY = 25;
constexpr unsigned char kDelete = 127;

}  // namespace

LineEditor::Outcome LineEditor::Apply(const Key& key) {
  switch (key.kind) {
    case KeyKind::kCharacter: return ApplyCharacter(key.code);
    case KeyKind::kEscape: Erase(); break;
    case KeyKind::kLeft: if (cursor_ > 0) --cursor_; break;
    case KeyKind::kRight: if (cursor_ < length_) ++cursor_; break;
    case KeyKind::kHome: cursor_ = 0; break;
    case KeyKind::kEnd: cursor_ = length_; break;
    case KeyKind::kEndOfInput: return Outcome::kInputEnded;
    default: break;
  }
  return Outcome::kEditing;
}

LineEditor::Outcome LineEditor::ApplyCharacter(unsigned char code) {
  if (code == kCarriageReturn || code == kLineFeed) return Outcome::kLineEnded;
  if (code == kCtrlD && length_ == 0) return Outcome::kInputEnded;
  if (code == kDelete || code == kBackspace || code == kCtrlS) {
    DeleteBeforeCursor();
  } else if (code == kCtrlY) {
    Erase();
  } else if (code >= 32 && code < 127) {
    Insert(static_cast<char>(code));
  }
  return Outcome::kEditing;
}

void LineEditor::Insert(char c) {
  if (length_ == kMaxLength) return;
  std::memmove(text_ + cursor_ + 1, text_ + cursor_, length_ - cursor_);
  text_[cursor_] = c;
  ++length_;
  ++cursor_;
}

void LineEditor::DeleteBeforeCursor() {
  if (cursor_ == 0) return;
  std::memmove(text_ + cursor_ - 1, text_ + cursor_, length_ - cursor_);
  --length_;
  --cursor_;
}

void LineEditor::Erase() {
  length_ = 0;
  cursor_ = 0;
}

}  // namespace console
