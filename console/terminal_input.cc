// Glue between the raw terminal, the key decoder, the line editor and its
// renderer. The keys (the decoder and its bytes read ahead) are the
// console state's, made at the first terminal read.
#include "console/terminal_input.h"
#include "console/terminal_keys.h"

#include <cstring>
#include <optional>

#include "console/console_output.h"
#include "console/escape_sequences.h"
#include "console/console_state.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "console/line_renderer.h"
#include "console/terminal_posix.h"

namespace console {

int TerminalByteSource::NextByte(int timeoutMs) {
  if (position_ < length_) return static_cast<unsigned char>(buffer_[position_++]);
  if (ended_) return kEnded;
  output::FlushOrEnd();
  const long count = terminal::ReadInput(buffer_, sizeof buffer_, timeoutMs);
  if (count == terminal::kRedrawRequested) return kRedrawRequested;
  if (count == 0) return kTimedOut;
  if (count < 0) {
    ended_ = true;
    return kEnded;
  }
  length_ = static_cast<std::size_t>(count);
  position_ = 1;
  return static_cast<unsigned char>(buffer_[0]);
}

namespace {

TerminalKeys& Keys() {
  std::optional<TerminalKeys>& keys = state.input.terminal;
  if (!keys) keys.emplace();
  return *keys;
}

// Everything one line edit holds: the line and its cursor, what the screen
// shows of it, and whether it is drawn at all (standard output a terminal).
struct LineEdit {
  LineEdit(bool drawn, int width, int height)
      : draw(drawn), renderer(width, height, output::Column(), output::CurrentRow()) {}

  bool draw;
  LineEditor editor;
  LineRenderer renderer;
};

static_assert(LineRenderer::kLeaveCapacity <= terminal::kLineExitCapacity, "the way out must fit whole");

// Writes the renderer's bytes, and notes how a way out would leave the line.
void Draw(LineEdit& edit, std::string_view bytes) {
  output::Control(bytes);
  char leave[LineRenderer::kLeaveCapacity];
  terminal::SetLineExit(edit.renderer.LeaveBytes(leave));
}

// A resize or a continue after a stop: the width is taken afresh and the
// line drawn again; after a stop the prompt's row is written again first.
void DrawAgain(LineEdit& edit) {
  const terminal::RedrawRequest request = terminal::TakeRedrawRequest();
  if (!edit.draw || request == terminal::RedrawRequest::kNone) return;
  edit.renderer.Resize(terminal::OutputWidth(), terminal::OutputHeight());
  if (request == terminal::RedrawRequest::kContinued) {
    Draw(edit, edit.renderer.DrawAgain(output::CurrentRow()));
  }
  Draw(edit, edit.renderer.Show(edit.editor.text(), edit.editor.cursor()));
}

LineEditor::Outcome EditLine(LineEdit& edit) {
  if (edit.draw) Draw(edit, edit.renderer.Begin());
  for (;;) {
    const Key key = Keys().decoder.Next();
    if (key.kind == KeyKind::kRedrawRequest) {
      DrawAgain(edit);
      continue;
    }
    const LineEditor::Outcome outcome = edit.editor.Apply(key);
    if (outcome == LineEditor::Outcome::kInputEnded) return outcome;
    if (outcome == LineEditor::Outcome::kLineEnded) {
      if (edit.draw) {
        output::Control(edit.renderer.End());
        terminal::ClearLineExit();
      } else {
        output::Text(edit.editor.text());
        output::Text("\n");
      }
      output::StartOfRow();
      return outcome;
    }
    if (edit.draw) Draw(edit, edit.renderer.Show(edit.editor.text(), edit.editor.cursor()));
  }
}

}  // namespace

bool ReadTerminalLine(char* out, std::size_t& length) {
  Keys().secondPartPending = false;
  terminal::TakeRedrawRequest();  // the width is read now; a stop before now left no line to draw
  const bool draw = state.streams.outputIsTerminal;
  LineEdit edit(draw, draw ? terminal::OutputWidth() : 80, draw ? terminal::OutputHeight() : 0);
  length = 0;
  if (EditLine(edit) == LineEditor::Outcome::kInputEnded) return false;
  length = edit.editor.text().size();
  std::memcpy(out, edit.editor.text().data(), length);
  return true;
}

void WaitForTerminalKey() {
  TerminalKeys& keys = Keys();
  if (keys.secondPartPending) {
    keys.secondPartPending = false;
    output::FlushOrEnd();
    return;
  }
  output::FlushOrEnd();
  Key key = keys.decoder.Next();
  while (key.kind == KeyKind::kRedrawRequest) {  // no line to draw: wait on
    // After a stop, the prompt's row is drawn again where the shell left
    // the cursor.
    if (terminal::TakeRedrawRequest() == terminal::RedrawRequest::kContinued && state.streams.outputIsTerminal) {
      if (const std::optional<std::string_view> row = output::CurrentRow()) {
        output::Control("\r");
        output::Control(escape::kEraseToScreenEnd);
        output::Control(*row);
        output::FlushOrEnd();
      }
    }
    key = keys.decoder.Next();
  }
  keys.secondPartPending = IsSequenceKey(key.kind);
}

}  // namespace console
