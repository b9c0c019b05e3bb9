// trussdraw's output under faults, run as the real program: outputs that
// are no plain file (a FIFO, a device node, standard output), a symbolic
// link, a name of 255 bytes, a read-only picture and one of another owner;
// a run killed while it writes; an address-space limit; a standard error
// that is a closed pipe.
// After each, the folder holds exactly what it should: no temporary file,
// and an output that is not a regular file is still what it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "draw/draw_test_util.h"
#include "testsupport/address_limit.h"
#include "testsupport/pty_harness.h"

namespace {

using namespace drawtest;  // the helpers of the draw tests
using fs::path;
using testsupport::ProcessOptions;
using testsupport::ProcessResult;

// Everything that comes out of a FIFO until its writer closes it, read in
// a thread of its own while the program writes.
class FifoReader {
 public:
  explicit FifoReader(const path& fifo)
      : fifo_(fifo), thread_([this, fifo] {
          const int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
          if (fd < 0) return;
          char block[65536];
          for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;) text_.append(block, n);
          close(fd);
        }) {}
  // Waits for the writer's close; call it after the writer ended. A reader
  // still waiting for a writer that never came is let go.
  std::string Text() {
    const int writer = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) close(writer);
    thread_.join();
    return text_;
  }

 private:
  path fifo_;
  std::string text_;
  std::thread thread_;
};

