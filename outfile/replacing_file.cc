#include "outfile/replacing_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "posix/posix_io.h"
#include "posix/signals.h"
#include "posix/removal_on_signal.h"

namespace outfile {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryNameTries = 100;
constexpr std::size_t kRandomLetters = 6;

// The folder part of `path` with its slash ("" for a bare name), and the rest.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LastComponent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path at the end of a chain of symbolic links (the path itself when it
// is no link, or names nothing yet). A relative link is read from the
// link's own folder. Empty, with `error` set, for a loop or an overlong link.
std::string FollowLinks(std::string path, int& error) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    char target[PATH_MAX];
    std::size_t length = 0;
    const int linkError = posix::ReadLinkTarget(path.c_str(), target, sizeof target, length);
    if (linkError == ENAMETOOLONG) {
      error = linkError;
      return {};
    }
    if (linkError != 0) return path;  // no link (or nothing yet): the path itself
    const std::string next(target, length);
    path = next.front() == '/' ? next : FolderOf(path) + next;
  }
  error = ELOOP;
  return {};
}

// A hidden name beside the target: "." and the target's name with its last
// seven bytes given up for six random letters, so it is exactly as long as
// the target's name (a name under 8 bytes is kept whole: at most 14 bytes).
std::string TemporaryName(const std::string& targetName) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static unsigned counter = 0;
  unsigned char random[kRandomLetters];
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    unsigned mixed = static_cast<unsigned>(::getpid()) * 2654435761u ^
                     static_cast<unsigned>(std::time(nullptr)) ^ ++counter * 40503u;
    for (unsigned char& byte : random) {
      byte = static_cast<unsigned char>(mixed);
      mixed = mixed * 1103515245u + 12345u;
    }
  }
  const std::size_t keep = targetName.size() >= 8 ? targetName.size() - 7 : targetName.size();
  std::string name(1, '.');  // (not "." + ...: GCC 12 warns falsely of an overlap there)
  name.append(targetName, 0, keep);
  for (unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
  return name;
}

// A new file gets the permissions an ordinary create would give it.
mode_t CreationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool ReplacingFile::Begin(const std::string& target, const posix::FileIdentity& protectedFile) {
  return Begin(target, std::span<const posix::FileIdentity>(&protectedFile, 1));
}

bool ReplacingFile::IsProtected(const posix::FileIdentity& file) const {
  for (const posix::FileIdentity& protectedFile : protectedFiles_) {
    if (file == protectedFile) return true;
  }
  return false;
}

bool ReplacingFile::Begin(const std::string& target, std::span<const posix::FileIdentity> protectedFiles) {
  Abandon();
  error_ = 0;
  step_ = Step::kNone;
  protected_ = false;
  protectedFiles_.assign(protectedFiles.begin(), protectedFiles.end());
  if (target == "-") return BeginOnStandardOutput();
  if (target.empty() || target.back() == '/') {  // names a folder, existing or not
    Fail(Step::kFolder, EISDIR);
    return false;
  }
  int error = 0;
  const std::string path = FollowLinks(target, error);
  if (error != 0) {
    Fail(Step::kFolder, error);
    return false;
  }
  const std::string name = LastComponent(path);
  struct stat status;
  const bool exists = posix::StatusOfPath(path.c_str(), status) == 0;
  if (name == "." || name == ".." || (exists && S_ISDIR(status.st_mode))) {
    Fail(Step::kFolder, EISDIR);
    return false;
  }
  if (exists && !S_ISREG(status.st_mode)) return BeginStraight(path);
  return BeginTemporary(path, exists ? &status : nullptr);
}

bool ReplacingFile::BeginOnStandardOutput() {
  posix::FileIdentity output;
  if (const int error = posix::IdentityOf(STDOUT_FILENO, output); error != 0) {
    Fail(Step::kCreate, error);  // no standard output at all
    return false;
  }
  if (IsProtected(output) && !output.IsCharacterDevice()) {
    protected_ = true;  // `trussdraw DATA - >> DATA`: the picture would land in the data
    return false;
  }
  fd_ = STDOUT_FILENO;
  straight_ = true;
  return true;
}

bool ReplacingFile::BeginStraight(const std::string& path) {
  if (const int error = posix::Open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY, 0, fd_); error != 0) {
    Fail(Step::kCreate, error);
    return false;
  }
  straight_ = true;
  ownsFd_ = true;
  return true;
}

