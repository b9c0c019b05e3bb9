// RunProcess: fork and exec with the three standard descriptors set up as
// asked, then one poll loop that feeds standard input and drains both
// outputs until they close or the deadline passes. The test process
// ignores SIGPIPE so a child that stops reading its input cannot kill it.
#include "testsupport/process_runner.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <optional>

#include "testsupport/child_process.h"

namespace testsupport {

namespace {

struct Pipe {
  int read = -1;
  int write = -1;
  bool Open() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
};

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// In the child: descriptor `target` becomes `source`, or is closed.
void Redirect(int source, int target) {
  if (source < 0) {
    close(target);
  } else if (source != target) {
    dup2(source, target);
  } else {
    // When source and target are the same descriptor, dup2 would leave the close-on-exec flag that
    // pipe2 or open set. Clearing the flag here keeps the descriptor across the exec.
    fcntl(target, F_SETFD, 0);
  }
}

// Exit status 126 means the working directory could not be entered, and 127 means execv failed.
// _exit skips the atexit handlers and stdio buffers the child copied from the test process.
[[noreturn]] void RunChild(const ProcessOptions& options, ExecArguments& args, int in, int out, int err) {
  Redirect(in, 0);
  Redirect(out, 1);
  Redirect(err, 2);
  PrepareChildDescriptors();
  if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(126);
  if (options.inChild) options.inChild();
  execv(args.data()[0], args.data());
  _exit(127);
}

// Returns false, with fd closed and set to -1, at end of file (a read of 0) or on a real error.
// EINTR and EAGAIN keep fd open for the next poll.
bool ReadInto(int& fd, std::string& sink) {
  char buffer[65536];
  const ssize_t count = read(fd, buffer, sizeof buffer);
  if (count > 0) {
    sink.append(buffer, static_cast<std::size_t>(count));
    return true;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  CloseIfOpen(fd);
  return false;
}

// Standard input of the child: the bytes to send now, then the dialogue's
// answers, each released when its prompt has appeared on standard output.
class InputFeed {
 public:
  InputFeed(std::string_view bytes, const std::vector<DialogueTurn>& dialogue)
      : pending_(bytes), dialogue_(dialogue) {}

  bool Finished() const { return pending_.empty() && turn_ == dialogue_.size(); }
  bool HasBytes() const { return !pending_.empty(); }

  // Looks for the next prompt only once every earlier byte is written. searchFrom_ moves past each
  // match, so two turns that both wait for "x:" need two "x:" in the output, the second after the
  // first.
  void ReleaseAnswers(const std::string& output) {
    while (pending_.empty() && turn_ < dialogue_.size()) {
      const std::size_t found = output.find(dialogue_[turn_].prompt, searchFrom_);
      if (found == std::string::npos) return;
      searchFrom_ = found + dialogue_[turn_].prompt.size();
      pending_ = dialogue_[turn_++].answer;
    }
  }

  // A partial write leaves the rest pending. A hard error, such as EPIPE once the child closed its
  // input (SIGPIPE is ignored), drops all remaining bytes and turns, so Finished() turns true and
  // the pipe gets closed.
  void WriteTo(int& fd) {
    const ssize_t count = write(fd, pending_.data(), pending_.size());
    if (count > 0) pending_.remove_prefix(static_cast<std::size_t>(count));
    if (count < 0 && errno != EINTR && errno != EAGAIN) {
      pending_ = {};
      turn_ = dialogue_.size();
    }
  }

 private:
  // Points into options.input or a dialogue answer, so those strings must outlive the feed.
  std::string_view pending_;
  const std::vector<DialogueTurn>& dialogue_;
  std::size_t turn_ = 0;
  std::size_t searchFrom_ = 0;
};

// Feeds input and drains the outputs until both outputs closed or the
// deadline passed.
void Exchange(int& in, int& out, int& err, InputFeed& feed, ProcessResult& result, Deadline deadline) {
  // Non-blocking, so a write to a full pipe returns EAGAIN and the loop goes back to draining the
  // outputs.
  if (in >= 0) fcntl(in, F_SETFL, O_NONBLOCK);
  while ((out >= 0 || err >= 0) && MillisecondsLeft(deadline) > 0) {
    feed.ReleaseAnswers(result.out);
    // Closing the pipe after the last byte gives the child end of file on its standard input.
    if (in >= 0 && feed.Finished()) CloseIfOpen(in);
    // poll skips entries with a negative descriptor, so a closed output, or an input with nothing
    // pending, is left out and its revents stays 0.
    pollfd entries[3] = {{feed.HasBytes() ? in : -1, POLLOUT, 0}, {out, POLLIN, 0}, {err, POLLIN, 0}};
    if (poll(entries, 3, MillisecondsLeft(deadline)) < 0 && errno != EINTR) break;
    if (entries[0].revents != 0) feed.WriteTo(in);
    // A closed output reports POLLHUP, so ReadInto reads 0 and closes it; the loop ends once out
    // and err are both -1.
    if (out >= 0 && entries[1].revents != 0) ReadInto(out, result.out);
    if (err >= 0 && entries[2].revents != 0) ReadInto(err, result.err);
  }
}

// A test run with a closed standard descriptor would hand that number to a
// pipe, and the child's redirections would then overwrite each other.
void EnsureStandardDescriptorsOpen() {
  // F_GETFD fails on a closed descriptor, and open takes the lowest free number, which is that
  // very descriptor.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) < 0) open("/dev/null", O_RDWR);
  }
}

// The peak memory report of /usr/bin/time: a temporary file that time
// writes the program's peak resident kilobytes into.
class PeakMemoryReport {
 public:
  // mkstemp fills in the X's of path_ in place and creates the file.
  PeakMemoryReport() {
    const int fd = mkstemp(path_);
    if (fd >= 0) close(fd);
  }
  ~PeakMemoryReport() { unlink(path_); }
  PeakMemoryReport(const PeakMemoryReport&) = delete;
  PeakMemoryReport& operator=(const PeakMemoryReport&) = delete;

