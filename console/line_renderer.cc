// Redraw strategy: a character typed at the end of the line is written
// alone; a move that changes no text moves the cursor only; any other
// change moves to the line's start, erases to the end of the screen,
// writes the whole line and moves the cursor back to the editing point
// with relative moves (cursor up / down, CR, cursor right).
// Positions count columns from the start of the row where the prompt began,
// not reduced by the width, so the rows they fall on follow any width.
#include "console/line_renderer.h"

#include <cstring>

#include "console/escape_sequences.h"
#include "text/utf8.h"

using namespace text;

namespace console {

namespace {

constexpr std::string_view kRowStart = "\r";
constexpr std::string_view kNextRowStart = "\r\n";
constexpr std::string_view kWrapToNextRow = " \r";

// ESC [ count direction into out (room for 16 bytes); returns its length.
std::size_t PutMove(char* out, long count, char direction) {
  std::size_t length = 0;
  out[length++] = escape::kEscape;
  out[length++] = escape::kControlSequence;
  char digits[12];
  std::size_t digitCount = 0;
  for (long rest = count; rest > 0; rest /= 10) digits[digitCount++] = static_cast<char>('0' + rest % 10);
  while (digitCount > 0) out[length++] = digits[--digitCount];
  out[length++] = direction;
  return length;
}

}  // namespace

LineRenderer::LineRenderer(int width, int promptColumn)
    : width_(width > 0 ? width : 80), promptColumn_(promptColumn > 0 ? promptColumn : 0) {
  PlaceStart(promptColumn_);
}

// The line starts where the prompt left the cursor, or at the start of the
// next row when the prompt filled its last row exactly (Begin then writes the
// CR LF that puts the cursor there).
void LineRenderer::PlaceStart(long promptColumn) {
  needsRowStart_ = promptColumn > 0 && promptColumn % width_ == 0;
  start_ = needsRowStart_ ? 0 : promptColumn;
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
  Emit(std::string_view(sequence, PutMove(sequence, count, direction)));
}

void LineRenderer::MoveTo(long position) {
  const long rowNow = cursorAt_ / width_;
  const long rowTarget = position / width_;
  if (rowTarget < rowNow) EmitMove(rowNow - rowTarget, escape::kCursorUp);
  if (rowTarget > rowNow) EmitMove(rowTarget - rowNow, escape::kCursorDown);
  Emit(kRowStart);
  EmitMove(position % width_, escape::kCursorRight);
  cursorAt_ = position;
}

// After writing up to endPosition: a text that ends at a row's end leaves
// the cursor waiting in the last column; a blank and CR put it where the
// position arithmetic says it is, at the start of the next row. The blank
// wraps the row as text does (a line end would break it in two for a
// terminal that rewraps its lines on a resize), and the next character
// written there replaces it.
void LineRenderer::SettleAfterWriting(long endPosition) {
  if (endPosition > start_ && endPosition % width_ == 0) Emit(kWrapToNextRow);
  cursorAt_ = endPosition;
}

long LineRenderer::PositionOf(std::string_view text, std::size_t bytes) const {
  return start_ + static_cast<long>(utf8::Columns(text.substr(0, bytes)));
}

std::string_view LineRenderer::Begin() {
  Clear();
  if (needsRowStart_) Emit(kNextRowStart);
  needsRowStart_ = false;
  return Output();
}

// One more character after what is shown, with both cursors at the end.
bool LineRenderer::IsAppendOfOne(std::string_view text, std::size_t cursor) const {
  const std::string_view shown(shown_, shownLength_);
  return text.size() > shownLength_ && cursor == text.size() && shownCursor_ == shownLength_ &&
         text.substr(0, shownLength_) == shown && utf8::Columns(text.substr(shownLength_)) == 1;
}

std::string_view LineRenderer::Show(std::string_view text, std::size_t cursor) {
  Clear();
  if (text.size() > LineEditor::kMaxLength) text = text.substr(0, LineEditor::kMaxLength);
  if (cursor > text.size()) cursor = text.size();
  const bool unchanged = text == std::string_view(shown_, shownLength_) && cursor == shownCursor_;
  if (unchanged && !drawWhole_) return Output();
  const long end = PositionOf(text, text.size());
  if (IsAppendOfOne(text, cursor) && !drawWhole_) {
    Emit(text.substr(shownLength_));
    SettleAfterWriting(end);
  } else if (text == std::string_view(shown_, shownLength_) && !drawWhole_) {
    MoveTo(PositionOf(text, cursor));  // the text is as shown: the cursor moves, nothing is drawn
  } else {
    MoveTo(start_);
    Emit(escape::kEraseToScreenEnd);
    Emit(text);
    SettleAfterWriting(end);
    MoveTo(PositionOf(text, cursor));
  }
  drawWhole_ = false;
  std::memcpy(shown_, text.data(), text.size());
  shownLength_ = text.size();
  shownCursor_ = cursor;
  return Output();
}

void LineRenderer::Resize(int width) {
  width_ = width > 0 ? width : 80;
  drawWhole_ = true;
}

std::string_view LineRenderer::DrawAgain(std::optional<std::string_view> prompt) {
  Clear();
  Emit(kRowStart);
  Emit(escape::kEraseToScreenEnd);
  if (prompt) Emit(*prompt);
  PlaceStart(prompt ? promptColumn_ : 0);
  if (needsRowStart_) Emit(kNextRowStart);
  needsRowStart_ = false;
  drawWhole_ = true;
  return Output();
}

std::string_view LineRenderer::LeaveBytes(char (&out)[kLeaveCapacity]) const {
  const long end = PositionOf(std::string_view(shown_, shownLength_), shownLength_);
  // The line's last row: a line that fills its last row exactly ends on it.
  const long lastRow = end > start_ && end % width_ == 0 ? end / width_ - 1 : end / width_;
  const long cursorRow = cursorAt_ / width_;
  std::size_t length = 0;
  if (cursorRow > lastRow) return {};  // settled at the start of the row below already
  const long down = lastRow - cursorRow;
  if (down > 0) length = PutMove(out, down, escape::kCursorDown);
  out[length++] = '\r';
  out[length++] = '\n';
  return {out, length};
}

std::string_view LineRenderer::End() {
  Clear();
  const long end = PositionOf(std::string_view(shown_, shownLength_), shownLength_);
  if (cursorAt_ != end) MoveTo(end);
  const bool alreadyOnFreshRow = end > start_ && end % width_ == 0;
  if (!alreadyOnFreshRow) Emit(kNextRowStart);
  return Output();
}

}  // namespace console
