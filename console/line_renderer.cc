// Redraw strategy: a character typed at the end of the line is written
// alone; any other change moves to the line's start, erases to the end of
// the screen (ESC [J), writes the whole line and moves the cursor back to
// the editing point with relative moves (ESC [nA / [nB, CR, ESC [nC).
#include "console/line_renderer.h"

#include <cstring>

namespace console {

LineRenderer::LineRenderer(int width, int promptColumn) : width_(width > 0 ? width : 80) {
  const long column = promptColumn > 0 ? promptColumn : 0;
  needsRowStart_ = column > 0 && column % width_ == 0;
  start_ = needsRowStart_ ? 0 : column % width_;
  cursorAt_ = start_;
}

void LineRenderer::Emit(std::string_view bytes) {
  const std::size_t room = kOutputCapacity - outputLength_;
  const std::size_t count = bytes.size() < room ? bytes.size() : room;
  std::memcpy(output_ + outputLength_, bytes.data(), count);
  outputLength_ += count;
}

void LineRenderer::EmitMove(long count, char direction) {
  if (count <= 0) return;  // ESC [0C would still move one column
  char sequence[16];
  std::size_t length = 0;
  sequence[length++] = '\x1b';
  sequence[length++] = '[';
  char digits[12];
  std::size_t digitCount = 0;
  for (long rest = count; rest > 0; rest /= 10) digits[digitCount++] = static_cast<char>('0' + rest % 10);
  while (digitCount > 0) sequence[length++] = digits[--digitCount];
  sequence[length++] = direction;
  Emit(std::string_view(sequence, length));
}

void LineRenderer::MoveTo(long position) {
  const long rowNow = cursorAt_ / width_;
  const long rowTarget = position / width_;
  if (rowTarget < rowNow) EmitMove(rowNow - rowTarget, 'A');
  if (rowTarget > rowNow) EmitMove(rowTarget - rowNow, 'B');
  Emit("\r");
  EmitMove(position % width_, 'C');
  cursorAt_ = position;
}

// After writing up to endPosition: a text that ends at a row's end leaves
// the cursor waiting in the last column; CR LF puts it where the position
// arithmetic says it is, at the start of the next row.
void LineRenderer::SettleAfterWriting(long endPosition) {
  if (endPosition > start_ && endPosition % width_ == 0) Emit("\r\n");
  cursorAt_ = endPosition;
}

std::string_view LineRenderer::Begin() {
  Clear();
  if (needsRowStart_) Emit("\r\n");
  needsRowStart_ = false;
  return Output();
}

bool LineRenderer::IsAppendOfOne(std::string_view text, std::size_t cursor) const {
  return text.size() == shownLength_ + 1 && cursor == text.size() &&
         shownCursor_ == shownLength_ && text.substr(0, shownLength_) == std::string_view(shown_, shownLength_);
}

std::string_view LineRenderer::Show(std::string_view text, std::size_t cursor) {
  Clear();
  if (text.size() > LineEditor::kMaxLength) text = text.substr(0, LineEditor::kMaxLength);
  if (cursor > text.size()) cursor = text.size();
  const bool unchanged = text == std::string_view(shown_, shownLength_) && cursor == shownCursor_;
  if (unchanged) return Output();
  const long end = start_ + static_cast<long>(text.size());
  if (IsAppendOfOne(text, cursor)) {
    Emit(text.substr(text.size() - 1));
    SettleAfterWriting(end);
  } else {
    MoveTo(start_);
    Emit("\x1b[J");
    Emit(text);
    SettleAfterWriting(end);
    MoveTo(start_ + static_cast<long>(cursor));
  }
  std::memcpy(shown_, text.data(), text.size());
  shownLength_ = text.size();
  shownCursor_ = cursor;
  return Output();
}

std::string_view LineRenderer::End() {
  Clear();
  const long end = start_ + static_cast<long>(shownLength_);
  if (cursorAt_ != end) MoveTo(end);
  const bool alreadyOnFreshRow = end > start_ && end % width_ == 0;
  if (!alreadyOnFreshRow) Emit("\r\n");
  return Output();
}

}  // namespace console