  // With measurement, argv[0] becomes /usr/bin/time: -q is added, -f "%M" writes the peak resident
  // size in kilobytes, and -o writes it to path_. The program's own argv follows.
  std::vector<std::string> Wrap(const std::vector<std::string>& argv) const {
    std::vector<std::string> wrapped = {"/usr/bin/time", "-q", "-f", "%M", "-o", path_};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
  }
  // Gives -1 when the file cannot be opened or holds no number.
  long Kilobytes() const {
    long kilobytes = -1;
    if (FILE* file = std::fopen(path_, "r")) {
      if (std::fscanf(file, "%ld", &kilobytes) != 1) kilobytes = -1;
      std::fclose(file);
    }
    return kilobytes;
  }

 private:
  char path_[32] = "/tmp/truss_peak_XXXXXX";
};

}  // namespace

ProcessResult RunProcess(const ProcessOptions& options) {
  std::signal(SIGPIPE, SIG_IGN);
  EnsureStandardDescriptorsOpen();
  ProcessResult result;
  std::optional<PeakMemoryReport> peak;
  if (options.measurePeakMemory) peak.emplace();
  ExecArguments args(peak ? peak->Wrap(options.argv) : options.argv);
  Pipe input, output, error;
  int childIn = -1;
  // If the pipe cannot be made, or the mode is kClosed, childIn stays -1 and the child runs with
  // descriptor 0 closed.
  if (options.inputMode == InputMode::kBytes && input.Open()) childIn = input.read;
  // A file that cannot be opened also leaves descriptor 0 closed in the child.
  if (options.inputMode == InputMode::kFile) childIn = open(options.input.c_str(), O_RDONLY | O_CLOEXEC);
  int childOut = -1;
  if (options.outputMode != OutputMode::kClosed && output.Open()) childOut = output.write;
  // With no reading end left in any process, the child writes to standard output through a pipe
  // without a reader. output.read is also -1, so Exchange never polls it.
  if (options.outputMode == OutputMode::kBrokenPipe) CloseIfOpen(output.read);
  if (!error.Open()) return result;

  const pid_t pid = fork();
  if (pid == 0) RunChild(options, args, childIn, childOut, error.write);
  // The parent drops the child's ends. Otherwise the outputs would never reach end of file,
  // because the parent would still hold their writing ends.
  if (options.inputMode == InputMode::kFile) CloseIfOpen(childIn);
  CloseIfOpen(input.read);
  CloseIfOpen(output.write);
  CloseIfOpen(error.write);
  if (pid < 0) return result;

  const Deadline deadline = DeadlineAfter(options.timeoutMs);
  // Only kBytes sends anything; for the other modes input.write is -1 and the feed starts
  // finished.
  const bool piped = options.inputMode == InputMode::kBytes;
  const std::vector<DialogueTurn> noDialogue;
  InputFeed feed(piped ? options.input : std::string_view(), piped ? options.dialogue : noDialogue);
  Exchange(input.write, output.read, error.read, feed, result, deadline);
  CloseIfOpen(input.write);
  CloseIfOpen(output.read);
  CloseIfOpen(error.read);
  // The same deadline bounds the wait, so a child that ran out the time in Exchange gets no extra
  // time here.
  const ChildEnd end = WaitForChild(pid, deadline);
  result.exited = end.exited;
  result.exitStatus = end.exitStatus;
  result.signal = end.signal;
  result.timedOut = end.timedOut;
  // Stays -1 when time wrote no figure.
  if (peak) result.maxResidentKb = peak->Kilobytes();
  return result;
}

std::string ProgramPath(std::string_view name) {
  // An empty TRUSS_BIN counts as not set.
  if (const char* folder = std::getenv("TRUSS_BIN"); folder != nullptr && *folder != '\0') {
    return std::string(folder) + "/" + std::string(name);
  }
  char self[PATH_MAX];
  // readlink writes no terminator, so only length bytes are used. On failure the path is empty,
  // rfind finds no slash, and the result is "./name".
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path(self, length > 0 ? static_cast<std::size_t>(length) : 0);
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/" + std::string(name);
}

ProcessResult RunProgram(std::string_view name, const std::string& workingDirectory,
                         const std::vector<std::string>& arguments) {
  ProcessOptions options;
  options.argv = {ProgramPath(name)};
  options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
  options.workingDirectory = workingDirectory;
  return RunProcess(options);
}

// For example, an exit with status 1 gives "exit status 1", then the two streams each in brackets;
// a killed child gives "timed out; signal N".
std::string Describe(const ProcessResult& result) {
  std::string text = result.timedOut ? "timed out; " : "";
  text += result.exited ? "exit status " + std::to_string(result.exitStatus)
                        : "signal " + std::to_string(result.signal);
  return text + "\nstdout: [" + result.out + "]\nstderr: [" + result.err + "]";
}

}  // namespace testsupport
