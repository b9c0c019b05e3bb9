// The console with redirected standard streams, end to end through the
// probe program: each input line is echoed, the three line ends, the
// 254-character cut, key waits, number prompts, no escape sequence on a
// redirected output, the error stop and a failing standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/process_runner.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::Describe;
using testsupport::InputMode;
using testsupport::OutputMode;
using testsupport::ProcessOptions;
using testsupport::ProcessResult;
using testsupport::RunProcess;

// The error line the probe writes to standard error when input ends where a line or a number is
// awaited; every case expecting it also expects status 217.
const std::string kInvalidInputLine = "console_probe: errore di esecuzione 217: Invalid input\n";

// Each step becomes its own argument after the probe's path, in the order given, and `input`
// becomes the probe's standard input.
ProcessOptions ProbeRun(std::vector<std::string> steps, std::string input = {}) {
  ProcessOptions options;
  options.argv = {testsupport::ProgramPath("console_probe")};
  options.argv.insert(options.argv.end(), steps.begin(), steps.end());
  options.input = std::move(input);
  return options;
}

// One probe run and what it must produce: `out` and `err` are compared whole and exactly, and
// `status` is the exit status.
struct TranscriptCase {
  const char* name;
  std::vector<std::string> steps;
  std::string input;
  std::string out;
  int status;
  std::string err;
};

TEST(ConsoleRedirected, WritesTheExpectedTranscripts) {
  // What a 300-character line keeps: 254 characters, both in the echo and in the `<...>` view of
  // the line read.
  const std::string cut(254, 'x');
  const TranscriptCase cases[] = {
      {"a line is echoed", {"w:Nome: ", "line"}, "abc\n", "Nome: abc\n<abc>\n", 0, ""},
      {"LF, CR, CR LF and a last line without an end", {"line", "line", "line", "line"}, "a\rb\r\nc\nd",
       "a\n<a>\nb\n<b>\nc\n<c>\nd\n<d>\n", 0, ""},
      {"an empty line", {"line"}, "\n", "\n<>\n", 0, ""},
      {"254 characters kept, the rest dropped", {"line", "line"}, std::string(300, 'x') + "\nnext\n",
       cut + "\n<" + cut + ">\nnext\n<next>\n", 0, ""},
      {"no escape sequences, clear is a form feed", {"c:4", "w:red", "c:15", "n:!", "clear", "w:after"}, "",
       "red!\n\fafter", 0, ""},
      {"a key wait drops one line unechoed", {"n:a", "key", "n:b", "line"}, "skipped\nkept\n", "a\nb\nkept\n<kept>\n", 0,
       ""},
      {"a key wait at the end returns", {"key", "key", "n:done"}, "", "done\n", 0, ""},
      {"no line end added at the end", {"w:Premi INVIO", "key"}, "", "Premi INVIO", 0, ""},
      {"Finish passes its status", {"w:bye", "finish:3"}, "", "bye", 3, ""},
      {"end of input at a line", {"w:Nome: ", "line"}, "", "Nome: ", 217, kInvalidInputLine},
      {"end of input after lines", {"line", "w:Nome: ", "line"}, "one\r\n", "one\n<one>\nNome: ", 217,
       kInvalidInputLine},
      {"error stop: Access denied", {"w:x", "stop:access", "n:never"}, "", "x", 217,
       "console_probe: errore di esecuzione 217: Access denied\n"},
      {"error stop: Disk Full", {"stop:disk"}, "", "", 217, "console_probe: errore di esecuzione 217: Disk Full\n"},
      {"error stop: File I/O error", {"stop:io"}, "", "", 217,
       "console_probe: errore di esecuzione 217: File I/O error\n"},
  };
  // Each case runs in its own process, so no read-ahead or output state carries from one case to
  // the next.
  for (const TranscriptCase& c : cases) {
    const ProcessResult result = RunProcess(ProbeRun(c.steps, c.input));
    EXPECT_EQ(result.out, c.out) << c.name;
    EXPECT_EQ(result.err, c.err) << c.name;
    // Describe(result) is added only to this check, to show the whole result when the process did
    // not exit.
    EXPECT_TRUE(result.exited) << c.name << "\n" << Describe(result);
    EXPECT_EQ(result.exitStatus, c.status) << c.name;
  }
}

