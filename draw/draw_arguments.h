// The command line of trussdraw: `trussdraw DATAFILE [OUTPUT.svg]`, -h /
// --help for the usage, or --version. `--influence=BAR` (or
// `--influence BAR`) draws that bar's influence line instead, with the
// unit load at the nodes of `--load-nodes=LIST` (every node by default),
// and with `--treno=TRAIN [--fattore=F]` a load train at the positions
// that give the bar its largest tension and compression;
// `--cremona` draws the girder with its Cremona force diagram. The two
// exclude each other. `--verifica=FILE` (or `--verifica FILE`) draws the
// girder of that verification file with each bar's utilisation: the data
// file is the one it names, and the one name left is the picture's
// (FILE's name with .svg by default); `--deformata=FILE` draws the same
// girder's deflected shape and `--williot=FILE` its Williot–Mohr diagram,
// one of the three. "--" ends the options, so a data file whose name
// starts with "-" can still be named. Parsing only sorts the words; it opens
// nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/number_list.h"
#include "text/train_list.h"

namespace draw {

enum class DrawCommand {
  kDraw,        // dataFile and picture are set
  kHelp,        // print the usage and end normally
  kVersion,     // print the program's name and version and end normally
  kUsageError,  // no data file, too many names, an empty name or an unknown option
};

// What a verification file's girder is drawn with.
enum class VerificationPicture {
  kUtilisation,     // --verifica: each bar coloured by its utilisation
  kDeflectedShape,  // --deformata: the joints' displacements, enlarged
  kWilliot,         // --williot: the Williot–Mohr diagram of the displacements
};

struct DrawArguments {
  DrawCommand command = DrawCommand::kUsageError;
  std::string dataFile;
  std::string picture;
  bool cremona = false;
  int32_t influenceBar = 0;  // 0: the girder's own picture
  text::NumberList loadNodes;
  std::string loadNodesText = "all";  // as typed
  text::TrainOptions train;  // --treno and --fattore, with --influence
  std::string verificationFile;       // --verifica, --deformata, --williot: the data file is the one it names
  VerificationPicture verificationPicture = VerificationPicture::kUtilisation;
  // kUsageError: what is wrong, in a few Italian words, when the usage
  // alone would not say it (a bad list or bar, options that do not go
  // together); empty otherwise.
  std::string fault;
};

DrawArguments ParseDrawArguments(int argc, const char* const* argv);

// The data file's name with ".svg" in place of its extension: the last "."
// of the last path component and what follows it, when that "." is not the
// component's first character; a name without an extension gets ".svg" added.
std::string DefaultPictureName(std::string_view dataFile);

}  // namespace draw
