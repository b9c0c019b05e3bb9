// The screen as one vector of cells, row after row. Escape sequences are
// collected byte by byte so they may arrive split over several Feed calls.
#include "testsupport/screen_model.h"

#include <algorithm>
#include <cstdlib>

#include "text/char_width.h"
#include "text/utf8.h"

namespace testsupport {

namespace {

// Lead byte to character length; Feed calls it only for bytes from 0xC0, so it returns 2, 3 or 4.
std::size_t Utf8LengthFromLead(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

ScreenModel::ScreenModel(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)),
      wrapped_(static_cast<std::size_t>(rows), false) {}

void ScreenModel::Feed(std::string_view bytes) {
  for (char c : bytes) {
    const unsigned char u = static_cast<unsigned char>(c);
    // A continuation byte extends the collected character, drawn once complete, so C3 and A9 in
    // separate Feed calls make one cell.
    if (!character_.empty() && (u & 0xC0) == 0x80) {
      character_ += c;
      if (character_.size() == characterLength_) {
        Put(character_);
        character_.clear();
      }
      continue;
    }
    if (!character_.empty()) {  // a character cut short: shown as far as it came
      Put(character_);
      character_.clear();
    }
    // Control bytes are swallowed here too. A second byte other than '[' ends the escape; a CSI
    // ends at its first byte in 0x40-0x7E: ESC [12;5H gives parameters "12;5" and final 'H'.
    if (inEscape_) {
      escape_ += c;
      const bool csi = escape_.size() >= 2 && escape_[1] == '[';
      const unsigned char u = static_cast<unsigned char>(c);
      if (escape_.size() == 2 && !csi) inEscape_ = false;  // two-byte escape: skipped
      if (csi && escape_.size() > 2 && u >= 0x40 && u <= 0x7E) {
        inEscape_ = false;
        Sequence(std::string_view(escape_).substr(2, escape_.size() - 3), c);
      }
      continue;
    }
    if (c == '\x1b') {
      inEscape_ = true;
      escape_ = c;
    } else if (u < 32 || c == 127) {
      Control(c);
    } else if (u >= 0xC0) {
      character_ = c;
      characterLength_ = Utf8LengthFromLead(u);
    } else {
      Put(std::string_view(&c, 1));
    }
  }
}

// The mark is set before the line feed so a scroll carries it with its row.
void ScreenModel::WrapNow() {
  wrapped_[static_cast<std::size_t>(row_)] = true;
  column_ = 0;
  LineFeed();
}

void ScreenModel::Put(std::string_view c) {
  const text::utf8::Decoded decoded = text::utf8::DecodeAt(c);
  const int width = decoded.length > 0 ? text::CharacterWidth(decoded.code) : 1;
  if (width == 0) {  // a combining mark joins the character before it
    // With a wrap pending the cursor still stands on the last written cell, else that cell is to
    // its left; an empty cell is a wide character's second half, so the mark goes one further
    // left.
    int column = wrapPending_ ? column_ : column_ - 1;
    if (column >= 0 && cells_[Index(row_, column)].c.empty() && column > 0) --column;
    if (column >= 0) cells_[Index(row_, column)].c += c;
    return;
  }
  if (wrapPending_) WrapNow();
  // On a one-column screen wrapping cannot help: the wide character takes the only column and
  // loses its second half.
  if (width == 2 && column_ == columns_ - 1 && columns_ > 1) {
    cells_[Index(row_, column_)] = Cell{};  // the last column stays blank
    WrapNow();
  }
  cells_[Index(row_, column_)] = {std::string(c), foreground_};
  if (width == 2 && column_ + 1 < columns_) {
    ++column_;
    cells_[Index(row_, column_)] = {std::string(), foreground_};  // the wide character's second column
  }
  if (column_ == columns_ - 1) {
    wrapPending_ = true;
  } else {
    ++column_;
  }
}

// At the bottom the top row rotates round to the bottom and is blanked, mark included.
void ScreenModel::LineFeed() {
  wrapPending_ = false;
  if (row_ < rows_ - 1) {
    ++row_;
    return;
  }
  std::rotate(cells_.begin(), cells_.begin() + columns_, cells_.end());
  std::rotate(wrapped_.begin(), wrapped_.begin() + 1, wrapped_.end());
  EraseCells(Index(rows_ - 1, 0), Index(rows_ - 1, columns_ - 1) + 1);
}

void ScreenModel::Control(char c) {
  if (c == '\r') {
    column_ = 0;
    wrapPending_ = false;
  } else if (c == '\n') {
    LineFeed();
  } else if (c == '\b') {
    if (column_ > 0) --column_;
    wrapPending_ = false;
  }
}

// Erasing a row's last cell ends its wrap: what follows is no longer its text.
void ScreenModel::EraseCells(int from, int to) {
  for (int i = from; i < to; ++i) cells_[static_cast<std::size_t>(i)] = Cell{};
  // Half-open cell indexes; each row whose last cell is in range loses its mark: with 80 columns,
  // erasing 85 to 160 clears row 1's mark, not row 0's.
  for (int r = from / columns_; r < rows_ && Index(r, columns_ - 1) < to; ++r) {
    if (Index(r, columns_ - 1) >= from) wrapped_[static_cast<std::size_t>(r)] = false;
  }
}

void ScreenModel::Resize(int rows, int columns) {
  // The logical lines: rows joined while text wrapped them; a row a line
  // end closed loses its trailing blanks.
  std::vector<std::vector<Cell>> lines;
  std::size_t cursorLine = 0;
  std::size_t cursorOffset = 0;
  for (int r = 0; r < rows_; ++r) {
    if (r == 0 || !wrapped_[static_cast<std::size_t>(r - 1)]) lines.emplace_back();
    std::vector<Cell>& line = lines.back();
    if (r == row_) {
      cursorLine = lines.size() - 1;
      // A pending wrap counts one cell more, so a cursor waiting at column 9 of 10 lands at column
      // 10 at width 20.
      cursorOffset = line.size() + static_cast<std::size_t>(column_) + (wrapPending_ ? 1 : 0);
    }
    int used = columns_;
    // A wrapped row keeps its full width so the joined text keeps its spaces.
    if (!wrapped_[static_cast<std::size_t>(r)]) {
      while (used > 0 && cells_[Index(r, used - 1)].c == " ") --used;
    }
    for (int c = 0; c < used; ++c) line.push_back(cells_[Index(r, c)]);
  }
  while (lines.size() > cursorLine + 1 && lines.back().empty()) lines.pop_back();

  // Each line cut at the new width; the rows above the screen's top go.
  const std::size_t width = static_cast<std::size_t>(columns);
  std::vector<std::vector<Cell>> newRows;
  std::vector<bool> newWrapped;
  int newCursorRow = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Ceil of length over width, at least one, and for the cursor's line enough to reach it: 25
    // cells at width 10 take 3 rows, a cursor offset of 30 needs 4.
    std::size_t count = std::max<std::size_t>(1, (lines[i].size() + width - 1) / width);
    if (i == cursorLine) {
      count = std::max(count, cursorOffset / width + 1);
      newCursorRow = static_cast<int>(newRows.size() + cursorOffset / width);
    }
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t from = std::min(lines[i].size(), k * width);
      const std::size_t to = std::min(lines[i].size(), from + width);
      newRows.emplace_back(lines[i].begin() + static_cast<long>(from), lines[i].begin() + static_cast<long>(to));
      newWrapped.push_back(k + 1 < count);
    }
  }
  // Surplus rows go from the top, and the cursor row moves up by as many.
  const int dropped = std::max(0, static_cast<int>(newRows.size()) - rows);
  rows_ = rows;
  columns_ = columns;
  cells_.assign(static_cast<std::size_t>(rows * columns), Cell{});
  wrapped_.assign(static_cast<std::size_t>(rows), false);
  for (int r = 0; r < rows && r + dropped < static_cast<int>(newRows.size()); ++r) {
    const std::vector<Cell>& source = newRows[static_cast<std::size_t>(r + dropped)];
    std::copy(source.begin(), source.end(), cells_.begin() + Index(r, 0));
    wrapped_[static_cast<std::size_t>(r)] = newWrapped[static_cast<std::size_t>(r + dropped)];
  }
  row_ = std::clamp(newCursorRow - dropped, 0, rows - 1);
  column_ = static_cast<int>(cursorOffset % width);
  wrapPending_ = false;
}

