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
#include "console/process_end.h"
#include "console/console_state.h"
#include "text/char_width.h"
#include "text/utf8.h"
#include "console/escape_sequences.h"
#include "posix/posix_io.h"
#include "console/terminal_posix.h"

namespace console {

namespace {

constexpr int kOutputFd = 1;
constexpr std::size_t kBufferSize = OutputState::kBufferSize;
constexpr std::size_t kRowCapacity = OutputState::kRowCapacity;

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
  if (!state.output.failed && bytes.size() <= kBufferSize - state.output.used) {  // the usual case: it fits
    CopyPiece(state.output.buffer + state.output.used, bytes);
    state.output.used += bytes.size();
    return;
  }
  while (!bytes.empty()) {
    if (state.output.failed) return;
    if (state.output.used == kBufferSize) output::FlushOrEnd();
    const std::size_t room = kBufferSize - state.output.used;
    const std::size_t count = bytes.size() < room ? bytes.size() : room;
    std::memcpy(state.output.buffer + state.output.used, bytes.data(), count);
    state.output.used += count;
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

// A whole UTF-8 character takes the columns a terminal gives it (a wide
// one two, a combining mark none); any other byte goes by ColumnAfter.
void FollowColumn(std::string_view text) {
  int column = state.output.column;
  while (!text.empty()) {
    const text::utf8::Decoded character = text::utf8::DecodeAt(text);
    if (character.length > 1) {
      column += text::CharacterWidth(character.code);
      text.remove_prefix(character.length);
      continue;
    }
    column = ColumnAfter(column, static_cast<unsigned char>(text.front()));
    text.remove_prefix(1);
  }
  state.output.column = column;
}

bool RowMatters() { return state.output.rowMatters; }

// The common convention of terminal programs: a user whose terminal makes
// some colours hard to read sets NO_COLOR to any non-empty text.
bool ColoursRefused() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour != nullptr && *noColour != '\0';
}

void AppendToRow(std::string_view bytes) {
  if (bytes.size() > kRowCapacity - state.output.rowLength) {
    state.output.rowOverflowed = true;
    return;
  }
  if (!bytes.empty()) {  // an empty view may hold no pointer
    std::memcpy(state.output.row + state.output.rowLength, bytes.data(), bytes.size());
  }
  state.output.rowLength += bytes.size();
}

void StartRow() {
  state.output.rowLength = 0;
  state.output.rowOverflowed = false;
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
static bool ColumnMatters() { return state.output.columnMatters; }

void NoteStreams() {
  const terminal::Streams streams = state.streams;
  state.output.columnMatters = streams.inputIsTerminal || streams.outputIsTerminal;
  state.output.rowMatters = streams.inputIsTerminal && streams.outputIsTerminal;
  state.output.coloursRefused = ColoursRefused();
}

void Text(std::string_view text) {
  if (ColumnMatters()) {
    FollowColumn(text);
    if (RowMatters()) FollowRow(text);
  }
  Append(text);
}

void Texts(std::initializer_list<std::string_view> texts) {
  if (ColumnMatters()) {
    for (std::string_view text : texts) {
      FollowColumn(text);
      if (RowMatters()) FollowRow(text);
    }
  }
  std::size_t total = 0;
  for (std::string_view text : texts) total += text.size();
  if (state.output.failed || total > kBufferSize - state.output.used) {
    for (std::string_view text : texts) Append(text);
    return;
  }
  for (std::string_view text : texts) {  // the usual case: all of it fits
    CopyPiece(state.output.buffer + state.output.used, text);
    state.output.used += text.size();
  }
}

void Control(std::string_view sequence) {
  if (state.streams.outputIsTerminal) Append(sequence);
}

int Column() { return state.output.column; }

void StartOfRow() {
  state.output.column = 0;
  StartRow();
}

std::optional<std::string_view> CurrentRow() {
  if (state.output.rowOverflowed) return std::nullopt;
  return std::string_view(state.output.row, state.output.rowLength);
}

bool Flush() {
  if (state.output.failed) return false;
  const int error = posix::WriteAll(kOutputFd, state.output.buffer, state.output.used);
  state.output.used = 0;
  if (error != 0) {
    state.output.failed = true;
    state.output.failureError = error;
  }
  return error == 0;
}

void FlushOrEnd() {
  if (!Flush()) EndAfterOutputFailure(state.output.failureError);
}

}  // namespace output

void Write(std::string_view text) { output::Text(text); }

void WriteLine(std::string_view text) { WriteLineJoined(text); }

namespace joined_detail {

char* Reserve(std::size_t size) {
  if (state.output.failed || output::ColumnMatters() || size > kBufferSize) return nullptr;
  if (size > kBufferSize - state.output.used) output::FlushOrEnd();
  return state.output.buffer + state.output.used;
}

void Commit(char* end) { state.output.used = static_cast<std::size_t>(end - state.output.buffer); }

void WriteEach(std::initializer_list<std::string_view> pieces) { output::Texts(pieces); }

}  // namespace joined_detail

void WriteOutNow() { output::FlushOrEnd(); }

void SetColour(int palette) {
  if (!state.streams.outputIsTerminal || state.output.coloursRefused) return;
  const int code = escape::kPaletteForeground[static_cast<unsigned>(palette) & 15u];
  const terminal::ForegroundSequence colour = terminal::Foreground(code);
  output::Control(colour.view());
  terminal::NoteColourWritten(code);
  if (RowMatters()) AppendToRow(colour.view());
}

void ClearScreen() {
  if (state.streams.outputIsTerminal) {
    output::Control(escape::kCursorHome);
    output::Control(escape::kEraseDisplay);
    output::StartOfRow();
  } else {
    output::Text("\f");
  }
}

}  // namespace console