// Each output the picture may be sent to, and what must be true after the
// run: the picture arrived whole where it was meant to go, and nothing else
// in the folder changed.
TEST(TrussDrawFault, OutputsThatAreNoPlainFileOrAreProtected) {
  TestFolder reference;
  WriteFile(reference / "dati.dat", kProva);
  ASSERT_TRUE(EndedWith(testsupport::RunProcess(DrawOptions(reference, {"dati.dat", "atteso.svg"})), 0));
  const std::string picture = ReadFile(reference / "atteso.svg");
  ASSERT_NE(picture.find("</svg>"), std::string::npos);
  const std::string longName = std::string(251, 'n') + ".svg";

  struct Case {
    const char* what;
    std::string output;
    std::function<std::string(const TestFolder&)> prepare;  // "" or why the case cannot run here
    std::function<void(const TestFolder&, const ProcessResult&)> check;
  };
  std::unique_ptr<FifoReader> fifoReader;
  const Case cases[] = {
      {"a FIFO, written through",
       "tubo.svg",
       [&](const TestFolder& f) {
         if (mkfifo((f / "tubo.svg").c_str(), 0644) != 0) return std::string("mkfifo failed");
         fifoReader = std::make_unique<FifoReader>(f / "tubo.svg");
         return std::string();
       },
       [&](const TestFolder& f, const ProcessResult&) {
         EXPECT_EQ(fifoReader->Text(), picture);
         EXPECT_TRUE(drawtest::fs::is_fifo(f / "tubo.svg"));
       }},
      {"a character device made here (the null device), written through",
       "nullo",
       [](const TestFolder& f) {
         if (mknod((f / "nullo").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
           return std::string("mknod needs root: ") + std::strerror(errno);
         }
         return std::string();
       },
       [](const TestFolder& f, const ProcessResult&) {
         struct stat status;
         ASSERT_EQ(lstat((f / "nullo").c_str(), &status), 0);
         EXPECT_TRUE(S_ISCHR(status.st_mode));
         EXPECT_EQ(status.st_rdev, makedev(1, 3));
       }},
      {"standard output, named -",
       "-",
       [](const TestFolder&) { return std::string(); },
       [&](const TestFolder&, const ProcessResult& r) { EXPECT_EQ(r.out, picture); }},
      {"a symbolic link to an older picture, whose target is replaced",
       "collegamento.svg",
       [](const TestFolder& f) {
         drawtest::fs::create_directory(f / "sotto");
         WriteFile(f / "sotto" / "vero.svg", "vecchio");
         drawtest::fs::create_symlink("sotto/vero.svg", f / "collegamento.svg");
         return std::string();
       },
       [&](const TestFolder& f, const ProcessResult&) {
         EXPECT_TRUE(drawtest::fs::is_symlink(f / "collegamento.svg"));
         EXPECT_EQ(ReadFile(f / "sotto" / "vero.svg"), picture);
         EXPECT_EQ(drawtest::fs::read_symlink(f / "collegamento.svg"), "sotto/vero.svg");
       }},
      {"a name of 255 bytes",
       longName,
       [](const TestFolder&) { return std::string(); },
       [&](const TestFolder& f, const ProcessResult&) { EXPECT_EQ(ReadFile(f / longName), picture); }},
      {"a read-only picture, replaced and kept read-only",
       "protetto.svg",
       [](const TestFolder& f) {
         WriteFile(f / "protetto.svg", "vecchio");
         chmod((f / "protetto.svg").c_str(), 0444);
         return std::string();
       },
       [&](const TestFolder& f, const ProcessResult&) {
         EXPECT_EQ(ReadFile(f / "protetto.svg"), picture);
         struct stat status;
         ASSERT_EQ(stat((f / "protetto.svg").c_str(), &status), 0);
         EXPECT_EQ(status.st_mode & 07777, 0444u);
       }},
      {"a picture of another owner, replaced and kept hers (as root)",
       "altrui.svg",
       [](const TestFolder& f) {
         WriteFile(f / "altrui.svg", "vecchio");
         chmod((f / "altrui.svg").c_str(), 0640);
         if (chown((f / "altrui.svg").c_str(), 4321, 4321) != 0) {
           return std::string("only root gives a file to another owner");
         }
         return std::string();
       },
       [&](const TestFolder& f, const ProcessResult&) {
         EXPECT_EQ(ReadFile(f / "altrui.svg"), picture);
         struct stat status;
         ASSERT_EQ(stat((f / "altrui.svg").c_str(), &status), 0);
         EXPECT_EQ(status.st_uid, 4321u);
         EXPECT_EQ(status.st_gid, 4321u);
         EXPECT_EQ(status.st_mode & 07777, 0640u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    WriteFile(folder / "dati.dat", kProva);
    if (const std::string why = c.prepare(folder); !why.empty()) {
      std::printf("[ skipped ] %s: %s\n", c.what, why.c_str());
      continue;
    }
    const std::vector<std::string> before = folder.Names();
    const ProcessResult r = testsupport::RunProcess(DrawOptions(folder, {"dati.dat", c.output}));
    EXPECT_TRUE(EndedWith(r, 0)) << testsupport::Describe(r).substr(0, 2000);
    EXPECT_EQ(r.err, "");
    c.check(folder, r);
    std::vector<std::string> expected = before;
    if (c.output == longName) {
      expected.push_back(longName);
      std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(folder.Names(), expected);
  }
}

// SIGINT, SIGTERM and SIGHUP while the picture of a 9999-node girder is
// being written (its temporary file has just appeared): the program ends by
// the signal, the temporary file is gone and the old picture is as it was.
// A run that ends before the signal comes is tried again.
TEST(TrussDrawFault, AKilledRunLeavesNoTemporaryFile) {
  constexpr int kTries = 20;
  TestFolder folder;
  WriteFile(folder / "dati.dat", Girder(9999, "ALL"));
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signalNumber));
    int caught = 0;
    int attempt = 0;
    for (; attempt < kTries && caught == 0; ++attempt) {
      WriteFile(folder / "disegno.svg", "vecchio");
      const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
      ASSERT_GE(watch, 0);
      ASSERT_GE(inotify_add_watch(watch, folder.path().c_str(), IN_CREATE), 0);
      // The largest picture (the force diagram too) gives the signal the widest window.
      testsupport::PtyHarness run({testsupport::ProgramPath("trussdraw"), "--cremona", "dati.dat", "disegno.svg"},
                                  24, 80, folder.path().string());
      ASSERT_TRUE(run.started());
      pollfd entry{watch, POLLIN, 0};
      const bool created = poll(&entry, 1, 10000) == 1;
      close(watch);
      ASSERT_TRUE(created) << "no temporary file appeared";
      run.SendSignal(signalNumber);
      const testsupport::ChildEnd end = run.WaitForExit();
      if (end.exited) {
        EXPECT_EQ(end.exitStatus, 0);
        continue;  // done before the signal came
      }
      EXPECT_EQ(end.signal, signalNumber);
      EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dati.dat", "disegno.svg"}));
      const std::string left = ReadFile(folder / "disegno.svg");
      if (left == "vecchio") {
        ++caught;
      } else {  // the signal came after the rename: the new picture is whole
        EXPECT_EQ(left.substr(left.size() - 7), "</svg>\n");
      }
    }
    EXPECT_EQ(caught, 1) << "no run was caught while it wrote, in " << kTries << " tries";
    std::printf("[ killed mid-write ] %s: caught writing at run %d\n", strsignal(signalNumber), attempt);
  }
}

// An address-space limit (ulimit -v) that loads the program but leaves its
// tables out: "Out of memory", status 217, nothing written. A standard
// error that is a closed pipe: the message is lost, but the program still
// ends with its own status, not by SIGPIPE.
TEST(TrussDrawFault, LimitsAndAClosedStandardError) {
  TestFolder folder;
  WriteFile(folder / "dati.dat", kProva);
  const testsupport::LimitedRun limited = testsupport::RunAtSmallestAddressLimit(DrawOptions(folder, {"dati.dat", "-"}));
  if (limited.limitKb >= 0) {
    std::printf("[ address limit ] trussdraw: %ld KB\n", limited.limitKb);
    EXPECT_TRUE(EndedWith(limited.result, 217)) << testsupport::Describe(limited.result);
    EXPECT_EQ(limited.result.err, "trussdraw: errore di esecuzione 217: Out of memory\n");
    EXPECT_EQ(limited.result.out, "");
  } else {
    std::printf("[ skipped ] address limit: no limit loads this build (sanitizers)\n");
  }

  ProcessOptions closedError = DrawOptions(folder, {"manca.dat", "disegno.svg"});
  closedError.inChild = [] {
    int ends[2];
    if (pipe(ends) != 0 || close(ends[0]) != 0 || dup2(ends[1], 2) != 2) _exit(125);
  };
  const ProcessResult r = testsupport::RunProcess(closedError);
  EXPECT_TRUE(EndedWith(r, 2)) << testsupport::Describe(r);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"dati.dat"});
}

