// The retry loops of the file and stream calls. Only async-signal-safe calls
// are used by WriteAll (write, poll) and RemoveAt, since signal handlers
// call them.
#include "posix/posix_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace posix {

namespace {

// Waits until `fd` is ready for `events`; false if poll itself fails.
bool WaitUntilReady(int fd, short events) {
  pollfd entry{fd, events, 0};
  // A timeout of -1 waits with no limit. A signal restarts the wait; any other poll failure ends
  // it, and the caller then returns its own earlier errno.
  while (poll(&entry, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Where EWOULDBLOCK differs from EAGAIN, either one means the descriptor is not ready.
bool NotReady(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// A call that returns -1 and errno on failure, repeated while a signal
// interrupts it: 0 or the errno.
template <class Call>
int Outcome(Call call) {
  // The call is repeated only while errno is EINTR. Any result other than -1 is success.
  while (call() == -1) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// A call that returns a descriptor, repeated while a signal interrupts it.
template <class Call>
int Descriptor(Call call, int& fd) {
  do {
    fd = call();
  } while (fd < 0 && errno == EINTR);
  // fd keeps the last result, so on failure the caller's fd is negative and the errno of that same
  // call comes back.
  return fd < 0 ? errno : 0;
}

// Only device and inode take part in equality. type keeps the S_IFMT bits for IsCharacterDevice.
// The 0 lets callers return the call's result as their outcome.
int Identity(const struct stat& status, FileIdentity& identity) {
  identity.device = status.st_dev;
  identity.inode = status.st_ino;
  identity.type = status.st_mode & S_IFMT;
  return 0;
}

}  // namespace

int WriteAll(int fd, const char* data, std::size_t size) {
  // A size of 0 returns 0 without calling write.
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written > 0) {
      // A partial write moves on: of 10 bytes, a write taking 4 leaves the next write starting at
      // data + 4 with 6 bytes.
      data += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    if (written == 0) return ENOSPC;
    const int error = errno;
    if (error == EINTR) continue;
    // On a non-blocking descriptor, EAGAIN waits with poll for POLLOUT and then writes again. If
    // poll fails, the EAGAIN itself is handed back.
    if (NotReady(error) && WaitUntilReady(fd, POLLOUT)) continue;
    return error;
  }
  return 0;
}

int ReadSome(int fd, char* buffer, std::size_t capacity, std::size_t& count) {
  count = 0;
  for (;;) {
    const ssize_t got = read(fd, buffer, capacity);
    // A read of 0 is the end of the input and still a success; only count tells the caller.
    if (got >= 0) {
      count = static_cast<std::size_t>(got);
      return 0;
    }
    const int error = errno;
    if (error == EINTR) continue;
    if (NotReady(error) && WaitUntilReady(fd, POLLIN)) continue;
    return error;
  }
}

bool ReadWouldNotBlock(int fd) {
  pollfd entry{fd, POLLIN, 0};
  // A timeout of 0 asks without waiting. Any revents bit, such as POLLHUP once the writer closed,
  // makes the count positive.
  return poll(&entry, 1, 0) > 0;
}

int WaitReadable(int fd, int timeoutMs, const sigset_t& mask, bool& ready) {
  // 2500 ms becomes 2 s and 500000000 ns. For a negative timeoutMs this value is built but not
  // passed, since ppoll gets nullptr.
  const timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
  pollfd entry{fd, POLLIN, 0};
  // ppoll puts mask in force only for the wait, so a signal blocked elsewhere can arrive just
  // here. A count of 0 is the timeout; on an error, ready is false too.
  const int count = ppoll(&entry, 1, timeoutMs < 0 ? nullptr : &timeout, &mask);
  ready = count > 0;
  return count < 0 ? errno : 0;
}

int Open(const char* path, int flags, mode_t mode, int& fd) {
  return Descriptor([&] { return open(path, flags, mode); }, fd);
}

int OpenAt(int folderFd, const char* name, int flags, mode_t mode, int& fd) {
  return Descriptor([&] { return openat(folderFd, name, flags, mode); }, fd);
}

int MakeBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags == -1) return errno;
  // The flags are read first so that only O_NONBLOCK is cleared and every other flag stays as it
  // was.
  return Outcome([&] { return fcntl(fd, F_SETFL, flags & ~O_NONBLOCK); });
}

int LockExclusiveNow(int fd) {
  // LOCK_NB makes a lock held by another open file come back as EWOULDBLOCK instead of waiting.
  return Outcome([&] { return flock(fd, LOCK_EX | LOCK_NB); });
}

int StatusOf(int fd, struct stat& status) { return fstat(fd, &status) == 0 ? 0 : errno; }

int StatusOfPath(const char* path, struct stat& status) {
  return stat(path, &status) == 0 ? 0 : errno;
}

bool FileIdentity::IsCharacterDevice() const { return S_ISCHR(type); }

int IdentityOf(int fd, FileIdentity& identity) {
  struct stat status;
  return fstat(fd, &status) == 0 ? Identity(status, identity) : errno;
}

int IdentityOfName(int folderFd, const char* name, FileIdentity& identity) {
  struct stat status;
  // AT_SYMLINK_NOFOLLOW makes a link yield its own identity, not its target's.
  return fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 ? Identity(status, identity)
                                                                    : errno;
}

int IdentityOfPath(const char* path, FileIdentity& identity) {
  struct stat status;
  return stat(path, &status) == 0 ? Identity(status, identity) : errno;
}

bool NameTheSameFile(const char* first, const char* second) {
  FileIdentity a, b;
  // If either path fails to stat, the answer is false, never an errno.
  return IdentityOfPath(first, a) == 0 && IdentityOfPath(second, b) == 0 && a == b;
}

int Truncate(int fd) {
  return Outcome([&] { return ftruncate(fd, 0); });
}

int Sync(int fd) {
  return Outcome([&] { return fsync(fd); });
}

int FindData(int fd, off_t from, off_t& dataAt) {
  // lseek returns -1 on failure, so a negative dataAt goes with the errno handed back.
  dataAt = lseek(fd, from, SEEK_DATA);
  return dataAt < 0 ? errno : 0;
}

int SeekTo(int fd, off_t offset) {
  // Success only when lseek lands exactly on offset; on failure it returns -1 and sets errno.
  return lseek(fd, offset, SEEK_SET) == offset ? 0 : errno;
}

int SetMode(int fd, mode_t mode) {
  return Outcome([&] { return fchmod(fd, mode); });
}

int SetOwner(int fd, uid_t owner, gid_t group) {
  return Outcome([&] { return fchown(fd, owner, group); });
}

int RenameAt(int folderFd, const char* from, const char* to) {
  // Both names are taken in the same folder, so the rename stays inside that folder.
  return renameat(folderFd, from, folderFd, to) == 0 ? 0 : errno;
}

int RemoveAt(int folderFd, const char* name) {
  // Flag 0 removes a file; a folder's name is refused.
  return unlinkat(folderFd, name, 0) == 0 ? 0 : errno;
}

int ReadLinkTarget(const char* path, char* buffer, std::size_t capacity, std::size_t& length) {
  length = 0;
  const ssize_t got = readlink(path, buffer, capacity);
  if (got < 0) return errno;
  // readlink adds no terminator and cuts a long target without saying so. A result that fills the
  // buffer may be cut, so it counts as too long: target "a" in a 1-byte buffer gives ENAMETOOLONG.
  if (static_cast<std::size_t>(got) == capacity) return ENAMETOOLONG;
  length = static_cast<std::size_t>(got);
  return 0;
}

int OccupyIfClosed(int fd) {
  // F_GETFD fails with EBADF only when fd is not open. Any other outcome, even another error,
  // leaves fd alone and returns 0.
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return 0;
  int opened = -1;
  if (const int error = Open("/dev/null", O_RDONLY | O_NOCTTY, 0, opened); error != 0) return error;
  // open takes the lowest free number, so with fd closed it often lands on fd itself. Otherwise
  // dup2 puts a copy at fd, and the extra descriptor is closed.
  if (opened == fd) return 0;
  const int error = dup2(opened, fd) == fd ? 0 : errno;
  close(opened);
  return error;
}

int Close(int fd) {
  // A close that fails for any reason but EINTR hands back its errno, which may report a failure
  // of the writes before it.
  if (close(fd) == 0 || errno == EINTR) return 0;
  return errno;
}

}  // namespace posix
