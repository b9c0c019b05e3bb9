// The system calls of files and streams, each with one rule for its
// failures, so that no other part of the programs retries a call or reads
// errno. Every call returns its outcome the same way: 0 for success, else
// the errno of the failure; what it yields comes back through its last
// parameters. A call interrupted by a signal (EINTR) is repeated; a
// non-blocking descriptor that is not ready (EAGAIN) is waited for with
// poll instead of spun on; any other failure is handed back, never
// retried. WriteAll and RemoveAt are safe in a signal handler.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace posix {

// Writes all `size` bytes, continuing after partial writes. A write that
// takes no byte while bytes are left counts as ENOSPC: a regular file's
// write returns 0 only when there is no room for a byte more, and the next
// call would say so; the caller's "Disk Full" is what the user should read.
int WriteAll(int fd, const char* data, std::size_t size);

// Reads at most `capacity` bytes into `count` (0: the end of the input).
int ReadSome(int fd, char* buffer, std::size_t capacity, std::size_t& count);

// Whether a read of `fd` would return at once (bytes waiting, the end, or
// an error to tell).
bool ReadWouldNotBlock(int fd);

// Waits until `fd` can be read, for at most `timeoutMs` (below 0: no
// limit), with the signal mask `mask` in effect while it waits. `ready`
// false at the timeout. EINTR is handed back, not repeated: a signal let
// through by the mask is what the caller waits for too.
int WaitReadable(int fd, int timeoutMs, const sigset_t& mask, bool& ready);

// open(2) and openat(2): the descriptor in `fd`.
int Open(const char* path, int flags, mode_t mode, int& fd);
int OpenAt(int folderFd, const char* name, int flags, mode_t mode, int& fd);

// Clears O_NONBLOCK, so reads wait again.
int MakeBlocking(int fd);

// Takes the exclusive advisory lock (flock) of the open file without
// waiting (EWOULDBLOCK: another process holds it).
int LockExclusiveNow(int fd);

// fstat(2) of the open file; stat(2) of a path, links followed.
int StatusOf(int fd, struct stat& status);
int StatusOfPath(const char* path, struct stat& status);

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

// The identity of the open file `fd`.
int IdentityOf(int fd, FileIdentity& identity);
// The identity of what `name` in the folder `folderFd` is itself, a
// symbolic link not followed.
int IdentityOfName(int folderFd, const char* name, FileIdentity& identity);
// The identity of what `path` names, links followed.
int IdentityOfPath(const char* path, FileIdentity& identity);
// Whether two paths name one existing file (links followed); false when
// either names nothing.
bool NameTheSameFile(const char* first, const char* second);

// Empties the open file (ftruncate to 0).
int Truncate(int fd);
// Puts the file's data on the disk (fsync).
int Sync(int fd);
// The offset of the first data at or after `from` (SEEK_DATA); ENXIO when
// only a hole, or nothing, follows. The file position moves there.
int FindData(int fd, off_t from, off_t& dataAt);
// Moves the file position to `offset`.
int SeekTo(int fd, off_t offset);

// The permission bits and the owner of the open file.
int SetMode(int fd, mode_t mode);
int SetOwner(int fd, uid_t owner, gid_t group);

// renameat(2) within one folder; unlinkat(2) of a file.
int RenameAt(int folderFd, const char* from, const char* to);
int RemoveAt(int folderFd, const char* name);

// The target a symbolic link holds, into `buffer`; EINVAL when `path` is
// no link; ENAMETOOLONG when the target does not fit.
int ReadLinkTarget(const char* path, char* buffer, std::size_t capacity, std::size_t& length);

// A standard descriptor closed at start gets /dev/null opened for reading
// only, so that no file the program opens later takes its number; 0 when
// it was open already.
int OccupyIfClosed(int fd);

// Closes `fd`. The errno of a close that reported a failure of the writes
// before it; an interrupted close has closed the descriptor all the same
// (Linux), so EINTR counts as success and the close is never repeated.
int Close(int fd);

}  // namespace posix
