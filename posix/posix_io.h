// The system calls of files and streams, each with one rule for its
// failures, so that no other part of the programs retries a call or reads
// errno for them. A call interrupted by a signal (EINTR) is repeated; a
// non-blocking descriptor that is not ready (EAGAIN) is waited for with
// poll instead of spun on; any other failure is handed back as its errno
// (0 for success), never retried. WriteAll is safe in a signal handler.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace posix {

// Writes all `size` bytes, continuing after partial writes. 0 once every
// byte is written, else the errno of the failing write. A write that takes
// no byte while bytes are left counts as ENOSPC: a regular file's write
// returns 0 only when there is no room for a byte more, and the next call
// would say so; the caller's "Disk Full" is what the user should read.
int WriteAll(int fd, const char* data, std::size_t size);

// Reads at most `capacity` bytes: the count read, 0 at the end of the
// input, -1 on failure (an I/O error, not the end).
long ReadSome(int fd, char* buffer, std::size_t capacity);

// Whether a read of `fd` would return at once (bytes waiting, the end, or
// an error to tell).
bool ReadWouldNotBlock(int fd);

// open(2) and openat(2) repeated after EINTR: the descriptor, or -1 with
// `error` set to the errno.
int Open(const char* path, int flags, mode_t mode, int& error);
int OpenAt(int folderFd, const char* name, int flags, mode_t mode, int& error);

// Takes the exclusive advisory lock (flock) of the open file without
// waiting: 0, or the errno (EWOULDBLOCK: another process holds it).
int LockExclusiveNow(int fd);

// A file as the file system knows it, whatever name or link led to it.
// Two identities are equal when they name one file (device and inode); the
// file's type comes along for the callers that treat devices apart.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  mode_t type = 0;  // the S_IFMT bits
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
  bool IsCharacterDevice() const;
};

// The identity of the open file `fd` (fstat): 0, or the errno.
int IdentityOf(int fd, FileIdentity& identity);
// The identity of what `name` in the folder `folderFd` is itself, a
// symbolic link not followed (fstatat): 0, or the errno.
int IdentityOfName(int folderFd, const char* name, FileIdentity& identity);

// Closes `fd`: 0, or the errno of a close that reported a failure of the
// writes before it. An interrupted close has closed the descriptor all the
// same (Linux), so EINTR counts as success and the close is never repeated.
int Close(int fd);

}  // namespace posix
