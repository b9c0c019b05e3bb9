// The key table of the line editor. The line is a fixed array of 254
// bytes; a key that would go past it is ignored, never cut later. The line
// holds ASCII and whole UTF-8 characters only, so a character's start is
// found by stepping back over continuation bytes; the combining marks after
// a character go with it, as the terminal shows them on its column.
#include "console/line_editor.h"

#include <cstring>

#include "text/char_width.h"
#include "text/utf8.h"

using namespace text;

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
    case KeyKind::kUtf8Character: Insert(key.text()); break;
    case KeyKind::kEscape: Erase(); break;
    case KeyKind::kLeft: cursor_ = CharacterStartBefore(cursor_); break;
    case KeyKind::kRight: cursor_ = CharacterEndAfter(cursor_); break;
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
    const char c = static_cast<char>(code);
    Insert(std::string_view(&c, 1));
  }
  return Outcome::kEditing;
}

void LineEditor::Insert(std::string_view character) {
  const std::size_t size = character.size();
  if (size > kMaxLength - length_) return;
  std::memmove(text_ + cursor_ + size, text_ + cursor_, length_ - cursor_);
  std::memcpy(text_ + cursor_, character.data(), size);
  length_ += size;
  cursor_ += size;
}

void LineEditor::DeleteBeforeCursor() {
  const std::size_t start = CharacterStartBefore(cursor_);
  std::memmove(text_ + start, text_ + cursor_, length_ - cursor_);
  length_ -= cursor_ - start;
  cursor_ = start;
}

std::size_t LineEditor::CodeStartBefore(std::size_t position) const {
  if (position == 0) return 0;
  --position;
  while (position > 0 && utf8::IsContinuation(static_cast<unsigned char>(text_[position]))) --position;
  return position;
}

bool LineEditor::CombiningMarkAt(std::size_t position) const {
  const utf8::Decoded character = utf8::DecodeAt(std::string_view(text_ + position, length_ - position));
  return character.length > 0 && IsCombiningMark(character.code);
}

std::size_t LineEditor::CharacterStartBefore(std::size_t position) const {
  position = CodeStartBefore(position);
  while (position > 0 && CombiningMarkAt(position)) position = CodeStartBefore(position);
  return position;
}

std::size_t LineEditor::CharacterEndAfter(std::size_t position) const {
  if (position == length_) return position;
  ++position;
  while (position < length_ && (utf8::IsContinuation(static_cast<unsigned char>(text_[position])) ||
                                CombiningMarkAt(position))) {
    ++position;
  }
  return position;
}

void LineEditor::Erase() {
  length_ = 0;
  cursor_ = 0;
}

}  // namespace console