bool ReplacingFile::BeginTemporary(const std::string& path, const struct stat* existing) {
  const std::string folder = FolderOf(path);
  if (const int folderError = posix::Open(folder.empty() ? "." : folder.c_str(),
                                          O_PATH | O_DIRECTORY | O_CLOEXEC, 0, folderFd_);
      folderError != 0) {
    Fail(Step::kFolder, folderError);
    return false;
  }
  targetName_ = LastComponent(path);
  int createError = EEXIST;
  {
    // Held back meanwhile, so a temporary file is never created without
    // being recorded for removal on those signals.
    const posix::SignalsBlocked held({SIGINT, SIGTERM, SIGHUP});
    for (int attempt = 0; attempt < kTemporaryNameTries && fd_ < 0; ++attempt) {
      const std::string name = TemporaryName(targetName_);
      const int error = posix::OpenAt(folderFd_, name.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600, fd_);
      if (error == 0) {
        temporaryName_ = name;
        posix::RemoveOnSignal(folderFd_, name.c_str());
      } else if (error != EEXIST) {  // a name taken meanwhile: another try
        createError = error;
        break;
      }
    }
  }
  if (fd_ < 0) {
    Fail(Step::kCreate, createError);
    return false;
  }
  ownsFd_ = true;
  mode_t mode = CreationMode();
  if (existing != nullptr && S_ISREG(existing->st_mode)) {
    // The owner and group when the process may give them; the set-id bits
    // only go with the owner.
    const bool owned = posix::SetOwner(fd_, existing->st_uid, existing->st_gid) == 0;
    if (!owned) posix::SetOwner(fd_, static_cast<uid_t>(-1), existing->st_gid);  // else: the process's group
    mode = existing->st_mode & (owned ? 07777 : 0777);
  }
  if (const int error = posix::SetMode(fd_, mode); error != 0) {
    Fail(Step::kCreate, error);
    return false;
  }
  return true;
}

void ReplacingFile::Write(std::string_view text) {
  // A text of a buffer or more, with nothing waiting, goes out as it is:
  // copying it through the buffer would only cost time.
  if (used_ == 0 && text.size() >= kBufferSize && fd_ >= 0) {
    if (const int error = posix::WriteAll(fd_, text.data(), text.size()); error != 0) Fail(Step::kWrite, error);
    return;
  }
  while (!text.empty() && fd_ >= 0) {
    const std::size_t count = text.size() < kBufferSize - used_ ? text.size() : kBufferSize - used_;
    std::memcpy(buffer_ + used_, text.data(), count);
    used_ += count;
    text.remove_prefix(count);
    if (used_ == kBufferSize && !WriteOut()) return;
  }
}

void ReplacingFile::Flush() {
  if (fd_ >= 0 && used_ > 0) WriteOut();
}

bool ReplacingFile::WriteOut() {
  const int error = posix::WriteAll(fd_, buffer_, used_);
  used_ = 0;
  if (error == 0) return true;
  Fail(Step::kWrite, error);
  return false;
}

bool ReplacingFile::Commit() {
  if (fd_ < 0) {
    if (error_ == 0 && !protected_) Fail(Step::kWrite, EBADF);
    return false;
  }
  if (!WriteOut()) return false;
  if (const int error = straight_ ? 0 : posix::Sync(fd_); error != 0) {
    Fail(Step::kWrite, error);
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (const int error = ownsFd_ ? posix::Close(fd) : 0; error != 0) {
    Fail(Step::kWrite, error);
    return false;
  }
  if (!straight_ && TargetIsProtected()) {
    protected_ = true;  // a link to the data file was put in the picture's place meanwhile
    Abandon();
    return false;
  }
  if (const int error =
          straight_ ? 0 : posix::RenameAt(folderFd_, temporaryName_.c_str(), targetName_.c_str());
      error != 0) {
    Fail(Step::kReplace, error);
    return false;
  }
  posix::ForgetTemporaryFile();
  temporaryName_.clear();
  Abandon();
  return true;
}

void ReplacingFile::Fail(Step step, int error) {
  if (error_ == 0) {
    error_ = error;
    step_ = step;
  }
  Abandon();
}

bool ReplacingFile::TargetIsProtected() const {
  posix::FileIdentity target;
  return posix::IdentityOfName(folderFd_, targetName_.c_str(), target) == 0 && IsProtected(target);
}

void ReplacingFile::Abandon() {
  if (fd_ >= 0 && ownsFd_) posix::Close(fd_);
  fd_ = -1;
  if (!temporaryName_.empty()) {
    posix::RemoveAt(folderFd_, temporaryName_.c_str());
    posix::ForgetTemporaryFile();
    temporaryName_.clear();
  }
  if (folderFd_ >= 0) posix::Close(folderFd_);
  folderFd_ = -1;
  straight_ = false;
  ownsFd_ = false;
  used_ = 0;
}

}  // namespace outfile
