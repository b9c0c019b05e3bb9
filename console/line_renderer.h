// Draws the line being edited on a terminal, wrapped over as many rows as
// its length needs. It keeps what the screen shows and where the cursor is,
// counted as columns from the start of the prompt's row, so it can move
// back over wrapped rows, erase, redraw and put the cursor at the editing
// point. A character takes the columns a terminal gives it (two for a wide
// one, none for a combining mark); a wide character that would cross a
// row's end starts the next row, as terminals place it. It assumes the
// usual terminal wrap: a character written in the last column leaves the
// cursor there until the next character comes, so a line end that falls on
// a row's end is followed by a blank and CR to settle the cursor.
// A line taller than the window is shown a window at a time: the rows that
// hold the cursor are drawn from the window's top row (the cursor cannot
// go above it), the prompt with them when they include its row, so what
// the window shows is always the line and the cursor sits on its character.
// After a resize the terminal is taken to have rewrapped the prompt's row
// at the new width, as terminals that reflow their lines do, so the same
// positions hold there. Each call returns the bytes to write; nothing is
// allocated.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/line_editor.h"

namespace console {

class LineRenderer {
 public:
  static constexpr std::size_t kOutputCapacity = 4096;
  static constexpr std::size_t kPromptCapacity = 512;

  // width: columns of the terminal (at least 1); height: its rows (0 when
  // not known: the line is then never taken to be taller than the window);
  // promptColumn: where the output left the cursor, counted from the last
  // line end; promptRow: the bytes written since that line end, when known
  // (a tall line draws them again at the window's top).
  LineRenderer(int width, int height, int promptColumn, std::optional<std::string_view> promptRow = std::nullopt);

  // Sent once before the first key: a CR LF when the prompt ended exactly
  // at a row's end, nothing otherwise.
  std::string_view Begin();
  // Brings the screen to `text` with the cursor before text[cursor] (byte
  // positions of whole characters).
  std::string_view Show(std::string_view text, std::size_t cursor);
  // The terminal now has `width` columns and `height` rows: the next Show
  // draws the whole line again at that size.
  void Resize(int width, int height);
  // The screen is no longer known (the program was stopped and continued):
  // from the start of the cursor's row, erases down to the end of the
  // screen and writes `prompt` (the bytes of the prompt's row, which leave
  // the cursor at promptColumn), then Begin's part. The next Show draws the
  // whole line again. Without a prompt (not known), the line starts at the
  // row's first column.
  std::string_view DrawAgain(std::optional<std::string_view> prompt);
  // After Enter: the cursor goes to the start of the row below the line.
  std::string_view End();
  // What takes the cursor from where it is now to the start of a row below
  // the line, for a way out in the middle of an edit (a signal, an error
  // stop): at most kLeaveCapacity bytes into out; returns them. A tall
  // line's rows below the window are written on the way, so the line
  // stands whole above the cursor. Changes nothing.
  static constexpr std::size_t kLeaveCapacity = 32 + LineEditor::kMaxLength;
  std::string_view LeaveBytes(char (&out)[kLeaveCapacity]) const;

 private:
  void Clear() { outputLength_ = 0; }
  void Emit(std::string_view bytes);
  void EmitMove(long count, char direction);
  void EmitBlanks(long count);
  void EmitPromptFrom(long column);
  void MoveTo(long position);
  void SettleAfterWriting(long endPosition);
  void PlaceStart(long promptColumn);
  void KeepPrompt(std::optional<std::string_view> promptRow);
  struct Placement {
    long start;  // its first column
    long next;   // the column after it
  };
  Placement Place(long position, std::string_view character) const;
  long PositionOf(std::string_view text, std::size_t bytes) const;
  long CursorPositionOf(std::string_view text, std::size_t bytes) const;
  bool IsAppendOfOne(std::string_view text, std::size_t cursor) const;
  long LastRowOf(long end) const;
  void Draw(std::string_view text, std::size_t cursor);
  void DrawInRows(std::string_view text, std::size_t cursor, long end);
  long TopRowFor(long cursorRow, long lastRow) const;
  void RedrawWindow(std::string_view text, long cursorPosition, long end, long top);
  void Remember(std::string_view text, std::size_t cursor);
  std::string_view Output() const { return {output_, outputLength_}; }

  long width_;
  long height_;
  long promptColumn_;
  long start_ = 0;     // position of the line's first character
  long cursorAt_ = 0;  // position of the terminal's cursor
  char prompt_[kPromptCapacity] = {};
  std::size_t promptLength_ = 0;
  bool promptKnown_ = false;
  char shown_[LineEditor::kMaxLength] = {};
  std::size_t shownLength_ = 0;
  std::size_t shownCursor_ = 0;
  bool needsRowStart_ = false;
  bool drawWhole_ = false;  // the next Show draws the whole line
  // A line taller than the window: the window shows its rows from topRow_
  // on, the top one on the window's first row.
  bool inWindow_ = false;
  long topRow_ = 0;
  bool fromWindowTop_ = false;  // the next drawing starts at the window's top row
  char output_[kOutputCapacity] = {};
  std::size_t outputLength_ = 0;
};

}  // namespace console
