// The console's output buffer, shared by the parts of the console: text that
// moves the cursor (its column is tracked, so the editor knows where a
// prompt left it and the ending knows whether a line end is due) and
// terminal control sequences. The buffer is written out only when asked
// (before a read that may block, before a key wait, at every way out) or
// when it is full, never character by character.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace console::output {

// Once, when Start has judged standard input and output: from then on the
// text follows the cursor's column only when either is a terminal, and
// colours are left out when NO_COLOR says so.
void NoteStreams();

// Text as the user sees it; the column follows it (LF, CR and form feed go
// back to column 0, a tab to the next multiple of 8).
void Text(std::string_view text);
// Several texts one after the other, as Text would write them.
void Texts(std::initializer_list<std::string_view> texts);

// A control sequence for the terminal; dropped when standard output is not
// a terminal, so a redirected output never holds an escape sequence.
void Control(std::string_view sequence);

// Cursor position after the buffered text, counted from the last line end
// (not reduced by the terminal's width).
int Column();
// The cursor went to the start of a fresh row by control sequences (after a
// line edit, after clearing the screen): column 0, an empty row.
void StartOfRow();

// While the line editor draws (standard input and output both terminals):
// the bytes that make the cursor's row as it stands, from its line end on,
// led by the colour in effect there; nothing when the row ran past what is
// kept. Valid until the next text or colour.
std::optional<std::string_view> CurrentRow();

// Writes the buffer out. On failure the output stops for good (later text
// is discarded) and false is returned, now and at every later call.
bool Flush();

// Flush, and end the run with the output failure when it fails.
void FlushOrEnd();

}  // namespace console::output
