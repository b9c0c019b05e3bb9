// The rules of the file and stream calls: a whole write through a pipe that
// is not ready (non-blocking, its reader slow), the errno of a failing
// write (a full device, a pipe without reader, a read-only descriptor), a
// read that waits for its writer, the end of the input, an open that fails
// with its errno, and a lock held elsewhere refused without waiting.
#include "posix/posix_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace posix {
namespace {

class Pipe {
 public:
  explicit Pipe(int flags = 0) { EXPECT_EQ(pipe2(fds_, O_CLOEXEC | flags), 0); }
  ~Pipe() {
    CloseReader();
    CloseWriter();
  }
  int reader() const { return fds_[0]; }
  int writer() const { return fds_[1]; }
  void CloseReader() { CloseEnd(0); }
  void CloseWriter() { CloseEnd(1); }

 private:
  void CloseEnd(int end) {
    if (fds_[end] >= 0) close(fds_[end]);
    fds_[end] = -1;
  }
  int fds_[2] = {-1, -1};
};

std::string Drain(int fd) {
  std::string bytes;
  char buffer[4096];
  for (std::size_t count; ReadSome(fd, buffer, sizeof buffer, count) == 0 && count > 0;) {
    bytes.append(buffer, count);
  }
  return bytes;
}

TEST(PosixIo, WriteAllWaitsForANonBlockingPipeToTakeEveryByte) {
  Pipe pipe(O_NONBLOCK);  // both ends: the writer meets EAGAIN, the reader too
  std::string text(1 << 20, 'x');
  for (std::size_t i = 0; i < text.size(); i += 4093) text[i] = static_cast<char>('a' + i % 26);
  std::string received;
  std::thread reader([&] { received = Drain(pipe.reader()); });
  EXPECT_EQ(WriteAll(pipe.writer(), text.data(), text.size()), 0);
  pipe.CloseWriter();
  reader.join();
  EXPECT_EQ(received, text);
}

TEST(PosixIo, WriteAllHandsBackTheErrnoOfTheFailingWrite) {
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  Pipe unread;
  unread.CloseReader();
  const int readOnly = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  ASSERT_GE(full, 0);
  const struct {
    const char* name;
    int fd;
    int error;
  } cases[] = {
      {"a full device", full, ENOSPC},
      {"a pipe without reader", unread.writer(), EPIPE},
      {"a descriptor open for reading", readOnly, EBADF},
      {"no descriptor", -1, EBADF},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteAll(c.fd, "text", 4), c.error) << c.name;
  EXPECT_EQ(WriteAll(full, "", 0), 0) << "nothing to write";
  close(readOnly);
  close(full);
  std::signal(SIGPIPE, previous);
}

TEST(PosixIo, ReadSomeWaitsOnANonBlockingPipeAndFindsTheEnd) {
  Pipe pipe(O_NONBLOCK);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(WriteAll(pipe.writer(), "late", 4), 0);
    pipe.CloseWriter();
  });
  char buffer[16];
  std::size_t count = 0;
  EXPECT_EQ(ReadSome(pipe.reader(), buffer, sizeof buffer, count), 0);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(std::string(buffer, 4), "late");
  writer.join();
  EXPECT_EQ(ReadSome(pipe.reader(), buffer, sizeof buffer, count), 0);
  EXPECT_EQ(count, 0u) << "the end";
  EXPECT_EQ(ReadSome(-1, buffer, sizeof buffer, count), EBADF);
}

TEST(PosixIo, ReadWouldNotBlockTellsWhetherBytesWait) {
  Pipe pipe;
  EXPECT_FALSE(ReadWouldNotBlock(pipe.reader()));
  ASSERT_EQ(WriteAll(pipe.writer(), "x", 1), 0);
  EXPECT_TRUE(ReadWouldNotBlock(pipe.reader()));
}