void ScreenModel::Sequence(std::string_view parameters, char final) {
  std::vector<int> numbers{0};
  for (char p : parameters) {
    // Missing numbers are 0; bytes other than digits and ';' are ignored.
    if (p >= '0' && p <= '9') numbers.back() = numbers.back() * 10 + (p - '0');
    if (p == ';') numbers.push_back(0);
  }
  const int n = std::max(numbers[0], 1);
  // Only SGR and the erases keep a pending wrap.
  wrapPending_ = wrapPending_ && (final == 'm' || final == 'J' || final == 'K');
  switch (final) {
    case 'A': row_ = std::max(row_ - n, 0); break;
    case 'B': row_ = std::min(row_ + n, rows_ - 1); break;
    case 'C': column_ = std::min(column_ + n, columns_ - 1); break;
    case 'D': column_ = std::max(column_ - n, 0); break;
    case 'H':
      // 1-based; 0 or a missing number means the first row or column.
      row_ = std::clamp(numbers[0] - 1, 0, rows_ - 1);
      column_ = numbers.size() > 1 ? std::clamp(numbers[1] - 1, 0, columns_ - 1) : 0;
      break;
    case 'J':
      // Only modes 2 and 0 erase; mode 1 is ignored, as is K's parameter.
      if (numbers[0] == 2) EraseCells(0, rows_ * columns_);
      if (numbers[0] == 0) EraseCells(Index(row_, column_), rows_ * columns_);
      break;
    case 'K': EraseCells(Index(row_, column_), Index(row_, columns_ - 1) + 1); break;
    case 'm':
      for (int code : numbers) {
        // Applied in order: 0 and 39 reset, 30-37 and 90-97 set, others are ignored, so "1;31"
        // sets 31.
        if (code == 0 || code == 39) foreground_ = 39;
        if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) foreground_ = code;
      }
      break;
    default: break;
  }
}

std::string ScreenModel::Row(int r) const {
  int used = columns_;
  while (used > 0 && cells_[Index(r, used - 1)].c == " ") --used;
  std::string text;
  for (int c = 0; c < used; ++c) text += cells_[Index(r, c)].c;
  return text;
}

std::string ScreenModel::Text() const {
  std::string text;
  int lastUsed = -1;
  for (int r = 0; r < rows_; ++r) {
    // A row of blanks trims to empty; empty rows between used ones stay as blank lines.
    if (!Row(r).empty()) lastUsed = r;
  }
  for (int r = 0; r <= lastUsed; ++r) text += Row(r) + (r < lastUsed ? "\n" : "");
  return text;
}

}  // namespace testsupport
