// SavedDataFile: the girder typed at trussprompt's prompts (--salva FILE),
// written as a data file that trussreport and the other programs read: a
// title (the file's own name without its folder and extension), the node
// count, one line per node with its four values as typed (the shortest
// decimal of the 80-bit value each answer read as, so the file reads back
// to the very values), the two supports and the option ALL. The text goes
// into a temporary file beside FILE (outfile::ReplacingFile: links
// followed, permission bits kept) and is put in place only by Keep: when
// the supports are in, or at the run-time error stop with what was typed
// until then, the lines still missing left out (a node half typed, the
// supports and the option).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interactive/input_dialogue.h"
#include "outfile/replacing_file.h"
#include "posix/failure.h"

namespace interactive {

class SavedDataFile final : public TypedGirder {
 public:
  SavedDataFile();
  ~SavedDataFile() override;

  // Opens the temporary file for `path`; false, with a one-line message in
  // `fault`, when FILE cannot be written (or is standard output itself).
  bool Begin(const std::string& path, std::string& fault);

  void NodeCount(int32_t count) override;
  void Node(int32_t node, long double x, long double y, long double px, long double py) override;
  void Supports(int32_t pin, int32_t roller) override;

  // Puts the file in place with what it holds, once; false on failure
  // (then `fault` says why in one line, and the earlier FILE stays).
  bool Keep(std::string& fault);
  bool complete() const { return complete_; }
  // The failure of Keep, as the run-time error stop names it.
  posix::Failure failure() const;
  const std::string& path() const { return path_; }

 private:
  std::unique_ptr<outfile::ReplacingFile> file_;
  std::string path_;
  bool kept_ = false;
  bool keptWhole_ = false;  // what Keep gave
  bool complete_ = false;  // the supports and the option are in
};

}  // namespace interactive
