// The screen as one vector of cells, row after row. Escape sequences are
// collected byte by byte so they may arrive split over several Feed calls.
#include "testsupport/screen_model.h"

#include <algorithm>
#include <cstdlib>

namespace testsupport {

ScreenModel::ScreenModel(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

void ScreenModel::Feed(std::string_view bytes) {
  for (char c : bytes) {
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
    } else if (static_cast<unsigned char>(c) < 32 || c == 127) {
      Control(c);
    } else {
      Put(c);
    }
  }
}

void ScreenModel::Put(char c) {
  if (wrapPending_) {
    column_ = 0;
    LineFeed();
  }
  cells_[Index(row_, column_)] = {c, foreground_};
  if (column_ == columns_ - 1) {
    wrapPending_ = true;
  } else {
    ++column_;
  }
}

void ScreenModel::LineFeed() {
  wrapPending_ = false;
  if (row_ < rows_ - 1) {
    ++row_;
    return;
  }
  std::rotate(cells_.begin(), cells_.begin() + columns_, cells_.end());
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

void ScreenModel::EraseCells(int from, int to) {
  for (int i = from; i < to; ++i) cells_[static_cast<std::size_t>(i)] = Cell{};
}

void ScreenModel::Sequence(std::string_view parameters, char final) {
  std::vector<int> numbers{0};
  for (char p : parameters) {
    if (p >= '0' && p <= '9') numbers.back() = numbers.back() * 10 + (p - '0');
    if (p == ';') numbers.push_back(0);
  }
  const int n = std::max(numbers[0], 1);
  wrapPending_ = wrapPending_ && (final == 'm' || final == 'J' || final == 'K');
  switch (final) {
    case 'A': row_ = std::max(row_ - n, 0); break;
    case 'B': row_ = std::min(row_ + n, rows_ - 1); break;
    case 'C': column_ = std::min(column_ + n, columns_ - 1); break;
    case 'D': column_ = std::max(column_ - n, 0); break;
    case 'H':
      row_ = std::clamp(numbers[0] - 1, 0, rows_ - 1);
      column_ = numbers.size() > 1 ? std::clamp(numbers[1] - 1, 0, columns_ - 1) : 0;
      break;
    case 'J':
      if (numbers[0] == 2) EraseCells(0, rows_ * columns_);
      if (numbers[0] == 0) EraseCells(Index(row_, column_), rows_ * columns_);
      break;
    case 'K': EraseCells(Index(row_, column_), Index(row_, columns_ - 1) + 1); break;
    case 'm':
      for (int code : numbers) {
        if (code == 0 || code == 39) foreground_ = 39;
        if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) foreground_ = code;
      }
      break;
    default: break;
  }
}

std::string ScreenModel::Row(int r) const {
  std::string text;
  for (int c = 0; c < columns_; ++c) text += cells_[Index(r, c)].c;
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string ScreenModel::Text() const {
  std::string text;
  int lastUsed = -1;
  for (int r = 0; r < rows_; ++r) {
    if (!Row(r).empty()) lastUsed = r;
  }
  for (int r = 0; r <= lastUsed; ++r) text += Row(r) + (r < lastUsed ? "\n" : "");
  return text;
}

}  // namespace testsupport
