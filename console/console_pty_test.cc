// The console on a terminal, end to end: the probe runs in a pseudo-terminal
// and the test types keys. Line editing keys, UTF-8 characters, the redraw
// of a wrapped line and after a resize, colours as escape codes, the key
// wait with two-part keys and typeahead, keys typed while the program works,
// clearing the screen, a stop and continue, and the terminal's mode and
// colour restored after a normal end, the error stop and Ctrl-C.
#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

#include "testsupport/process_runner.h"
#include "testsupport/pty_harness.h"
#include "testsupport/screen_model.h"

namespace {

using testsupport::ChildEnd;
using testsupport::PtyHarness;
using testsupport::ScreenModel;

std::vector<std::string> ProbeArgs(std::vector<std::string> steps) {
  std::vector<std::string> argv = {testsupport::ProgramPath("console_probe")};
  argv.insert(argv.end(), steps.begin(), steps.end());
  return argv;
}

// True when the terminal is in the console's raw mode.
bool InRawMode(const PtyHarness& pty) {
  termios mode{};
  if (!pty.CurrentMode(mode)) return false;
  return (mode.c_lflag & (ICANON | ECHO)) == 0 && (mode.c_iflag & (IXON | ICRNL)) == 0 &&
         (mode.c_lflag & ISIG) != 0 && mode.c_cc[VSUSP] == _POSIX_VDISABLE;
}

// For a program whose prompts the test cannot see: waits (10 s at most)
// until it has put the terminal in raw mode, so keys reach its editor.
bool ModeRestored(const PtyHarness& pty) {
  termios mode{};
  return pty.CurrentMode(mode) && testsupport::SameInputMode(mode, pty.initialMode());
}

struct TypingCase {
  const char* name;
  std::string keys;
  std::string line;
};

TEST(ConsolePty, EditsTheLineWithTheEditingKeys) {
  const TypingCase cases[] = {
      {"plain", "abc\r", "abc"},
      {"Enter as LF", "abc\n", "abc"},
      {"Backspace 127 and 8, Ctrl-S", "abx\x7f" "cdy\b" "ez\x13\r", "abcde"},
      {"Alt with a key ignored", "abc\x1b" "de\r", "abce"},
      {"Ctrl-Y", "abc\x19" "de\r", "de"},
      {"Left, Right", "ac\x1b[Db\x1b[C\x1b[Dx\r", "abxc"},
      {"Home, End", "bc\x1b[Ha\x1b[Fd\x1bOHz\r", "zabcd"},
      {"Ctrl-Z and other controls ignored", "a\x1a\x01\x1b[A" "b\r", "ab"},
      {"Ctrl-D inside a line ignored", "a\x04" "b\r", "ab"},
      {"at most 254 characters", std::string(300, 'x') + "\r", std::string(254, 'x')},
  };
  for (const TypingCase& c : cases) {
    PtyHarness pty(ProbeArgs({"w:> ", "line"}));
    ASSERT_TRUE(pty.ReadUntil("> ")) << c.name;
    pty.Send(c.keys);
    EXPECT_TRUE(pty.ReadUntil("<" + c.line + ">")) << c.name << ": " << pty.output();
    const ChildEnd end = pty.WaitForExit();
    EXPECT_TRUE(end.exited && end.exitStatus == 0) << c.name;
  }
}

TEST(ConsolePty, ALoneEscErasesAfterItsShortWait) {
  PtyHarness pty(ProbeArgs({"w:> ", "line"}));
  ASSERT_TRUE(pty.ReadUntil("> "));
  pty.Send("abc");
  ASSERT_TRUE(pty.ReadUntil("c"));
  pty.Send("\x1b");
  ASSERT_TRUE(pty.ReadUntil("\x1b[J"));  // the redraw of the erased line
  pty.Send("de\r");
  EXPECT_TRUE(pty.ReadUntil("<de>")) << pty.output();
}

TEST(ConsolePty, RedrawsAWrappedLineAndEchoesInTheCurrentColour) {
  const int rows = 10, columns = 20;
  PtyHarness pty(ProbeArgs({"c:2", "w:Prompt: ", "line", "c:7", "w:done"}), rows, columns);
  ASSERT_TRUE(pty.ReadUntil("Prompt: "));
  pty.Send("abcdefghijklmnopqrstuvwxyz0123");  // 8 + 30 columns: two rows
  pty.Send("\x1b[H" "<<" "\x1b[F" "\x7f\x7f" "\x1b[D\x1b[D" "!");
  pty.Send("\r");
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
  ScreenModel screen(rows, columns);
  screen.Feed(pty.output());
  EXPECT_EQ(screen.Text(),
            "Prompt: <<abcdefghij\n"
            "klmnopqrstuvwxyz!01\n"
            "<<<abcdefghijklmnopq\n"
            "rstuvwxyz!01>\n"
            "done");
  EXPECT_EQ(screen.ForegroundAt(0, 0), 32);
  EXPECT_EQ(screen.ForegroundAt(1, 5), 32);  // typed text in the current colour
  EXPECT_EQ(screen.ForegroundAt(4, 0), 37);
}

TEST(ConsolePty, WritesEachPaletteColourAsItsForegroundCode) {
  std::vector<std::string> steps;
  for (int palette = 0; palette < 16; ++palette) {
    steps.push_back("c:" + std::to_string(palette));
    steps.push_back("w:" + std::string(1, static_cast<char>('a' + palette)));
  }
  PtyHarness pty(ProbeArgs(steps));
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
  const int codes[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  std::string expected;
  for (int palette = 0; palette < 16; ++palette) {
    expected += "\x1b[" + std::to_string(codes[palette]) + "m" + static_cast<char>('a' + palette);
  }
  expected += "\r\n\x1b[39m";  // the line end before the shell's prompt, then the default colour
  EXPECT_EQ(pty.output(), expected);
}

TEST(ConsolePty, NoDefaultColourWrittenWhenNoColourWasSet) {
  PtyHarness pty(ProbeArgs({"n:plain"}));
  pty.WaitForExit();
  EXPECT_EQ(pty.output(), "plain\r\n");  // and no second line end
}

TEST(ConsolePty, ClearsTheScreenWithCursorHomeAndEraseDisplay) {
  PtyHarness pty(ProbeArgs({"w:a", "clear", "w:b"}));
  pty.WaitForExit();
  EXPECT_EQ(pty.output(), "a\x1b[H\x1b[2Jb\r\n");
}

TEST(ConsolePty, AnArrowKeySatisfiesTwoKeyWaits) {
  PtyHarness pty(ProbeArgs({"n:ready", "key", "n:first", "key", "n:second", "key", "n:third"}));
  ASSERT_TRUE(pty.ReadUntil("ready"));
  pty.Send("\x1b[A");
  ASSERT_TRUE(pty.ReadUntil("second")) << pty.output();
  // The second line was written out before the third wait started to wait.
  EXPECT_TRUE(InRawMode(pty));
  EXPECT_EQ(pty.unmatchedOutput().find("third"), std::string_view::npos);
  pty.Send("x");
  EXPECT_TRUE(pty.ReadUntil("third"));
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
}

TEST(ConsolePty, APlainKeySatisfiesOneKeyWait) {
  PtyHarness pty(ProbeArgs({"n:ready", "key", "n:first", "key", "n:second"}));
  ASSERT_TRUE(pty.ReadUntil("ready"));
  pty.Send("q");
  ASSERT_TRUE(pty.ReadUntil("first"));
  EXPECT_TRUE(InRawMode(pty));
  EXPECT_EQ(pty.unmatchedOutput().find("second"), std::string_view::npos);
  pty.Send("\x1b");  // a lone Esc is one key too
  EXPECT_TRUE(pty.ReadUntil("second"));
}

// Which keys fill two key waits: those sent as escape sequences (arrows,
// Home, End, function keys, any other sequence) leave a second part
// pending; every other key fills one. After the key and the first wait,
// "z" and Enter are typed: the line read after the second wait holds "z"
// only when the second wait took the key's second part.
TEST(ConsolePty, SequenceKeysFillTwoKeyWaitsAndOtherKeysOne) {
  struct Case {
    const char* name;
    std::string key;
    bool twoParts;
  };
  const Case cases[] = {
      {"Up", "\x1b[A", true},
      {"Left, SS3 form", "\x1bOD", true},
      {"Home", "\x1b[H", true},
      {"End, number form", "\x1b[4~", true},
      {"F1", "\x1bOP", true},
      {"F5", "\x1b[15~", true},
      {"Delete, another sequence", "\x1b[3~", true},
      {"a letter", "q", false},
      {"Enter", "\r", false},
      {"Esc alone", "\x1b", false},
      {"Alt with a letter", "\x1bx", false},
      {"a UTF-8 character", "\xc3\xa0", false},
  };
  for (const Case& c : cases) {
    PtyHarness pty(ProbeArgs({"n:ready", "key", "n:first", "key", "line"}));
    ASSERT_TRUE(pty.ReadUntil("ready")) << c.name;
    pty.Send(c.key);
    ASSERT_TRUE(pty.ReadUntil("first")) << c.name << ": " << pty.output();
    pty.Send("z\r");
    EXPECT_TRUE(pty.ReadUntil(c.twoParts ? "<z>" : "<>")) << c.name << ": " << pty.output();
    const ChildEnd end = pty.WaitForExit();
    EXPECT_TRUE(end.exited && end.exitStatus == 0) << c.name;
  }
}

TEST(ConsolePty, TypeaheadEndsAKeyWaitAtOnce) {
  PtyHarness pty(ProbeArgs({"w:> ", "line", "key", "n:after"}));
  ASSERT_TRUE(pty.ReadUntil("> "));
  pty.Send("abc\rz");
  EXPECT_TRUE(pty.ReadUntil("<abc>"));
  EXPECT_TRUE(pty.ReadUntil("after"));
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
}

TEST(ConsolePty, RestoresTheTerminalAfterANormalEnd) {
  PtyHarness pty(ProbeArgs({"c:4", "w:Premi INVIO", "key"}));
  ASSERT_TRUE(pty.ReadUntil("Premi INVIO"));
  EXPECT_TRUE(InRawMode(pty));
  pty.Send("\r");
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
  EXPECT_TRUE(ModeRestored(pty));
  EXPECT_EQ(pty.output(), "\x1b[31mPremi INVIO\r\n\x1b[39m");
}

TEST(ConsolePty, RestoresTheTerminalAfterTheErrorStop) {
  PtyHarness pty(ProbeArgs({"c:4", "w:N? ", "int"}));
  ASSERT_TRUE(pty.ReadUntil("N? "));
  EXPECT_TRUE(InRawMode(pty));
  pty.Send("abc\r");
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 217);
  EXPECT_TRUE(ModeRestored(pty));
  // The line's echo ends with its line end; the default colour comes back
  // before the error line.
  EXPECT_TRUE(pty.ReadUntil("abc\r\r\n\x1b[39mconsole_probe: errore di esecuzione 217: Invalid input\r\n"))
      << pty.output();
}

TEST(ConsolePty, CtrlDOnAnEmptyLineIsTheEndOfInput) {
  PtyHarness pty(ProbeArgs({"w:Nome: ", "line"}));
  ASSERT_TRUE(pty.ReadUntil("Nome: "));
  pty.Send("x\x7f\x04");
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 217);
  EXPECT_TRUE(ModeRestored(pty));
  EXPECT_TRUE(pty.ReadUntil("\r\nconsole_probe: errore di esecuzione 217: Invalid input")) << pty.output();
}