// A number read skips blank lines and drops the rest of its line. In "1 2\n3\n", the first int
// takes 1 and drops " 2", so the second int reads 3 from the next line.
TEST(ConsoleRedirected, NumberPromptsSkipEmptyLinesAndDropTheRestOfTheLine) {
  const TranscriptCase cases[] = {
      {"empty lines skipped, prompt not repeated", {"w:N? ", "int", "w:M? ", "int"}, "\n  \n 7 rest of line\n-8\n",
       "N? \n  \n 7 rest of line\nint=7\nM? -8\nint=-8\n", 0, ""},
      {"the rest of the line is dropped", {"int", "int"}, "1 2\n3\n", "1 2\nint=1\n3\nint=3\n", 0, ""},
      {"a real", {"w:X? ", "real"}, "  2.5e1 junk\n", "X?   2.5e1 junk\nreal=25\n", 0, ""},
      {"a negated prefixed integer wraps around", {"int"}, "-$FFFFFFFF\n", "-$FFFFFFFF\nint=1\n", 0, ""},
      {"a token as long as a line, and one cut by the line's 254 characters", {"int", "int"},
       std::string(253, '0') + "7\n" + std::string(299, '0') + "7\n",
       std::string(253, '0') + "7\nint=7\n" + std::string(254, '0') + "\nint=0\n", 0, ""},
      {"malformed, pointed at on standard error", {"w:N? ", "int", "n:never"}, "abc\n", "N? abc\n", 217,
       "<stdin>:1:1: 'abc' non e' un numero intero (risposta a \"N?\")\n" + kInvalidInputLine},
      {"malformed after blank lines, the column in characters", {"w:N? ", "real"}, "\n \t\n \xc3\xa0 1,5\n",
       "N? \n \t\n \xc3\xa0 1,5\n", 217,
       "<stdin>:3:2: '\xc3\xa0' non e' un numero (risposta a \"N?\")\n" + kInvalidInputLine},
      {"end of input while the number is awaited", {"w:N? ", "int"}, "\n\n", "N? \n\n", 217, kInvalidInputLine},
  };
  // The echoed input lines appear in `out` even where the prompt is not repeated, so the
  // transcript shows every blank line that was skipped.
  for (const TranscriptCase& c : cases) {
    const ProcessResult result = RunProcess(ProbeRun(c.steps, c.input));
    EXPECT_EQ(result.out, c.out) << c.name;
    EXPECT_EQ(result.err, c.err) << c.name;
    // This loop checks the status but not `exited`, and adds Describe(result) to the status check.
    EXPECT_EQ(result.exitStatus, c.status) << c.name << "\n" << Describe(result);
  }
}

// The answers are given one at a time, each after its text has appeared on output. A prompt still
// held in the buffer while the probe waits for input would leave the run waiting until timeoutMs,
// and timedOut would be set.
TEST(ConsoleRedirected, WritesEachPromptOutBeforeWaitingForItsAnswer) {
  ProcessOptions options = ProbeRun({"w:Nome: ", "line", "w:N? ", "int", "w:Premi", "key", "n:fine"});
  // "N? " is answered with a blank line; the number is given only after that blank line's echo
  // "\n" appears, which checks that the int read keeps waiting without writing the prompt again.
  options.dialogue = {{"Nome: ", "abc\n"}, {"N? ", "\n"}, {"\n", "12\n"}, {"Premi", "\n"}};
  options.timeoutMs = 10000;
  const ProcessResult result = RunProcess(options);
  EXPECT_FALSE(result.timedOut) << Describe(result);
  EXPECT_EQ(result.out, "Nome: abc\n<abc>\nN? \n12\nint=12\nPremifine\n");
  EXPECT_EQ(result.exitStatus, 0);
}

// The probe's steps with standard input read from a file holding `text`.
ProcessResult RunWithInputFile(const std::vector<std::string>& steps, const std::string& text) {
  // The folder outlives RunProcess, because it is destroyed only when this function returns.
  const testsupport::ScratchFolder folder("console_input");
  folder.Put("input.txt", text);
  ProcessOptions options = ProbeRun(steps);
  // In file mode, `input` holds the file's path rather than the text itself.
  options.inputMode = InputMode::kFile;
  options.input = (folder / "input.txt").string();
  return RunProcess(options);
}

