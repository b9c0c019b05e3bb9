// The output buffer behind Write, WriteLine, SetColour and ClearScreen.
// One fixed 64 KiB block: a long table is written in blocks, a prompt is
// written when the program turns to input. Colours are SGR foreground codes
// (the background is never touched); a redirected output gets no escape
// sequence at all, and its clear screen is one form feed. NO_COLOR set and
// not empty leaves the colours out on a terminal too.
#include "console/console_output.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "console/console.h"
#include "console/console_exit.h"
#include "console/posix_io.h"
#include "console/terminal_posix.h"

namespace console {

namespace {

constexpr int kOutputFd = 1;
constexpr std::size_t kBufferSize = 64 * 1024;
// SGR foreground code of each palette number.
constexpr int kForegroundCode[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                     90, 94, 92, 96, 91, 95, 93, 97};

char buffer[kBufferSize];
std::size_t used = 0;
int column = 0;
bool failed = false;
int failureError = 0;

// The cursor's row as written since its line end: the colour it began in,
// then its text and colour changes. A line edit that must draw its prompt
// again after a stop writes it out as it stands. Kept only while the line
// editor draws (standard input and output both terminals).
constexpr std::size_t kRowCapacity = 512;
char row[kRowCapacity];
std::size_t rowLength = 0;
bool rowOverflowed = false;

// Copies the short pieces that make up prompts and table rows without a
// library call: two overlapping fixed-size copies cover any length from 4
// to 16, and nothing outside the piece is read.
inline void CopyPiece(char* out, std::string_view piece) {
  const char* in = piece.data();
  const std::size_t n = piece.size();
  if (n >= 8 && n <= 16) {
    std::memcpy(out, in, 8);
    std::memcpy(out + n - 8, in + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(out, in, 4);
    std::memcpy(out + n - 4, in + n - 4, 4);
  } else if (n > 16) {
    std::memcpy(out, in, n);
  } else {
    for (std::size_t i = 0; i < n; ++i) out[i] = in[i];
  }
}

void Append(std::string_view bytes) {
  if (!failed && bytes.size() <= kBufferSize - used) {  // the usual case: it fits
    CopyPiece(buffer + used, bytes);
    used += bytes.size();
    return;
  }
  while (!bytes.empty()) {
    if (failed) return;
    if (used == kBufferSize) output::FlushOrEnd();
    const std::size_t room = kBufferSize - used;
    const std::size_t count = bytes.size() < room ? bytes.size() : room;
    std::memcpy(buffer + used, bytes.data(), count);
    used += count;
    bytes.remove_prefix(count);
  }
}

int ColumnAfter(int current, unsigned char byte) {
  if (byte == '\n' || byte == '\r' || byte == '\f') return 0;
  if (byte == '\t') return (current / 8 + 1) * 8;
  if (byte == '\b') return current > 0 ? current - 1 : 0;
  if (byte < 32 || byte == 127) return current;
  if ((byte & 0xC0) == 0x80) return current;  // continuation byte of UTF-8
  return current + 1;
}

// Whether the column and the row are followed: a terminal at either end,
// and at both ends. Fixed once Start has judged the streams (NoteStreams),
// so that every piece of text does not have to ask again.
bool columnMatters = false;
bool rowMatters = false;

bool RowMatters() { return rowMatters; }

void AppendToRow(std::string_view bytes) {
  if (bytes.size() > kRowCapacity - rowLength) {
    rowOverflowed = true;
    return;
  }
  if (!bytes.empty()) std::memcpy(row + rowLength, bytes.data(), bytes.size());  // an empty view may hold no pointer
  rowLength += bytes.size();
}

void StartRow() {
  rowLength = 0;
  rowOverflowed = false;
  const int colourCode = terminal::CurrentColourCode();
  if (colourCode != 0) AppendToRow(terminal::Foreground(colourCode).view());
}

// Text keeps the row from its last line end (LF, CR or form feed) on.
void FollowRow(std::string_view text) {
  const std::size_t lineEnd = text.find_last_of("\n\r\f");
  if (lineEnd != std::string_view::npos) {
    StartRow();
    text.remove_prefix(lineEnd + 1);
  }
  AppendToRow(text);
}

}  // namespace

namespace output {

// The column serves the line editor and the line end at exit, both only
// with a terminal: a run with both streams redirected skips the count.
static bool ColumnMatters() { return columnMatters; }

void NoteStreams() {
  columnMatters = terminal::InputIsTerminal() || terminal::OutputIsTerminal();
  rowMatters = terminal::InputIsTerminal() && terminal::OutputIsTerminal();
}

void Text(std::string_view text) {
  if (ColumnMatters()) {
    for (char c : text) column = ColumnAfter(column, static_cast<unsigned char>(c));
    if (RowMatters()) FollowRow(text);
  }
  Append(text);
}

void Texts(std::initializer_list<std::string_view> texts) {
  if (ColumnMatters()) {
    for (std::string_view text : texts) {
      for (char c : text) column = ColumnAfter(column, static_cast<unsigned char>(c));
      if (RowMatters()) FollowRow(text);
    }
  }
  std::size_t total = 0;
  for (std::string_view text : texts) total += text.size();
  if (failed || total > kBufferSize - used) {
    for (std::string_view text : texts) Append(text);
    return;
  }
  for (std::string_view text : texts) {  // the usual case: all of it fits
    CopyPiece(buffer + used, text);
    used += text.size();
  }
}

void Control(std::string_view sequence) {
  if (terminal::OutputIsTerminal()) Append(sequence);
}

int Column() { return column; }

void StartOfRow() {
  column = 0;
  StartRow();
}

std::optional<std::string_view> CurrentRow() {
  if (rowOverflowed) return std::nullopt;
  return std::string_view(row, rowLength);
}

bool Flush() {
  if (failed) return false;
  const int error = posix_io::WriteAll(kOutputFd, buffer, used);
  used = 0;
  if (error != 0) {
    failed = true;
    failureError = error;
  }
  return error == 0;
}

void FlushOrEnd() {
  if (!Flush()) EndAfterOutputFailure(failureError);
}

}  // namespace output

void Write(std::string_view text) { output::Text(text); }

void WriteLine(std::string_view text) { WriteLineJoined(text); }

namespace joined_detail {

char* Reserve(std::size_t size) {
  if (failed || output::ColumnMatters() || size > kBufferSize) return nullptr;
  if (size > kBufferSize - used) output::FlushOrEnd();
  return buffer + used;
}

void Commit(char* end) { used = static_cast<std::size_t>(end - buffer); }

void WriteEach(std::initializer_list<std::string_view> pieces) { output::Texts(pieces); }

}  // namespace joined_detail

void WriteOutNow() { output::FlushOrEnd(); }

namespace {

// The common convention of terminal programs: a user whose terminal makes
// some colours hard to read sets NO_COLOR to any non-empty text.
bool ColoursRefused() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour != nullptr && *noColour != '\0';
}

}  // namespace

void SetColour(int palette) {
  static const bool coloursRefused = ColoursRefused();
  if (!terminal::OutputIsTerminal() || coloursRefused) return;
  const int code = kForegroundCode[static_cast<unsigned>(palette) & 15u];
  const terminal::ForegroundSequence colour = terminal::Foreground(code);
  output::Control(colour.view());
  terminal::NoteColourWritten(code);
  if (RowMatters()) AppendToRow(colour.view());
}

void ClearScreen() {
  if (terminal::OutputIsTerminal()) {
    output::Control("\x1b[H\x1b[2J");
    output::StartOfRow();
  } else {
    output::Text("\f");
  }
}

}  // namespace console