TEST(ConsolePty, CtrlCRestoresTheModeAndTheColour) {
  PtyHarness pty(ProbeArgs({"c:2", "w:> ", "line", "n:never"}));
  ASSERT_TRUE(pty.ReadUntil("> "));
  EXPECT_TRUE(InRawMode(pty));
  pty.Send("ab\x03");
  const ChildEnd end = pty.WaitForExit();
  EXPECT_FALSE(end.exited);
  EXPECT_EQ(end.signal, SIGINT);
  EXPECT_TRUE(ModeRestored(pty));
  EXPECT_TRUE(pty.ReadUntil("\x1b[39m")) << pty.output();
  EXPECT_EQ(pty.output().find("never"), std::string::npos);
}

TEST(ConsolePty, TerminationSignalsRestoreTheModeAndTheColour) {
  for (int signalNumber : {SIGTERM, SIGHUP}) {
    PtyHarness pty(ProbeArgs({"c:12", "w:Premi", "key", "n:never"}));
    ASSERT_TRUE(pty.ReadUntil("Premi"));
    EXPECT_TRUE(InRawMode(pty));
    pty.SendSignal(signalNumber);
    const ChildEnd end = pty.WaitForExit();
    EXPECT_EQ(end.signal, signalNumber);
    EXPECT_TRUE(ModeRestored(pty)) << signalNumber;
    EXPECT_TRUE(pty.ReadUntil("\x1b[39m")) << signalNumber;
  }
}

