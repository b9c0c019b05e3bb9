// The line editor's rules, as a table of key sequences (decoded from the
// bytes a terminal sends) and the line, cursor and outcome they leave.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/scripted_keys.h"

namespace console {
namespace {

using Outcome = LineEditor::Outcome;

// One table row: the byte runs typed, then the line, the cursor (a byte offset) and the outcome
// expected once the keys stop.
struct EditCase {
  const char* name;
  std::vector<std::string> keys;
  std::string line;
  std::size_t cursor;
  Outcome outcome;
};

// `keysLeft` is true when the outcome stopped the loop before all the scripted bytes were read.
struct EditResult {
  std::string line;
  std::size_t cursor;
  Outcome outcome;
  bool keysLeft;
};

// Applies keys until the outcome is no longer kEditing or the bytes run out. Bytes after Enter or
// the end of input are left unread.
EditResult Edit(std::vector<std::string> keys) {
  ScriptedKeyBytes bytes(std::move(keys));
  KeyDecoder decoder(bytes);
  LineEditor editor;
  Outcome outcome = Outcome::kEditing;
  while (outcome == Outcome::kEditing && !bytes.Exhausted()) outcome = editor.Apply(decoder.Next());
  return {std::string(editor.text()), editor.cursor(), outcome, !bytes.Exhausted()};
}

// In "wide characters", three Lefts from the end pass b, a and the second character, so X lands at
// byte 3. End and two Backspaces then remove a and b, giving 3+1+3+1 = 8 bytes. In "a mark at the
// line start stands alone", the second Left reaches 0 past the mark, and Right steps over it to
// byte 2. "Alt with a key ignored" drops only the d that follows Esc without a pause. In "room
// again", the delete leaves 253 bytes, y makes 254 and z is dropped. In "left out whole", the
// 2-byte character does not fit in the 1 byte left, but y does.
TEST(LineEditor, AppliesTheKeyTable) {
  const std::string full(254, 'x');
  const EditCase cases[] = {
      {"typing", {"abc"}, "abc", 3, Outcome::kEditing},
      {"Enter as CR", {"abc\r"}, "abc", 3, Outcome::kLineEnded},
      {"Enter as LF", {"abc\n"}, "abc", 3, Outcome::kLineEnded},
      {"Backspace 127", {"abx\x7f" "c"}, "abc", 3, Outcome::kEditing},
      {"Backspace 8", {"abx\b"}, "ab", 2, Outcome::kEditing},
      {"Ctrl-S deletes", {"abx\x13" "c"}, "abc", 3, Outcome::kEditing},
      {"Backspace on empty line", {"\x7f\x7f" "a"}, "a", 1, Outcome::kEditing},
      {"Backspace at the line start", {"ab\x1b[H\x7f"}, "ab", 0, Outcome::kEditing},
      {"Backspace in the middle", {"abc\x1b[D\x7f"}, "ac", 1, Outcome::kEditing},
      {"lone Esc erases", {"abc\x1b", "de"}, "de", 2, Outcome::kEditing},
      {"Alt with a key ignored", {"abc\x1b" "de"}, "abce", 4, Outcome::kEditing},
      {"Alt with a character or Backspace ignored", {"ab\x1b\xc3\xa0\x1b\x7f"}, "ab", 2, Outcome::kEditing},
      {"Ctrl-Y erases", {"abc\x19" "de"}, "de", 2, Outcome::kEditing},
      {"Left then insert", {"ac\x1b[Db"}, "abc", 2, Outcome::kEditing},
      {"Left twice, Right, insert", {"ab\x1b[D\x1b[D\x1b[Cx"}, "axb", 2, Outcome::kEditing},
      {"Left at the start stays", {"\x1b[Da"}, "a", 1, Outcome::kEditing},
      {"Right at the end stays", {"a\x1b[Cb"}, "ab", 2, Outcome::kEditing},
      {"Home and End (CSI letters)", {"bc\x1b[Ha\x1b[Fd"}, "abcd", 4, Outcome::kEditing},
      {"Home and End (SS3)", {"bc\x1bOHa\x1bOFd"}, "abcd", 4, Outcome::kEditing},
      {"Home and End (numbers)", {"bc\x1b[1~a\x1b[4~d\x1b[7~"}, "abcd", 0, Outcome::kEditing},
      {"Enter in the middle keeps all", {"abc\x1b[D\x1b[D\r"}, "abc", 1, Outcome::kLineEnded},
      {"Ctrl-Z ignored", {"a\x1a" "b"}, "ab", 2, Outcome::kEditing},
      {"other controls ignored", {"a\x01\x02\t\x0b" "b"}, "ab", 2, Outcome::kEditing},
      {"Up, Down, F-keys ignored", {"a\x1b[A\x1b[B\x1bOP\x1b[15~" "b"}, "ab", 2, Outcome::kEditing},
      {"UTF-8 characters kept whole", {"citt\xc3\xa0"}, "citt\xc3\xa0", 6, Outcome::kEditing},
      {"Backspace over a character", {"citt\xc3\xa0\x7f"}, "citt", 4, Outcome::kEditing},
      {"Left and Right over characters", {"\xc3\xa0\xe2\x82\xac\x1b[D\x1b[Dx\x1b[C\x1b[Cy"},
       "x\xc3\xa0\xe2\x82\xacy", 7, Outcome::kEditing},
      {"wide characters move and go whole", {"\xe6\xbc\xa2\xe5\xad\x97" "ab\x1b[D\x1b[D\x1b[DX\x1b[F\x7f\x7fQ"},
       "\xe6\xbc\xa2X\xe5\xad\x97Q", 8, Outcome::kEditing},
      {"a combining mark moves with its letter", {"e\xcc\x81" "a\x1b[D\x1b[Dx"}, "xe\xcc\x81" "a", 1,
       Outcome::kEditing},
      {"a combining mark goes with its letter", {"ae\xcc\x81\xcc\xa7\x7f" "b"}, "ab", 2, Outcome::kEditing},
      {"Right steps over the marks", {"e\xcc\x81" "a\x1b[H\x1b[Cx"}, "e\xcc\x81x" "a", 4, Outcome::kEditing},
      {"a mark at the line start stands alone", {"\xcc\x81" "a\x1b[D\x1b[D\x1b[Cx"}, "\xcc\x81x" "a", 3,
       Outcome::kEditing},
      {"malformed bytes ignored", {"a\xe0\x80\x80\xed\xa0\x80\xc0\xaf\xff" "b"}, "ab", 2, Outcome::kEditing},
      {"Ctrl-D on an empty line", {"\x04"}, "", 0, Outcome::kInputEnded},
      {"Ctrl-D on an emptied line", {"ab\x7f\x7f\x04"}, "", 0, Outcome::kInputEnded},
      {"Ctrl-D within a line ignored", {"a\x04" "b\r"}, "ab", 2, Outcome::kLineEnded},
      {"at most 254 characters", {std::string(300, 'x') + "\r"}, full, 254, Outcome::kLineEnded},
      {"a full line ignores inserts", {full + "\x1b[Hy"}, full, 0, Outcome::kEditing},
      {"room again after a delete", {full + "\x7fyz"}, full.substr(0, 253) + "y", 254, Outcome::kEditing},
      {"a character without room is left out whole", {full.substr(1) + "\xc3\xa0y"}, full.substr(1) + "y", 254,
       Outcome::kEditing},
  };
  for (const EditCase& c : cases) {
    const EditResult result = Edit(c.keys);
    EXPECT_EQ(result.line, c.line) << c.name;
    EXPECT_EQ(result.cursor, c.cursor) << c.name;
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
  }
}

// Enter ends the line after "12", and "34" stays unread.
TEST(LineEditor, StopsAtTheKeyThatEndsTheLine) {
  const EditResult result = Edit({"12\r34"});
  EXPECT_EQ(result.line, "12");
  EXPECT_TRUE(result.keysLeft);
}

// A non-empty line still ends the input on kEndOfInput, unlike Ctrl-D, which does so only on an
// empty line.
TEST(LineEditor, EndOfTheTerminalInputEndsTheInput) {
  LineEditor editor;
  editor.Apply({KeyKind::kCharacter, 'a'});
  EXPECT_EQ(editor.Apply({KeyKind::kEndOfInput, 0}), Outcome::kInputEnded);
}

}  // namespace
}  // namespace console
