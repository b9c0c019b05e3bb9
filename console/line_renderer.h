// Draws the line being edited on a terminal, wrapped over as many rows as
// its length needs. It keeps what the screen shows and where the cursor is,
// counted as columns from the start of the prompt's row, so it can move
// back over wrapped rows, erase, redraw and put the cursor at the editing
// point. A UTF-8 character takes one column. It assumes the usual terminal
// wrap: a character written in the last column leaves the cursor there until
// the next character comes, so a line end that falls on a row's end is
// followed by a blank and CR to settle the cursor. After a resize the
// terminal is taken to have rewrapped the prompt's row at the new width, as
// terminals that reflow their lines do, so the same positions hold there.
// Each call returns the bytes to write; nothing is allocated.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/line_editor.h"

namespace console {

class LineRenderer {
 public:
  static constexpr std::size_t kOutputCapacity = 2048;

  // width: columns of the terminal (at least 1); promptColumn: where the
  // output left the cursor, counted from the last line end.
  LineRenderer(int width, int promptColumn);

  // Sent once before the first key: a CR LF when the prompt ended exactly
  // at a row's end, nothing otherwise.
  std::string_view Begin();
  // Brings the screen to `text` with the cursor before text[cursor] (byte
  // positions of whole characters).
  std::string_view Show(std::string_view text, std::size_t cursor);
  // The terminal now has `width` columns: the next Show draws the whole
  // line again at that width.
  void Resize(int width);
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
  // stop): at most kLeaveCapacity bytes into out; returns them. Changes
  // nothing.
  static constexpr std::size_t kLeaveCapacity = 16;
  std::string_view LeaveBytes(char (&out)[kLeaveCapacity]) const;

 private:
  void Clear() { outputLength_ = 0; }
  void Emit(std::string_view bytes);
  void EmitMove(long count, char direction);
  void MoveTo(long position);
  void SettleAfterWriting(long endPosition);
  void PlaceStart(long promptColumn);
  long PositionOf(std::string_view text, std::size_t bytes) const;
  bool IsAppendOfOne(std::string_view text, std::size_t cursor) const;
  std::string_view Output() const { return {output_, outputLength_}; }

  long width_;
  long promptColumn_;
  long start_ = 0;     // position of the line's first character
  long cursorAt_ = 0;  // position of the terminal's cursor
  char shown_[LineEditor::kMaxLength] = {};
  std::size_t shownLength_ = 0;
  std::size_t shownCursor_ = 0;
  bool needsRowStart_ = false;
  bool drawWhole_ = false;  // the next Show draws the whole line
  char output_[kOutputCapacity] = {};
  std::size_t outputLength_ = 0;
};

}  // namespace console
