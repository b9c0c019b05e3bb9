// The child's descriptors are memory files made by the test process before
// the fork, so the test reads what each run wrote once the child is gone.
// The child never returns into the test: it ends with _exit, past the
// atexit handlers of the console and of GoogleTest.
#include "testsupport/repeated_runs.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace testsupport {

namespace {

// pwrite at offset 0 leaves the file offset at 0. A short write, or a failed memfd_create, gives
// -1.
int MemoryFile(const std::string& bytes) {
  const int fd = memfd_create("repeated_run", 0);
  if (fd >= 0 && pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    close(fd);
    return -1;
  }
  return fd;
}

// The size comes from fstat and pread starts at 0, so the offset the child moved while writing
// does not matter. A failed read gives an empty string.
std::string Contents(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return {};
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  const ssize_t n = pread(fd, bytes.data(), bytes.size(), 0);
  bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return bytes;
}

struct RunFiles {
  int out;
  int err;
};

[[noreturn]] void RunInChild(const std::string& folder, int inputFd, int statusFd,
                             const std::vector<RunFiles>& files, const std::function<void()>& start,
                             const std::function<int(int)>& run) {
  // Status 125 marks a failure to set up the child, as distinct from a run's own result.
  if (chdir(folder.c_str()) != 0 || dup2(inputFd, 0) != 0) _exit(125);
  std::vector<int> statuses;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The offset of descriptor 0 is shared with the duplicated inputFd, so it is rewound before
    // each run; without this, every run after the first would read only the end of the input.
    if (lseek(0, 0, SEEK_SET) != 0 || dup2(files[i].out, 1) != 1 || dup2(files[i].err, 2) != 2) _exit(125);
    if (i == 0) start();
    statuses.push_back(run(static_cast<int>(i)));
  }
  // The statuses are written as raw ints in run order, all at once after the last run. The child
  // exits 0 only when every byte was written.
  const auto size = static_cast<ssize_t>(statuses.size() * sizeof(int));
  _exit(pwrite(statusFd, statuses.data(), static_cast<std::size_t>(size), 0) == size ? 0 : 125);
}

}  // namespace

RepeatedRuns RunRepeatedlyInChild(const std::string& folder, const std::string& input, int count,
                                  const std::function<void()>& start,
                                  const std::function<int(int run)>& run, int timeoutMs) {
  RepeatedRuns result;
  const int inputFd = MemoryFile(input);
  const int statusFd = MemoryFile({});
  std::vector<RunFiles> files;
  for (int i = 0; i < count; ++i) files.push_back({MemoryFile({}), MemoryFile({})});
  const pid_t pid = fork();
  if (pid == 0) RunInChild(folder, inputFd, statusFd, files, start, run);
  if (pid > 0) result.end = WaitForChild(pid, DeadlineAfter(timeoutMs));

  const std::string statuses = Contents(statusFd);
  for (int i = 0; i < count; ++i) {
    RepeatedRun& r = result.runs.emplace_back();
    r.out = Contents(files[i].out);
    r.err = Contents(files[i].err);
    const std::size_t at = static_cast<std::size_t>(i) * sizeof(int);
    // The statuses file is written only at the end, so if the child is killed during run 2 of 3
    // the file is empty and every run keeps exitStatus -1.
    if (statuses.size() >= at + sizeof(int)) std::memcpy(&r.exitStatus, statuses.data() + at, sizeof(int));
    close(files[i].out);
    close(files[i].err);
  }
  close(inputFd);
  close(statusFd);
  return result;
}

}  // namespace testsupport
