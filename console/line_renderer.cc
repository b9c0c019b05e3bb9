// Redraw strategy: a character typed at the end of the line is written
// alone; a move that changes no text moves the cursor only; any other
// change moves to the line's start, erases to the end of the screen,
// writes the whole line and moves the cursor back to the editing point
// with relative moves (cursor up / down, CR, cursor right).
// A line taller than the window is drawn from the window's top row
// instead: CR and a cursor-up of the window's height always land there
// (the terminal stops the cursor at its top row), so no row count has to be
// known of a screen that scrolled; then the window's rows of the line, and
// the cursor placed with relative moves within the window.
// Positions count columns from the start of the row where the prompt began,
// not reduced by the width, so the rows they fall on follow any width.
#include "console/line_renderer.h"

#include <algorithm>
#include <cstring>

#include "console/escape_sequences.h"
#include "text/char_width.h"
#include "text/utf8.h"

using namespace text;

namespace console {

namespace {

constexpr std::string_view kRowStart = "\r";
constexpr std::string_view kNextRowStart = "\r\n";
constexpr std::string_view kWrapToNextRow = " \r";
constexpr std::string_view kBlanks = "                                ";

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

// The byte length of the character at the start of text (a stray byte is
// one of its own).
std::size_t CharacterLength(std::string_view text) {
  const std::size_t length = utf8::WholeCharacterAt(text);
  return length > 0 ? length : 1;
}

}  // namespace

LineRenderer::LineRenderer(int width, int height, int promptColumn, std::optional<std::string_view> promptRow)
    : width_(width > 0 ? width : 80), height_(height > 0 ? height : 0),
      promptColumn_(promptColumn > 0 ? promptColumn : 0) {
  KeepPrompt(promptRow);
  PlaceStart(promptColumn_);
}

// The prompt's row as a tall line draws it again; not known when none is
// given or it is longer than the room kept for it.
void LineRenderer::KeepPrompt(std::optional<std::string_view> promptRow) {
  promptKnown_ = promptRow && promptRow->size() <= kPromptCapacity;
  promptLength_ = promptKnown_ ? promptRow->size() : 0;
  if (promptLength_ > 0) std::memcpy(prompt_, promptRow->data(), promptLength_);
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

void LineRenderer::EmitBlanks(long count) {
  for (; count > 0; count -= static_cast<long>(kBlanks.size())) {
    Emit(kBlanks.substr(0, static_cast<std::size_t>(std::min<long>(count, static_cast<long>(kBlanks.size())))));
  }
}

// The prompt's row from `column` on: its characters before that column are
// skipped, its escape sequences (colours) all kept.
void LineRenderer::EmitPromptFrom(long column) {
  const std::string_view prompt(prompt_, promptLength_);
  long at = 0;
  for (std::size_t i = 0; i < prompt.size();) {
    if (prompt[i] == escape::kEscape) {
      std::size_t end = i + 1;
      if (end < prompt.size() && prompt[end] == escape::kControlSequence) {
        ++end;
        while (end < prompt.size() && !(prompt[end] >= 0x40 && prompt[end] <= 0x7E)) ++end;
      }
      end = std::min(end + 1, prompt.size());
      Emit(prompt.substr(i, end - i));
      i = end;
      continue;
    }
    const std::size_t length = CharacterLength(prompt.substr(i));
    const Placement place = Place(at, prompt.substr(i, length));
    if (place.start >= column) Emit(prompt.substr(i, length));
    at = place.next;
    i += length;
  }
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

// Where `character` goes when the cursor is at `position`: a wide one that
// would cross the row's end starts the next row.
LineRenderer::Placement LineRenderer::Place(long position, std::string_view character) const {
  const utf8::Decoded decoded = utf8::DecodeAt(character);
  const long columns = decoded.length > 0 ? CharacterWidth(decoded.code) : 1;
  if (columns == 2 && width_ >= 2 && position % width_ == width_ - 1) ++position;
  return {position, position + columns};
}

long LineRenderer::PositionOf(std::string_view text, std::size_t bytes) const {
  long position = start_;
  for (std::size_t at = 0; at < bytes && at < text.size();) {
    const std::size_t length = CharacterLength(text.substr(at));
    position = Place(position, text.substr(at, length)).next;
    at += length;
  }
  return position;
}

// Where the cursor stands before text[bytes]: on that character's first
// column (a wide character pushed to the next row takes the cursor there).
long LineRenderer::CursorPositionOf(std::string_view text, std::size_t bytes) const {
  const long position = PositionOf(text, bytes);
  if (bytes >= text.size()) return position;
  return Place(position, text.substr(bytes, CharacterLength(text.substr(bytes)))).start;
}

// The line's last row: a line that fills its last row exactly ends on it.
long LineRenderer::LastRowOf(long end) const {
  return end > start_ && end % width_ == 0 ? end / width_ - 1 : end / width_;
}

std::string_view LineRenderer::Begin() {
  Clear();
  if (needsRowStart_) Emit(kNextRowStart);
  needsRowStart_ = false;
  return Output();
}

// One more character of some width after what is shown, with both cursors
// at the end.
bool LineRenderer::IsAppendOfOne(std::string_view text, std::size_t cursor) const {
  const std::string_view shown(shown_, shownLength_);
  if (text.size() <= shownLength_ || cursor != text.size() || shownCursor_ != shownLength_ ||
      text.substr(0, shownLength_) != shown) {
    return false;
  }
  const std::string_view added = text.substr(shownLength_);
  const utf8::Decoded character = utf8::DecodeAt(added);
  return character.length == added.size() && CharacterWidth(character.code) > 0;
}

void LineRenderer::Remember(std::string_view text, std::size_t cursor) {
  if (text.data() != shown_) std::memmove(shown_, text.data(), text.size());
  shownLength_ = text.size();
  shownCursor_ = cursor;
}

std::string_view LineRenderer::Show(std::string_view text, std::size_t cursor) {
  Clear();
  if (text.size() > LineEditor::kMaxLength) text = text.substr(0, LineEditor::kMaxLength);
  if (cursor > text.size()) cursor = text.size();
  Draw(text, cursor);
  Remember(text, cursor);
  return Output();
}

void LineRenderer::Draw(std::string_view text, std::size_t cursor) {
  const bool unchanged = text == std::string_view(shown_, shownLength_) && cursor == shownCursor_;
  if (unchanged && !drawWhole_) return;
  const long end = PositionOf(text, text.size());
  // Rows 0 to end's row hold the line (end's row is the settled cursor's
  // when the line fills its last row): more than the window has is tall.
  if (height_ > 0 && (inWindow_ || fromWindowTop_ || end / width_ >= height_)) {
    DrawInRows(text, cursor, end);
  } else if (IsAppendOfOne(text, cursor) && !drawWhole_) {
    Emit(text.substr(shownLength_));
    SettleAfterWriting(end);
  } else if (text == std::string_view(shown_, shownLength_) && !drawWhole_) {
    MoveTo(CursorPositionOf(text, cursor));  // the text is as shown: the cursor moves, nothing is drawn
  } else {
    MoveTo(start_);
    Emit(escape::kEraseToScreenEnd);
    Emit(text);
    SettleAfterWriting(end);
    MoveTo(CursorPositionOf(text, cursor));
  }
  drawWhole_ = false;
}

// The first row of the line the window shows: the one it shows now while
// the cursor stays within the window's rows and the line fills them; the
// rows from the prompt's when the cursor's row is among the window's first
// ones.
long LineRenderer::TopRowFor(long cursorRow, long lastRow) const {
  const long lowestTop = std::max(0L, lastRow - height_ + 1);
  long top = inWindow_ && !fromWindowTop_ ? topRow_ : lowestTop;
  top = std::min(top, lowestTop);
  if (cursorRow < top) top = cursorRow;
  if (cursorRow > top + height_ - 1) top = cursorRow - height_ + 1;
  if (top > 0 && top <= start_ / width_ && cursorRow < height_) top = 0;  // the prompt's rows kept whole
  return top;
}

// A line taller than the window, or one drawn from the window's top row.
void LineRenderer::DrawInRows(std::string_view text, std::size_t cursor, long end) {
  const bool windowAsShown = inWindow_ && !fromWindowTop_ && !drawWhole_;  // its rows are where topRow_ says
  if (windowAsShown && IsAppendOfOne(text, cursor)) {
    Emit(text.substr(shownLength_));
    SettleAfterWriting(end);
    const long bottom = topRow_ + height_ - 1;
    if (end / width_ > bottom) topRow_ += end / width_ - bottom;  // the terminal scrolled
    return;
  }
  const long cursorPosition = CursorPositionOf(text, cursor);
  const long top = TopRowFor(cursorPosition / width_, end / width_);
  if (windowAsShown && top == topRow_ && text == std::string_view(shown_, shownLength_)) {
    MoveTo(cursorPosition);
    return;
  }
  RedrawWindow(text, cursorPosition, end, top);
}

void LineRenderer::RedrawWindow(std::string_view text, long cursorPosition, long end, long top) {
  const long windowStart = top * width_;
  const long windowEnd = (top + height_) * width_;
  Emit(kRowStart);
  EmitMove(height_, escape::kCursorUp);  // stops at the window's top row
  Emit(escape::kEraseToScreenEnd);
  if (windowStart < start_) {
    if (promptKnown_) {
      EmitPromptFrom(windowStart);
    } else {
      EmitBlanks(start_ - windowStart);  // the prompt's part of the rows, when its bytes are not known
    }
  }
  // The characters that start within the window's rows; a combining mark
  // goes where its character went.
  long position = start_;
  long written = std::max(start_, windowStart);
  long lastStart = start_;
  bool whole = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = CharacterLength(text.substr(at));
    const std::string_view character = text.substr(at, length);
    Placement place = Place(position, character);
    if (place.next == place.start) place.start = lastStart;
    if (place.start >= windowEnd) {
      whole = false;
      break;
    }
    if (place.start >= windowStart) {
      Emit(character);
      written = place.next;
    }
    lastStart = place.start;
    position = place.next;
    at += length;
  }
  if (whole && end < windowEnd) {
    SettleAfterWriting(end);
  } else {
    // The cursor waits in the last column of a full bottom row, or stands
    // after the last character written.
    cursorAt_ = written % width_ == 0 && written > windowStart ? written - 1 : written;
  }
  MoveTo(cursorPosition);
  topRow_ = top;
  fromWindowTop_ = false;
  // The whole line shows from the window's first row: plain drawing again.
  inWindow_ = !(top == 0 && end / width_ < height_);
}

void LineRenderer::Resize(int width, int height) {
  width_ = width > 0 ? width : 80;
  height_ = height > 0 ? height : 0;
  drawWhole_ = true;
  if (inWindow_) fromWindowTop_ = true;  // the rows it showed are gone: start again from the top row
}

std::string_view LineRenderer::DrawAgain(std::optional<std::string_view> prompt) {
  Clear();
  Emit(kRowStart);
  Emit(escape::kEraseToScreenEnd);
  if (prompt) Emit(*prompt);
  PlaceStart(prompt ? promptColumn_ : 0);
  KeepPrompt(prompt);
  if (needsRowStart_) Emit(kNextRowStart);
  needsRowStart_ = false;
  drawWhole_ = true;
  inWindow_ = false;
  fromWindowTop_ = false;
  return Output();
}

std::string_view LineRenderer::LeaveBytes(char (&out)[kLeaveCapacity]) const {
  const std::string_view text(shown_, shownLength_);
  const long end = PositionOf(text, shownLength_);
  const long lastRow = LastRowOf(end);
  const long windowLastRow = inWindow_ ? topRow_ + height_ - 1 : lastRow;  // the last row the window shows
  const long cursorRow = cursorAt_ / width_;
  std::size_t length = 0;
  if (cursorRow > lastRow) return {};  // settled at the start of the row below already
  const long down = std::min(lastRow, windowLastRow) - cursorRow;
  if (down > 0) length = PutMove(out, down, escape::kCursorDown);
  out[length++] = '\r';
  out[length++] = '\n';
  if (lastRow > windowLastRow) {
    // The rest of the line, from the first character of the row under the
    // window, then the row after it.
    const long from = (windowLastRow + 1) * width_;
    long position = start_;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t size = CharacterLength(text.substr(at));
      const Placement place = Place(position, text.substr(at, size));
      if (place.next > place.start && place.start >= from) {  // a combining mark stays with its letter
        std::memcpy(out + length, text.data() + at, text.size() - at);
        length += text.size() - at;
        break;
      }
      position = place.next;
      at += size;
    }
    out[length++] = '\r';
    out[length++] = '\n';
  }
  return {out, length};
}

std::string_view LineRenderer::End() {
  Clear();
  const std::string_view text(shown_, shownLength_);
  const long end = PositionOf(text, shownLength_);
  if (inWindow_) {
    Draw(text, shownLength_);  // the window brought to the line's end
    Remember(text, shownLength_);
  } else if (cursorAt_ != end) {
    MoveTo(end);
  }
  const bool alreadyOnFreshRow = end > start_ && end % width_ == 0;
  if (!alreadyOnFreshRow) Emit(kNextRowStart);
  return Output();
}

}  // namespace console
