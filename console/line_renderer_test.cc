// The line renderer against a model of a terminal screen: after every key
// of an editing session the window must show the rows of the prompt and
// the line as if they had been written plainly, with the cursor on its
// character, for lines that wrap over several rows, prompts that end
// anywhere in a row, wide characters and combining marks, and lines taller
// than the window.
#include "console/line_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/scripted_keys.h"
#include "testsupport/screen_model.h"

namespace console {
namespace {

using testsupport::ScreenModel;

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

// Wide characters (two columns each) and combining marks among plain ones,
// so wide characters fall on every column of a row, moves over them, and
// deletes that pull them back across a row's end.
const char kWideSession[] =
    "\xe6\xbc\xa2\xe5\xad\x97" "ab"                       // 漢字ab
    "\x1b[D\x1b[D\x1b[D" "X" "\x1b[F\x7f\x7f" "Q"         // the audit's keys: 漢X字Q
    "e\xcc\x81" "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"    // é (e + mark) 日本語
    "1\xef\xbc\xa1\xef\xbc\xa2" "23\xea\xb0\x80\xea\xb0\x81"  // 1ＡＢ23가각
    "\x1b[H" "\xe4\xb8\xad" "\x1b[C\x1b[C\x1b[C" "z"      // 中 at the start, z inside
    "\x1b[H\x7f\x1b[C\x7f" "\x1b[F" "\xcc\x88"            // a mark typed at the end
    "\x1b[D\x1b[D\x1b[D\x1b[D" "\xe6\x98\x8e\xe6\x97\xa5"
    "\x1b[F\x7f\x7f\x7f\x7f\x7f\x7f";

struct Layout {
  int width;
  int height;
  std::string history;  // output before the prompt, as the terminal gets it
  std::string prompt;
};

// The window shows rows of the prompt and the line written plainly (on a
// screen tall enough for all of them), the rows under the line blank, and
// the cursor where plain writing up to it would leave it.
void ExpectWindowShowsTheLine(const ScreenModel& screen, const Layout& layout, const LineEditor& editor,
                              const std::string& where) {
  constexpr int kTall = 400;
  ScreenModel plain(kTall, layout.width);
  plain.Feed(layout.history + layout.prompt);
  const std::string_view text = editor.text();
  plain.Feed(text.substr(0, editor.cursor()));
  int cursorRow = plain.cursorRow();
  int cursorColumn = plain.cursorColumn();
  // After the last column's character, or before a wide character that
  // does not fit, the cursor stands at the start of the next row.
  const std::string rest(text.substr(editor.cursor()));
  const bool wideNext = !rest.empty() && static_cast<unsigned char>(rest[0]) >= 0xE1 &&
                        static_cast<unsigned char>(rest[0]) != 0xE2;  // the ones this test types
  if (plain.wrapPending() || (wideNext && cursorColumn == layout.width - 1)) {
    ++cursorRow;
    cursorColumn = 0;
  }
  plain.Feed(rest);
  ASSERT_EQ(screen.cursorColumn(), cursorColumn) << where;
  const int offset = cursorRow - screen.cursorRow();
  for (int r = 0; r < screen.rows(); ++r) {
    const int row = r + offset;
    ASSERT_EQ(screen.Row(r), row >= 0 && row < kTall ? plain.Row(row) : "") << where << ", window row " << r;
  }
}

void CheckSession(const Layout& layout, const char* session) {
  ScreenModel screen(layout.height, layout.width);
  screen.Feed(layout.history + layout.prompt);
  ScreenModel plain(400, layout.width);
  plain.Feed(layout.history + layout.prompt);
  LineRenderer renderer(layout.width, layout.height, static_cast<int>(layout.prompt.size()) % 10000,
                        layout.prompt);
  screen.Feed(renderer.Begin());

  ScriptedKeyBytes bytes({session});
  KeyDecoder decoder(bytes);
  LineEditor editor;
  for (int step = 0; !bytes.Exhausted(); ++step) {
    editor.Apply(decoder.Next());
    screen.Feed(renderer.Show(editor.text(), editor.cursor()));
    const std::string where = std::to_string(layout.width) + "x" + std::to_string(layout.height) + " '" +
                              layout.prompt + "', step " + std::to_string(step);
    ExpectWindowShowsTheLine(screen, layout, editor, where);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // Enter: the cursor at the start of the row below the line.
  screen.Feed(renderer.End());
  plain.Feed(editor.text());
  EXPECT_EQ(screen.cursorColumn(), 0);
  EXPECT_EQ(screen.Row(screen.cursorRow()), "");
  if (screen.cursorRow() > 0) {
    EXPECT_EQ(screen.Row(screen.cursorRow() - 1), plain.Row(plain.cursorRow()));
  }
}

TEST(LineRenderer, KeepsTheScreenRightWhileEditingAcrossRows) {
  const Layout layouts[] = {
      {10, 40, "", ""},
      {10, 40, "", "? "},
      {10, 40, "", "123456789"},          // prompt ends one short of the row end
      {10, 40, "", "1234567890"},         // prompt fills its row exactly
      {10, 40, "top\r\n", "1234567890abc"},  // prompt wraps itself
      {7, 40, "", "Nome: "},
      {80, 40, "banner\r\n", "Dammi il nome del file: "},
  };
  for (const Layout& layout : layouts) CheckSession(layout, kSession);
}

// A wide character takes two columns and never crosses a row's end; a
// combining mark takes none and goes with the character before it.
TEST(LineRenderer, WideCharactersAndCombiningMarks) {
  for (const int width : {5, 6, 7, 10, 11, 80}) {
    for (const char* prompt : {"", "> ", "1234"}) CheckSession({width, 40, "", prompt}, kWideSession);
  }
}

// A line of more rows than the window: the window shows rows of the line,
// the cursor on its character, whatever is typed or moved; the prompt comes
// back when the start of the line does.
TEST(LineRenderer, ALineTallerThanTheWindow) {
  const std::string twoHundred = [] {
    std::string text;
    for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
    return text;
  }();
  const std::string session = twoHundred + "\x1b[HZ\x1b[FY" + std::string(30, '\x7f') +
                              "\x1b[H\x1b[C\x1b[C\x1b[C" + "mid" + std::string(60, '\x7f') + "\x1b[F" +
                              "\xe6\xbc\xa2\xe5\xad\x97" + std::string(80, '.') + "\x1b[H" + "!";
  const Layout layouts[] = {
      {20, 10, "history\r\n", "Nome: "},  // the audit's window
      {20, 10, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n", "> "},  // a prompt at the bottom
      {20, 4, "", ""},
      {13, 3, "", "Dammi il numero: "},  // a prompt of two rows
      {11, 2, "", "?"},
      {80, 3, "", "Dammi il nome del file: "},
  };
  for (const Layout& layout : layouts) CheckSession(layout, session.c_str());
}

TEST(LineRenderer, WritesATypedCharacterAloneAndNothingWhenNothingChanged) {
  LineRenderer renderer(80, 25, 0);
  renderer.Begin();
  EXPECT_EQ(renderer.Show("a", 1), "a");
  EXPECT_EQ(renderer.Show("a", 1), "");
  EXPECT_EQ(renderer.Show("ab", 2), "b");
  EXPECT_EQ(renderer.Show("ab\xe6\xbc\xa2", 5), "\xe6\xbc\xa2");
}

// A cursor key on a long line sends a cursor move, not the line again (a
// slow link flickered with 270 bytes a key); the screen model of the
// session test checks that the screen stays right.
TEST(LineRenderer, AMoveThatChangesNoTextMovesTheCursorOnly) {
  for (const int height : {0, 25, 3}) {
    LineRenderer renderer(80, height, 20);
    renderer.Begin();
    const std::string line(250, 'x');
    renderer.Show(line, line.size());
    for (std::size_t cursor = line.size(); cursor-- > 150;) {
      EXPECT_LE(renderer.Show(line, cursor).size(), 12u) << cursor << ", height " << height;
    }
    EXPECT_GT(renderer.Show(line + "y", line.size() + 1).size(), 70u) << "a change mid-line draws again";
  }
}

// Every way out in the middle of a line goes below what the window shows
// of it, never into it.
TEST(LineRenderer, TheWayOutLeavesTheLineWhole) {
  const Layout layout{20, 10, "", "Nome: "};
  ScreenModel screen(layout.height, layout.width);
  screen.Feed(layout.prompt);
  LineRenderer renderer(layout.width, layout.height, 6, layout.prompt);
  screen.Feed(renderer.Begin());
  LineEditor editor;
  for (const char* keys : {"abcdefghijklmnopqrstuvwxyz0123456789", "\x1b[H", "\x1b[F"}) {
    for (const char* c = keys; *c != '\0';) {
      ScriptedKeyBytes bytes({std::string(c, 1) == "\x1b" ? std::string(c, 3) : std::string(c, 1)});
      KeyDecoder decoder(bytes);
      editor.Apply(decoder.Next());
      c += std::string(c, 1) == "\x1b" ? 3 : 1;
      screen.Feed(renderer.Show(editor.text(), editor.cursor()));
    }
    ScreenModel after = screen;
    char leave[LineRenderer::kLeaveCapacity];
    after.Feed(renderer.LeaveBytes(leave));
    after.Feed("$ echo hi");
    EXPECT_EQ(after.Row(after.cursorRow()), "$ echo hi") << keys;
    EXPECT_EQ(after.Row(after.cursorRow() - 1), screen.Row(2)) << keys;
  }
}

// A way out while the window shows the top of a tall line writes the rows
// under the window on its way down: the line ends just above the shell's
// next line, whole.
TEST(LineRenderer, TheWayOutOfATallLineWritesItsLastRows) {
  const int width = 20, height = 6;
  std::string line;
  for (int i = 0; i < 200; ++i) line += static_cast<char>('a' + i % 26);
  line += "\xe6\xbc\xa2" "e\xcc\x81" "xyz";
  for (const std::size_t cursor : {std::size_t{0}, std::size_t{45}, line.size()}) {
    ScreenModel screen(height, width);
    screen.Feed("Nome: ");
    LineRenderer renderer(width, height, 6, std::string_view("Nome: "));
    screen.Feed(renderer.Begin());
    screen.Feed(renderer.Show(line, line.size()));
    screen.Feed(renderer.Show(line, cursor));
    char leave[LineRenderer::kLeaveCapacity];
    screen.Feed(renderer.LeaveBytes(leave));
    screen.Feed("$ echo hi");
    ScreenModel plain(40, width);
    plain.Feed("Nome: " + line);
    const int last = plain.cursorRow();
    ASSERT_EQ(screen.Row(screen.cursorRow()), "$ echo hi") << cursor;
    for (int k = 1; k <= screen.cursorRow(); ++k) {
      EXPECT_EQ(screen.Row(screen.cursorRow() - k), plain.Row(last - k + 1)) << "cursor " << cursor << ", row -" << k;
    }
  }
}

}  // namespace
}  // namespace console