// The terminal stays in raw mode while the program works: keys typed then
// are not echoed by the terminal (in its own mode it would echo the whole
// line before the program reads it) and wait for the next key wait and line.
TEST(ConsolePty, KeysTypedWhileTheProgramWorksAreNotEchoedAndWaitForTheNextRead) {
  PtyHarness pty(ProbeArgs({"hold", "key", "n:after key", "w:> ", "line"}));
  ASSERT_TRUE(pty.ReadUntil("working"));
  EXPECT_TRUE(InRawMode(pty));
  pty.Send("qxy\r");
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
  ScreenModel screen(24, 80);
  screen.Feed(pty.output());
  EXPECT_EQ(screen.Text(), "working\nafter key\n> xy\n<xy>");
}

struct ResizeCase {
  const char* name;
  int columnsBefore;
  int columnsAfter;
  std::vector<std::string> keys;  // runs sent after the resize, each after the redraw of the one before
  std::string screen;
};

// A resize in the middle of an edit, on a terminal that rewraps its lines:
// the redraws after it use the new width, and Esc erases only the typed text.
TEST(ConsolePty, RedrawsForTheNewWidthAfterAResizeInTheMiddleOfAnEdit) {
  const std::string prompt = " Nome file dati input = ";
  const std::string typed = "abcdefghijklmnopqrstuvwxyz0123";
  const ResizeCase cases[] = {
      {"narrowed, then Backspace", 80, 40, {"\x7f\r"},
       " Nome file dati input = abcdefghijklmnop\nqrstuvwxyz012\n<abcdefghijklmnopqrstuvwxyz012>"},
      {"narrowed, then Esc", 80, 40, {"\x1b", "x\r"}, " Nome file dati input = x\n<x>"},
      {"widened, then Backspace, Left and a key", 40, 100, {"\x7f\x1b[D!\r"},
       " Nome file dati input = abcdefghijklmnopqrstuvwxyz01!2\n<abcdefghijklmnopqrstuvwxyz01!2>"},
  };
  const int rows = 24;
  for (const ResizeCase& c : cases) {
    PtyHarness pty(ProbeArgs({"w:" + prompt, "line"}), rows, c.columnsBefore);
    ASSERT_TRUE(pty.ReadUntil(prompt)) << c.name;
    pty.Send(typed);
    ASSERT_TRUE(pty.ReadUntil("0123")) << c.name;
    ScreenModel screen(rows, c.columnsBefore);
    screen.Feed(pty.output());
    const std::size_t fedBeforeResize = pty.output().size();
    pty.Resize(rows, c.columnsAfter);
    screen.Resize(rows, c.columnsAfter);
    ASSERT_TRUE(pty.ReadUntil(typed)) << c.name << ": the line drawn again";
    for (std::size_t run = 0; run < c.keys.size(); ++run) {
      pty.Send(c.keys[run]);
      if (run + 1 < c.keys.size()) {
        ASSERT_TRUE(pty.ReadUntil("\x1b[J")) << c.name;
      }
    }
    const ChildEnd end = pty.WaitForExit();
    EXPECT_TRUE(end.exited && end.exitStatus == 0) << c.name;
    screen.Feed(std::string_view(pty.output()).substr(fedBeforeResize));
    EXPECT_EQ(screen.Text(), c.screen) << c.name;
  }
}

