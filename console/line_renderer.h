// Draws the line being edited on a terminal, wrapped over as many rows as
// its length needs. It keeps what the screen shows and where the cursor is,
// counted as positions from the start of the prompt's row, so it can move
// back over wrapped rows, erase, redraw and put the cursor at the editing
// point. It assumes the usual terminal wrap: a character written in the last
// column leaves the cursor there until the next character comes, so a line
// end that falls on a row's end is followed by CR LF to settle the cursor.
// Each call returns the bytes to write; nothing is allocated.
#pragma once

#include <cstddef>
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
  // Brings the screen to `text` with the cursor before text[cursor].
  std::string_view Show(std::string_view text, std::size_t cursor);
  // After Enter: the cursor goes to the start of the row below the line.
  std::string_view End();

 private:
  void Clear() { outputLength_ = 0; }
  void Emit(std::string_view bytes);
  void EmitMove(long count, char direction);
  void MoveTo(long position);
  void SettleAfterWriting(long endPosition);
  bool IsAppendOfOne(std::string_view text, std::size_t cursor) const;
  std::string_view Output() const { return {output_, outputLength_}; }

  long width_;
  long start_ = 0;     // position of the line's first character
  long cursorAt_ = 0;  // position of the terminal's cursor
  char shown_[LineEditor::kMaxLength] = {};
  std::size_t shownLength_ = 0;
  std::size_t shownCursor_ = 0;
  bool needsRowStart_ = false;
  char output_[kOutputCapacity] = {};
  std::size_t outputLength_ = 0;
};

}  // namespace console
