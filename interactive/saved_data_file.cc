/*
 * Writes the typed girder, line by line, into an outfile::ReplacingFile as the dialogue reports
 * it. Begin writes the title. NodeCount, one Node call per node, and Supports follow in that
 * order, and Supports also writes the option line and marks the data complete. Keep commits the
 * temporary file on its first call only. failure() turns the file's error into the failure that
 * the run-time error stop reports.
 */
#include "interactive/saved_data_file.h"

#include <unistd.h>

#include <string_view>

#include "outfile/failure_reason.h"
#include "posix/failure.h"
#include "posix/posix_io.h"
#include "text/shell_quoted.h"
#include "text/shortest_decimal.h"

namespace interactive {

namespace {

// The file's name without its folder and its extension.
std::string TitleOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // dot > 0 keeps a leading dot, so ".girder" stays whole. "/tmp/ponte.dat" gives "ponte".
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  // A path that ends in '/' leaves an empty name, so the title falls back to "trussprompt".
  return name.empty() ? "trussprompt" : name;
}

void PutValue(std::string& line, long double value) {
  char text[text::kShortestDecimalCapacity];
  line += ' ';
  // WriteShortestDecimal returns the count of characters it wrote, and only those are appended
  // after a single space.
  line.append(text, text::WriteShortestDecimal(value, text));
}

}  // namespace

SavedDataFile::SavedDataFile() : file_(std::make_unique<outfile::ReplacingFile>()) {}

SavedDataFile::~SavedDataFile() = default;

bool SavedDataFile::Begin(const std::string& path, std::string& fault) {
  path_ = path;
  posix::FileIdentity output;
  // Standard output is protected only when it is not a character device. A terminal therefore
  // blocks no path, while a redirected output file cannot be replaced by the saved data. The span
  // then holds that one identity, or nothing.
  const bool haveOutput = posix::IdentityOf(STDOUT_FILENO, output) == 0 && !output.IsCharacterDevice();
  const std::span<const posix::FileIdentity> protectedFiles(&output, haveOutput ? 1 : 0);
  // "-" is refused before anything is opened and gets the same message as a protected file.
  if (path == "-" || !file_->Begin(path, protectedFiles)) {
    fault = path == "-" || file_->isProtectedFile()
                ? "i dati sostituirebbero lo standard output: indicare un altro nome per " + text::ShellQuoted(path)
                : "impossibile salvare i dati in " + text::ShellQuoted(path) + outfile::FailureReason(*file_);
    return false;
  }
  file_->Write(TitleOf(path) + "\n");
  return true;
}

void SavedDataFile::NodeCount(int32_t count) { file_->Write(std::to_string(count) + "\n"); }

void SavedDataFile::Node(int32_t node, long double x, long double y, long double px, long double py) {
  std::string line = std::to_string(node);
  for (const long double value : {x, y, px, py}) PutValue(line, value);
  file_->Write(line + "\n");
}

void SavedDataFile::Supports(int32_t pin, int32_t roller) {
  // The pin comes first, then the roller, then the option line ALL. After this the file holds
  // every line.
  file_->Write(std::to_string(pin) + " " + std::to_string(roller) + "\nALL\n");
  complete_ = true;
}

bool SavedDataFile::Keep(std::string& fault) {
  // A repeated call commits nothing and returns the first call's result. On a repeated failure,
  // fault is left as the caller passed it.
  if (kept_) return keptWhole_;
  kept_ = true;
  keptWhole_ = file_->Commit();
  if (keptWhole_) return true;
  fault = file_->isProtectedFile()
              ? "i dati sostituirebbero lo standard output: indicare un altro nome per " + text::ShellQuoted(path_)
              : "impossibile salvare i dati in " + text::ShellQuoted(path_) + outfile::FailureReason(*file_);
  return false;
}

posix::Failure SavedDataFile::failure() const {
  // A protected-file refusal has no errno behind it, so it maps to kAccessDenied. Any other
  // failure converts the errno stored by the file.
  return file_->isProtectedFile() ? posix::Failure::kAccessDenied : posix::FailureFromErrno(file_->error());
}

}  // namespace interactive