struct Utf8Case {
  const char* name;
  std::vector<std::string> keys;  // sent one run at a time
  std::string line;
};

// A UTF-8 character is echoed whole, takes the columns a terminal gives it
// (two for a wide one, none for a combining mark) and is moved over and
// deleted as one; the screen shows the line as typed.
TEST(ConsolePty, EditsUtf8CharactersByTheirColumns) {
  const Utf8Case cases[] = {
      {"typed key by key", {"c", "i", "t", "t", "\xc3\xa0", ".", "d", "a", "t", "\r"}, "citt\xc3\xa0.dat"},
      {"Backspace over it", {"citt\xc3\xa0", "\x7f", "\r"}, "citt"},
      {"Left over it, Right back, then a key", {"citt\xc3\xa0", "\x1b[D\x1b[D", "\x1b[C\x1b[C", "!\r"},
       "citt\xc3\xa0!"},
      {"Left over it, then a key before it", {"citt\xc3\xa0", "\x1b[D", "\xe2\x82\xac\r"},
       "citt\xe2\x82\xac\xc3\xa0"},
      {"Alt with a key leaves the line as it was", {"citt\xc3\xa0", "\x1bx", "\r"}, "citt\xc3\xa0"},
      // The audit's keys: the screen showed 漢XQ while the line was 漢X字Q.
      {"wide characters", {"\xe6\xbc\xa2\xe5\xad\x97" "ab", "\x1b[D\x1b[D\x1b[D", "X", "\x1b[F", "\x7f\x7f", "Q\r"},
       "\xe6\xbc\xa2X\xe5\xad\x97Q"},
      {"a combining mark goes with its letter", {"e\xcc\x81" "a", "\x1b[D\x1b[D", "x", "\x1b[F\x7f", "\x7f\r"}, "x"},
  };
  for (const Utf8Case& c : cases) {
    PtyHarness pty(ProbeArgs({"w:> ", "line"}));
    ASSERT_TRUE(pty.ReadUntil("> ")) << c.name;
    for (const std::string& run : c.keys) pty.Send(run);
    EXPECT_TRUE(pty.ReadUntil("<" + c.line + ">")) << c.name << ": " << pty.output();
    const ChildEnd end = pty.WaitForExit();
    EXPECT_TRUE(end.exited && end.exitStatus == 0) << c.name;
    ScreenModel screen(24, 80);
    screen.Feed(pty.output());
    EXPECT_EQ(screen.Text(), "> " + c.line + "\n<" + c.line + ">") << c.name;
  }
}