TEST(PosixIo, OpenAndCloseHandBackTheErrno) {
  int fd = -1;
  ASSERT_EQ(Open("/dev/null", O_RDONLY | O_CLOEXEC, 0, fd), 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(Close(fd), 0);
  EXPECT_EQ(Close(fd), EBADF);
  EXPECT_EQ(Open("/nonexistent folder/file", O_RDONLY, 0, fd), ENOENT);
  EXPECT_EQ(OpenAt(AT_FDCWD, "/dev/null/below", O_RDONLY, 0, fd), ENOTDIR);
}

TEST(PosixIo, LockExclusiveNowRefusesALockHeldByAnotherOpen) {
  char path[] = "/tmp/posix_io_lock_XXXXXX";
  const int first = mkstemp(path);
  ASSERT_GE(first, 0);
  int second = -1;
  ASSERT_EQ(Open(path, O_WRONLY | O_CLOEXEC, 0, second), 0);
  unlink(path);
  EXPECT_EQ(LockExclusiveNow(first), 0);
  EXPECT_EQ(LockExclusiveNow(second), EWOULDBLOCK);  // without waiting
  close(first);
  EXPECT_EQ(LockExclusiveNow(second), 0);
  close(second);
}

// The file calls of the report and the picture, each on a file in a
// folder of its own: what succeeds yields what it should, and a failure
// comes back as its errno, never as -1 or a flag.
TEST(PosixIo, FileCallsHandBackTheirOutcome) {
  char folder[] = "/tmp/posix_io_files_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string base = folder;
  int folderFd = -1;
  ASSERT_EQ(Open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC, 0, folderFd), 0);
  int fd = -1;
  ASSERT_EQ(OpenAt(folderFd, "a", O_RDWR | O_CREAT | O_CLOEXEC, 0600, fd), 0);
  ASSERT_EQ(WriteAll(fd, "dati", 4), 0);
  EXPECT_EQ(Sync(fd), 0);
  EXPECT_EQ(SetMode(fd, 0640), 0);
  struct stat status;
  ASSERT_EQ(StatusOf(fd, status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(status.st_size, 4);
  off_t dataAt = -1;
  EXPECT_EQ(FindData(fd, 0, dataAt), 0);
  EXPECT_EQ(dataAt, 0);
  EXPECT_EQ(FindData(fd, 4, dataAt), ENXIO) << "nothing after the end";
  EXPECT_EQ(Truncate(fd), 0);
  ASSERT_EQ(StatusOf(fd, status), 0);
  EXPECT_EQ(status.st_size, 0);

  ASSERT_EQ(symlink("a", (base + "/link").c_str()), 0);
  FileIdentity ofFd, ofLink, ofLinkFollowed;
  ASSERT_EQ(IdentityOf(fd, ofFd), 0);
  ASSERT_EQ(IdentityOfName(folderFd, "link", ofLink), 0);
  ASSERT_EQ(IdentityOfPath((base + "/link").c_str(), ofLinkFollowed), 0);
  EXPECT_FALSE(ofLink == ofFd) << "the link itself";
  EXPECT_TRUE(ofLinkFollowed == ofFd) << "the link followed";
  char target[8];
  std::size_t length = 0;
  ASSERT_EQ(ReadLinkTarget((base + "/link").c_str(), target, sizeof target, length), 0);
  EXPECT_EQ(std::string(target, length), "a");
  EXPECT_EQ(ReadLinkTarget((base + "/a").c_str(), target, sizeof target, length), EINVAL);
  EXPECT_EQ(ReadLinkTarget((base + "/link").c_str(), target, 1, length), ENAMETOOLONG);

  EXPECT_EQ(RenameAt(folderFd, "a", "b"), 0);
  EXPECT_EQ(RenameAt(folderFd, "a", "c"), ENOENT);
  EXPECT_EQ(StatusOfPath((base + "/b").c_str(), status), 0);
  EXPECT_EQ(RemoveAt(folderFd, "b"), 0);
  EXPECT_EQ(RemoveAt(folderFd, "b"), ENOENT);
  EXPECT_EQ(RemoveAt(folderFd, "link"), 0);
  EXPECT_EQ(StatusOf(-1, status), EBADF);
  EXPECT_EQ(Close(fd), 0);
  EXPECT_EQ(Close(folderFd), 0);
  EXPECT_EQ(rmdir(folder), 0);
}

}  // namespace
}  // namespace posix
