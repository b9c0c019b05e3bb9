// A small model of a terminal screen for tests: it takes the bytes a
// program wrote and keeps the characters (a UTF-8 character is one cell, a
// wide one two: the second cell empty; one that would cross the row's end
// leaves the last column blank and starts the next row; a combining mark
// joins the cell before the cursor), their SGR foreground code and the
// cursor, with the usual wrap rule (a character written in the last column
// leaves the cursor there until the next character moves it to the next
// row), scrolling at the bottom and the cursor stopped at the top row. It
// knows the controls the console writes: CR, LF, BS, ESC [n A/B/C/D,
// ESC [r;c H, ESC [J / [2J, ESC [K and ESC [n m. Other escape sequences are
// skipped. A resize rewraps the lines that text wrapped (not those a line
// end broke) at the new width, cursor included, as terminals that reflow
// their lines do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class ScreenModel {
 public:
  ScreenModel(int rows, int columns);

  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);

  // Row r without trailing blanks.
  std::string Row(int r) const;
  // All rows joined by LF, trailing empty rows left out.
  std::string Text() const;
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  // The cursor waits in the last column for the next character to wrap.
  bool wrapPending() const { return wrapPending_; }
  int rows() const { return rows_; }
  // The SGR foreground code of a cell (39 when none was set).
  int ForegroundAt(int r, int c) const { return cells_[Index(r, c)].foreground; }

 private:
  struct Cell {
    std::string c = " ";
    int foreground = 39;
  };

  int Index(int r, int c) const { return r * columns_ + c; }
  void Put(std::string_view c);
  void WrapNow();
  void LineFeed();
  void Control(char c);
  void Sequence(std::string_view parameters, char final);
  void EraseCells(int from, int to);

  int rows_;
  int columns_;
  std::vector<Cell> cells_;
  std::vector<bool> wrapped_;  // row r was continued on row r+1 by wrapping text
  int row_ = 0;
  int column_ = 0;
  bool wrapPending_ = false;
  int foreground_ = 39;
  std::string escape_;  // an escape sequence being collected
  bool inEscape_ = false;
  std::string character_;  // a UTF-8 character being collected
  std::size_t characterLength_ = 0;
};

}  // namespace testsupport