// A line taller than the window (20x10, 200 characters typed): Home brings
// its first rows back with the prompt, End its last ones, and the window
// shows the line's own rows with the cursor on its character each time.
TEST(ConsolePty, ALineTallerThanTheWindow) {
  const int rows = 10, columns = 20;
  PtyHarness pty(ProbeArgs({"w:Nome: ", "line"}), rows, columns);
  ASSERT_TRUE(pty.ReadUntil("Nome: "));
  std::string typed;
  for (int i = 0; i < 200; ++i) typed += static_cast<char>('a' + i % 26);
  pty.Send(typed);
  ASSERT_TRUE(pty.ReadUntil(typed.substr(190)));
  const auto layout = [&](const std::string& line) {  // the rows of prompt and line written plainly
    ScreenModel plain(40, columns);
    plain.Feed("Nome: " + line);
    std::vector<std::string> all;
    for (int r = 0; r < 40; ++r) all.push_back(plain.Row(r));
    return all;
  };
  ScreenModel screen(rows, columns);
  pty.Send("\x1b[HZ");
  ASSERT_TRUE(pty.ReadUntil("Nome: Zabcdefghijklm"));
  ASSERT_TRUE(pty.ReadUntil("\r\x1b[7C"));  // the cursor after the Z
  screen.Feed(pty.output());
  std::vector<std::string> expected = layout("Z" + typed);
  for (int r = 0; r < rows; ++r) EXPECT_EQ(screen.Row(r), expected[static_cast<std::size_t>(r)]) << "row " << r;
  EXPECT_EQ(screen.cursorRow(), 0);
  EXPECT_EQ(screen.cursorColumn(), 7);
  const std::size_t fed = pty.output().size();
  pty.Send("\x1b[FY");
  ASSERT_TRUE(pty.ReadUntil("Y"));
  pty.Send("\r");
  ASSERT_TRUE(pty.ReadUntil(">"));
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
  EXPECT_NE(pty.output().find("<Z" + typed + "Y>"), std::string::npos);
  // Before Enter: the line's last ten rows (of eleven), the cursor after Y.
  const std::string_view afterEnd = std::string_view(pty.output()).substr(fed);
  std::string_view beforeEnter = afterEnd.substr(0, afterEnd.find('<'));
  while (!beforeEnter.empty() && (beforeEnter.back() == '\r' || beforeEnter.back() == '\n')) {
    beforeEnter.remove_suffix(1);
  }
  screen.Feed(beforeEnter);
  expected = layout("Z" + typed + "Y");
  for (int r = 0; r < rows; ++r) EXPECT_EQ(screen.Row(r), expected[static_cast<std::size_t>(r + 1)]) << "row " << r;
  EXPECT_EQ(screen.cursorRow(), rows - 1);
  EXPECT_EQ(screen.cursorColumn(), 8);
}