TEST(ConsoleRedirected, ReadsAFileAsStandardInput) {
  // "second" has no line end but is still read as a line. The third read meets the end of the
  // file, which gives the error line and status 217.
  const ProcessResult result = RunWithInputFile({"line", "line", "line"}, "first\r\nsecond");
  EXPECT_EQ(result.out, "first\n<first>\nsecond\n<second>\n");
  EXPECT_EQ(result.err, kInvalidInputLine);
  EXPECT_EQ(result.exitStatus, 217);
}

// A console started with an end hook (the fuzz targets, a second run of a
// program in one process) ends a run without ending the process, and drops
// the input it read ahead: the next run reads its standard input afresh
// and writes the same transcript.
TEST(ConsoleRedirected, AnEndHookLetsASecondRunReadItsInputAfresh) {
  // Both cases read the same file, and each run's transcript must be identical, ending in "[end
  // N]" with that run's status.
  const std::string input = "7 rest\nabc\n";
  const TranscriptCase cases[] = {
      {"both runs finish", {"twice", "w:N? ", "int", "line"}, input,
       "N? 7 rest\nint=7\nabc\n<abc>\n[end 0]\nN? 7 rest\nint=7\nabc\n<abc>\n[end 0]\n", 0, ""},
      {"both runs meet the end of the input", {"twice", "line", "line", "line"}, input,
       "7 rest\n<7 rest>\nabc\n<abc>\n[end 217]\n7 rest\n<7 rest>\nabc\n<abc>\n[end 217]\n", 217,
       kInvalidInputLine + kInvalidInputLine},
  };
  for (const TranscriptCase& c : cases) {
    const ProcessResult result = RunWithInputFile(c.steps, c.input);
    EXPECT_EQ(result.out, c.out) << c.name;
    EXPECT_EQ(result.err, c.err) << c.name;
    EXPECT_TRUE(result.exited) << c.name << "\n" << Describe(result);
    EXPECT_EQ(result.exitStatus, c.status) << c.name;
  }
}

TEST(ConsoleRedirected, AClosedStandardInputIsTheEndOfTheInput) {
  ProcessOptions options = ProbeRun({"w:Nome: ", "line"});
  // A closed descriptor 0 gives the same transcript, error line and status as input that ends at
  // once.
  options.inputMode = InputMode::kClosed;
  const ProcessResult result = RunProcess(options);
  EXPECT_EQ(result.out, "Nome: ");
  EXPECT_EQ(result.err, kInvalidInputLine);
  EXPECT_EQ(result.exitStatus, 217);
}

// A closed or broken standard output ends the run at the first write-out,
// with the error line and status 217, instead of hanging or looping.
TEST(ConsoleRedirected, AFailingStandardOutputEndsTheRun) {
  // The same line as kInvalidInputLine, but with "File I/O error" as the failure name.
  const std::string ioError = "console_probe: errore di esecuzione 217: File I/O error\n";
  // Each output mode is tried with three step lists: a single line, a large output, and a prompt
  // followed by a line read.
  for (OutputMode mode : {OutputMode::kClosed, OutputMode::kBrokenPipe}) {
    for (const std::vector<std::string>& steps :
         {std::vector<std::string>{"n:hello"}, {"bulk:300000", "n:never"}, {"w:Nome: ", "line", "n:never"}}) {
      // The input "abc\n" is given so that the third step list can reach its read; the failure
      // must come from the output, not from the end of the input.
      ProcessOptions options = ProbeRun(steps, "abc\n");
      options.outputMode = mode;
      const ProcessResult result = RunProcess(options);
      EXPECT_TRUE(result.exited) << Describe(result);
      // steps[0] labels the failing step list, since the lists are not named.
      EXPECT_EQ(result.exitStatus, 217) << steps[0];
      EXPECT_EQ(result.err, ioError) << steps[0];
    }
  }
}

}  // namespace
