// The line renderer against a model of a terminal screen: after every key
// of an editing session the screen must show the prompt and the line as if
// they had been written plainly, with the cursor at the editing point, for
// lines that wrap over several rows and prompts that end anywhere in a row.
#include "console/line_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/scripted_keys.h"
#include "testsupport/screen_model.h"

namespace console {
namespace {

using testsupport::ScreenModel;

constexpr int kRows = 40;

// Types, inserts at the start and in the middle, deletes, moves and erases,
// so lines grow and shrink across row ends.
const char kSession[] =
    "abcdefghijklmnopqrstuvwxyz0123"  // 30 characters
    "\x1b[H" "HOME"
    "\x1b[F" "\x7f\x7f\x7f\x7f\x7f"
    "\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D" "mid"
    "\x1b[C\x1b[C" "\x13\x13"
    "\x1b[H\x1b[C\x1b[C\x7f"
    "\x19" "new line after erase, long enough to wrap twice at ten"
    "\x1b[H" "\x1b[D" "<" "\x1b[F" ">";

struct Layout {
  int width;
  std::string history;  // output before the prompt, as the terminal gets it
  std::string prompt;
};

void CheckSession(const Layout& layout) {
  ScreenModel screen(kRows, layout.width);
  screen.Feed(layout.history + layout.prompt);
  LineRenderer renderer(layout.width, static_cast<int>(layout.prompt.size()));
  screen.Feed(renderer.Begin());
  const int firstRow = screen.cursorRow();
  const int firstColumn = screen.cursorColumn();
  ASSERT_EQ(firstColumn, static_cast<int>(layout.prompt.size()) % layout.width);

  ScriptedKeyBytes bytes({kSession});
  KeyDecoder decoder(bytes);
  LineEditor editor;
  for (int step = 0; !bytes.Exhausted(); ++step) {
    editor.Apply(decoder.Next());
    screen.Feed(renderer.Show(editor.text(), editor.cursor()));

    ScreenModel expected(kRows, layout.width);
    expected.Feed(layout.history + layout.prompt + std::string(editor.text()));
    ASSERT_EQ(screen.Text(), expected.Text()) << "width " << layout.width << ", step " << step;
    const long position = firstColumn + static_cast<long>(editor.cursor());
    ASSERT_EQ(screen.cursorRow(), firstRow + position / layout.width) << "step " << step;
    ASSERT_EQ(screen.cursorColumn(), position % layout.width) << "step " << step;
  }
  screen.Feed(renderer.End());
  const long end = firstColumn + static_cast<long>(editor.text().size());
  const long rowsUsed = end / layout.width + (end % layout.width != 0 ? 1 : 0);
  EXPECT_EQ(screen.cursorRow(), firstRow + (rowsUsed > 0 ? rowsUsed : 1));
  EXPECT_EQ(screen.cursorColumn(), 0);
}

TEST(LineRenderer, KeepsTheScreenRightWhileEditingAcrossRows) {
  const Layout layouts[] = {
      {10, "", ""},
      {10, "", "? "},
      {10, "", "123456789"},        // prompt ends one short of the row end
      {10, "", "1234567890"},       // prompt fills its row exactly
      {10, "top\r\n", "1234567890abc"},  // prompt wraps itself
      {7, "", "Nome: "},
      {80, "banner\r\n", "Dammi il nome del file: "},
  };
  for (const Layout& layout : layouts) CheckSession(layout);
}

TEST(LineRenderer, ScrollsWithTheScreenAtItsBottom) {
  ScreenModel screen(4, 10);
  screen.Feed("1\r\n2\r\n3\r\n> ");
  LineRenderer renderer(10, 2);
  screen.Feed(renderer.Begin());
  LineEditor editor;
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz")) {
    editor.Apply({KeyKind::kCharacter, static_cast<unsigned char>(c)});
    screen.Feed(renderer.Show(editor.text(), editor.cursor()));
  }
  editor.Apply({KeyKind::kHome, 0});
  editor.Apply({KeyKind::kCharacter, '*'});
  screen.Feed(renderer.Show(editor.text(), editor.cursor()));
  EXPECT_EQ(screen.Text(), "3\n> *abcdefg\nhijklmnopq\nrstuvwxyz");
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 3);
}

TEST(LineRenderer, WritesATypedCharacterAloneAndNothingWhenNothingChanged) {
  LineRenderer renderer(80, 0);
  renderer.Begin();
  EXPECT_EQ(renderer.Show("a", 1), "a");
  EXPECT_EQ(renderer.Show("a", 1), "");
  EXPECT_EQ(renderer.Show("ab", 2), "b");
}

// A cursor key on a long line sends a cursor move, not the line again (a
// slow link flickered with 270 bytes a key); the screen model of the
// session test checks that the screen stays right.
TEST(LineRenderer, AMoveThatChangesNoTextMovesTheCursorOnly) {
  LineRenderer renderer(80, 20);
  renderer.Begin();
  const std::string line(250, 'x');
  renderer.Show(line, line.size());
  for (std::size_t cursor = line.size(); cursor-- > 0;) {
    EXPECT_LE(renderer.Show(line, cursor).size(), 12u) << cursor;
  }
  EXPECT_GT(renderer.Show(line + "y", line.size() + 1).size(), line.size()) << "a change mid-line draws again";
}

}  // namespace
}  // namespace console