// Stopped from outside (the suspend key is off in raw mode) in the middle of
// an edit, the terminal has its own mode and colour back; continued, raw
// mode comes back and the prompt and the line are drawn again.
TEST(ConsolePty, AStopAndAContinueInTheMiddleOfAnEdit) {
  PtyHarness pty(ProbeArgs({"c:2", "w:> ", "line"}), 24, 80, {}, PtyHarness::Start::kShellJob);
  ASSERT_TRUE(pty.ReadUntil("> "));
  pty.Send("ab");
  ASSERT_TRUE(pty.ReadUntil("b"));
  pty.SendSignal(SIGTSTP);
  ASSERT_TRUE(pty.WaitUntilStopped());
  EXPECT_TRUE(ModeRestored(pty));
  EXPECT_TRUE(pty.ReadUntil("\x1b[39m"));
  pty.SendSignal(SIGCONT);
  EXPECT_TRUE(pty.ReadUntil("\x1b[32m")) << "the colour again";
  EXPECT_TRUE(pty.ReadUntil("\r\x1b[J\x1b[32m> ")) << "the prompt drawn again";
  EXPECT_TRUE(pty.ReadUntil("ab")) << "and the line";
  EXPECT_TRUE(InRawMode(pty));
  pty.Send("c\r");
  EXPECT_TRUE(pty.ReadUntil("<abc>"));
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
  EXPECT_TRUE(ModeRestored(pty));
  // The stop left the line (so a shell's words go below it); the
  // continue drew the prompt and the line again there.
  ScreenModel screen(24, 80);
  screen.Feed(pty.output());
  EXPECT_EQ(screen.Text(), "> ab\n> abc\n<abc>");
}

// Every way out in the middle of a line that wraps over three rows, with
// the cursor on its first row, leaves the cursor at the start of a row
// below the line, so a shell's prompt never writes over it.
TEST(ConsolePty, EveryWayOutLeavesTheCursorBelowAWrappedLine) {
  const std::string typed(200, 'x');
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    PtyHarness pty(ProbeArgs({"w:> ", "line"}), 24, 80);
    ASSERT_TRUE(pty.ReadUntil("> "));
    pty.Send(typed);
    ASSERT_TRUE(pty.ReadUntil(typed.substr(150)));
    pty.Send("\x1b[H");  // Home: the cursor on the first row
    ASSERT_TRUE(pty.ReadUntil("\r\x1b[2C")) << pty.output().substr(pty.output().size() - 40);
    if (signalNumber == SIGINT) {
      pty.Send("\x03");
    } else {
      pty.SendSignal(signalNumber);
    }
    const ChildEnd end = pty.WaitForExit();
    EXPECT_EQ(end.signal, signalNumber);
    ScreenModel screen(24, 80);
    screen.Feed(pty.output());
    EXPECT_EQ(screen.cursorRow(), 3) << signalNumber << ": the line takes rows 0 to 2";
    EXPECT_EQ(screen.cursorColumn(), 0) << signalNumber;
    ScreenModel plain(24, 80);
    plain.Feed("> " + typed);
    EXPECT_EQ(screen.Text(), plain.Text()) << signalNumber;
  }
}

// A SIGCONT that no stop came before (sent by hand, or after a SIGSTOP)
// redraws the line where it stands: nothing is drawn twice.
TEST(ConsolePty, AContinueWithoutAStopDrawsNothingTwice) {
  const std::string typed(200, 'y');
  PtyHarness pty(ProbeArgs({"w:> ", "line"}), 24, 80, {}, PtyHarness::Start::kShellJob);
  ASSERT_TRUE(pty.ReadUntil("> "));
  pty.Send(typed);
  ASSERT_TRUE(pty.ReadUntil(typed.substr(150)));
  pty.SendSignal(SIGCONT);
  pty.Send("\x1b[Dz");  // a key after the continue: the line was drawn again by then
  ASSERT_TRUE(pty.ReadUntil("z"));
  pty.Send("\r");
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
  ScreenModel screen(24, 80);
  screen.Feed(pty.output());
  const std::string line = typed.substr(0, 199) + "z" + typed.substr(199);
  ScreenModel plain(24, 80);
  plain.Feed("> " + line + "\r\n<" + line + ">");
  EXPECT_EQ(screen.Text(), plain.Text());
}

