// The retry loops of the file and stream calls. Only async-signal-safe calls
// are used by WriteAll (write, poll), since the terminal's signal handlers
// write through it.
#include "posix/posix_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace posix {

namespace {

// Waits until `fd` is ready for `events`; false if poll itself fails.
bool WaitUntilReady(int fd, short events) {
  pollfd entry{fd, events, 0};
  while (poll(&entry, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool NotReady(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// A call that returns a descriptor, repeated while a signal interrupts it.
template <class Call>
int Retried(Call call, int& error) {
  int fd;
  do {
    fd = call();
  } while (fd < 0 && errno == EINTR);
  error = fd < 0 ? errno : 0;
  return fd;
}

}  // namespace

int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written > 0) {
      data += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    if (written == 0) return ENOSPC;
    const int error = errno;
    if (error == EINTR) continue;
    if (NotReady(error) && WaitUntilReady(fd, POLLOUT)) continue;
    return error;
  }
  return 0;
}

long ReadSome(int fd, char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = read(fd, buffer, capacity);
    if (count >= 0) return count;
    const int error = errno;
    if (error == EINTR) continue;
    if (NotReady(error) && WaitUntilReady(fd, POLLIN)) continue;
    errno = error;
    return -1;
  }
}

bool ReadWouldNotBlock(int fd) {
  pollfd entry{fd, POLLIN, 0};
  return poll(&entry, 1, 0) > 0;
}

int Open(const char* path, int flags, mode_t mode, int& error) {
  return Retried([&] { return open(path, flags, mode); }, error);
}

int OpenAt(int folderFd, const char* name, int flags, mode_t mode, int& error) {
  return Retried([&] { return openat(folderFd, name, flags, mode); }, error);
}

int LockExclusiveNow(int fd) {
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

namespace {

int Identity(const struct stat& status, FileIdentity& identity) {
  identity.device = status.st_dev;
  identity.inode = status.st_ino;
  identity.type = status.st_mode & S_IFMT;
  return 0;
}

}  // namespace

bool FileIdentity::IsCharacterDevice() const { return S_ISCHR(type); }

int IdentityOf(int fd, FileIdentity& identity) {
  struct stat status;
  return ::fstat(fd, &status) == 0 ? Identity(status, identity) : errno;
}

int IdentityOfName(int folderFd, const char* name, FileIdentity& identity) {
  struct stat status;
  return ::fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 ? Identity(status, identity)
                                                                      : errno;
}

int Close(int fd) {
  if (close(fd) == 0 || errno == EINTR) return 0;
  return errno;
}

}  // namespace posix