// Each output that cannot take the picture is named with errno's own
// reason, never "folder missing" or "write error" for something else; a
// name with a line end or an ESC is quoted as a shell would, so the message
// stays one line and nothing reaches the terminal. Nothing is left behind.
TEST(TrussDrawFault, EachFailureGivesItsTrueReason) {
  TestFolder folder;
  WriteFile(folder / "dati.dat", kProva);
  drawtest::fs::create_directory(folder / "sotto");
  drawtest::fs::create_symlink("cerchio", folder / "cerchio");
  const std::string longName(256, 'n');
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
    std::function<void()> inChild;
  };
  const Case cases[] = {
      {{"dati.dat", "/"}, "impossibile scrivere il disegno / (e' una cartella)", {}},
      {{"dati.dat", "sotto/"}, "impossibile scrivere il disegno sotto/ (e' una cartella)", {}},
      {{"dati.dat", "nuovo.svg/"}, "impossibile scrivere il disegno nuovo.svg/ (e' una cartella)", {}},
      {{"dati.dat", "."}, "impossibile scrivere il disegno . (e' una cartella)", {}},
      {{"dati.dat", ".."}, "impossibile scrivere il disegno .. (e' una cartella)", {}},
      {{"dati.dat", "/proc/version"},
       "impossibile scrivere il disegno /proc/version (la cartella non accetta nuovi file)", {}},
      {{"dati.dat", "cerchio"},
       "impossibile scrivere il disegno cerchio (troppi collegamenti simbolici, forse in cerchio)", {}},
      {{"dati.dat", longName}, "impossibile scrivere il disegno " + longName + " (nome troppo lungo)", {}},
      {{"dati.dat", "-"}, "impossibile scrivere il disegno - (uscita chiusa)",
       [] { close(1); }},
      {{"dati.dat", "disegno.svg"}, "impossibile scrivere il disegno disegno.svg (troppi file aperti)",
       [] {
         // standard input, output and error and the data file: nothing is left for the picture
         const rlimit limit{4, 4};
         if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(125);
       }},
      {{"dati.dat", "manca/x\ny\x1b.svg"},
       "impossibile scrivere il disegno $'manca/x\\ny\\E.svg' (cartella inesistente)", {}},
      {{"manca\n.dat", "x.svg"}, "il file dati non esiste o non si puo' leggere: $'manca\\n.dat'", {}},
  };
  for (const Case& c : cases) {
    // The sanitizers' runtime needs descriptors of its own (its checks read /proc).
    if (testsupport::SanitizedBuild() && c.message.ends_with("(troppi file aperti)")) continue;
    ProcessOptions options = DrawOptions(folder, c.arguments);
    if (c.inChild) options.inChild = c.inChild;
    const ProcessResult r = testsupport::RunProcess(options);
    EXPECT_TRUE(EndedWith(r, 2)) << c.message << ": " << testsupport::Describe(r);
    EXPECT_EQ(r.err, "trussdraw: " + c.message + "\n");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"cerchio", "dati.dat", "sotto"})) << c.message;
  }
}

// trussdraw started by the shell line `script` ("$0" is the program) in a
// folder that holds the worked example as dati.dat.
ProcessResult RunThroughShell(const TestFolder& folder, const std::string& script) {
  WriteFile(folder / "dati.dat", kProva);
  ProcessOptions options = DrawOptions(folder, {});
  options.argv = {"/bin/sh", "-c", script, testsupport::ProgramPath("trussdraw")};
  return testsupport::RunProcess(options);
}

// Standard output appending to the data file: the picture would be written
// into the data. Refused, the data as they were. And a stack of 32 KiB is
// enough (no large buffer lives in a stack frame; a sanitized build needs
// far more for itself).
TEST(TrussDrawFault, StandardOutputThatIsTheDataFileAndASmallStack) {
  TestFolder folder;
  const ProcessResult appended = RunThroughShell(folder, "exec \"$0\" dati.dat - >> dati.dat");
  EXPECT_TRUE(EndedWith(appended, 2)) << testsupport::Describe(appended);
  EXPECT_EQ(appended.err,
            "trussdraw: il disegno sostituirebbe il file dati: indicare un altro nome per -\n");
  EXPECT_EQ(ReadFile(folder / "dati.dat"), kProva);

  if (testsupport::SanitizedBuild()) GTEST_SKIP() << "AddressSanitizer needs a larger stack";
  const ProcessResult small = RunThroughShell(folder, "ulimit -s 32 && exec \"$0\" dati.dat");
  EXPECT_TRUE(EndedWith(small, 0)) << testsupport::Describe(small);
  EXPECT_NE(ReadFile(folder / "dati.svg").find("</svg>"), std::string::npos);
}

}  // namespace