// A stop at the closing key wait: after the continue the prompt's row is
// drawn again (the shell wrote its lines meanwhile).
TEST(ConsolePty, AStopAtAKeyWaitDrawsItsPromptAgain) {
  PtyHarness pty(ProbeArgs({"c:10", "w:Premi INVIO", "key"}), 24, 80, {}, PtyHarness::Start::kShellJob);
  ASSERT_TRUE(pty.ReadUntil("Premi INVIO"));
  pty.SendSignal(SIGTSTP);
  ASSERT_TRUE(pty.WaitUntilStopped());
  pty.SendSignal(SIGCONT);
  EXPECT_TRUE(pty.ReadUntil("\r\x1b[J\x1b[92mPremi INVIO")) << pty.output();
  pty.Send("\r");
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
}

// Keyboard input with standard output redirected to a file: the terminal
// stays in its own line mode, so what is typed shows as it is typed (the
// terminal's echo, with its own erase), while the file gets the finished
// line and its line end, never an escape sequence, and no line end is
// added at the end. The key wait takes a line there.
TEST(ConsolePty, ATerminalInputWithARedirectedOutputUsesTheTerminalsLineMode) {
  char path[] = "/tmp/console_output_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string probe = testsupport::ProgramPath("console_probe");
  PtyHarness pty({"/bin/sh", "-c", "exec \"$0\" c:4 'w:> ' line clear 'w:Premi' key > \"$1\"", probe, path});
  ASSERT_TRUE(pty.started());
  pty.Send("abx");
  EXPECT_TRUE(pty.ReadUntil("abx")) << "typing shows before Enter: " << pty.output();
  termios mode{};
  ASSERT_TRUE(pty.CurrentMode(mode));
  EXPECT_NE(mode.c_lflag & ICANON, 0u) << "no raw mode";
  pty.Send("\x7f" "c\r");
  pty.Send("k\r");
  const ChildEnd end = pty.WaitForExit();
  EXPECT_TRUE(end.exited && end.exitStatus == 0);
  EXPECT_TRUE(ModeRestored(pty));
  std::FILE* file = std::fopen(path, "rb");
  ASSERT_NE(file, nullptr);
  char text[256] = {};
  const std::size_t length = std::fread(text, 1, sizeof text, file);
  std::fclose(file);
  std::remove(path);
  EXPECT_EQ(std::string(text, length), "> abc\n<abc>\n\fPremi");
}

// TERM unset or "dumb": no escape sequence at all (no colour, clearing is a
// form feed), the line read in the terminal's own line mode, what is typed
// shown once, by the terminal.
TEST(ConsolePty, ADumbTerminalGetsNoEscapeSequence) {
  for (const char* term : {"TERM=dumb", "-u TERM"}) {
    const std::string probe = testsupport::ProgramPath("console_probe");
    std::vector<std::string> argv = {"/usr/bin/env"};
    if (std::string(term) == "-u TERM") {
      argv.insert(argv.end(), {"-u", "TERM"});
    } else {
      argv.push_back(term);
    }
    argv.insert(argv.end(), {probe, "c:4", "w:> ", "line", "clear", "w:Premi", "key"});
    PtyHarness pty(argv);
    ASSERT_TRUE(pty.started()) << term;
    ASSERT_TRUE(pty.ReadUntil("> ")) << term << ": " << pty.output();
    pty.Send("abc\r");
    ASSERT_TRUE(pty.ReadUntil("Premi")) << term << ": " << pty.output();
    pty.Send("\r");
    const ChildEnd end = pty.WaitForExit();
    EXPECT_TRUE(end.exited && end.exitStatus == 0) << term;
    EXPECT_EQ(pty.output().find('\x1b'), std::string::npos) << term << ": " << pty.output();
    EXPECT_NE(pty.output().find("> abc\r\n<abc>"), std::string::npos) << term << ": " << pty.output();
    EXPECT_NE(pty.output().find("\fPremi"), std::string::npos) << term << ": " << pty.output();
    EXPECT_TRUE(ModeRestored(pty)) << term;
  }
}

}  // namespace
