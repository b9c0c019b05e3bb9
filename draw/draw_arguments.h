// The command line of trussdraw: `trussdraw DATAFILE [OUTPUT.svg]`, -h /
// --help for the usage, or --version. "--" ends the options, so a data file whose name
// starts with "-" can still be named. Parsing only sorts the words; it opens
// nothing.
#pragma once

#include <string>
#include <string_view>

namespace draw {

enum class DrawCommand {
  kDraw,        // dataFile and picture are set
  kHelp,        // print the usage and end normally
  kVersion,     // print the program's name and version and end normally
  kUsageError,  // no data file, too many names, an empty name or an unknown option
};

struct DrawArguments {
  DrawCommand command = DrawCommand::kUsageError;
  std::string dataFile;
  std::string picture;
};

DrawArguments ParseDrawArguments(int argc, const char* const* argv);

// The data file's name with ".svg" in place of its extension: the last "."
// of the last path component and what follows it, when that "." is not the
// component's first character; a name without an extension gets ".svg" added.
std::string DefaultPictureName(std::string_view dataFile);

}  // namespace draw
