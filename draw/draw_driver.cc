// Messages go straight to the standard streams with stdio; the program has
// no console dialogue and sets no colours.
#include "draw/draw_driver.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "datafile/data_file.h"
#include "datafile/data_file_source.h"
#include "datafile/diagnostics.h"
#include "posix/failure.h"
#include "posix/posix_io.h"
#include "text/shell_quoted.h"
#include "text/text_input.h"
#include "draw/draw_arguments.h"
#include "draw/picture_forces.h"
#include "outfile/failure_reason.h"
#include "outfile/replacing_file.h"
#include "draw/truss_picture.h"

using namespace text;
using namespace datafile;
using namespace outfile;

namespace draw {

namespace {

constexpr std::string_view kUsage = "Uso: trussdraw FILEDATI [DISEGNO.svg]\n";
constexpr std::string_view kHelp =
    "Disegna in SVG la trave reticolare del file dati FILEDATI (lo stesso file\n"
    "di trussreport): le aste colorate per segno dello sforzo (trazione blu,\n"
    "compressione rossa, nullo grigio), i nodi, i vincoli, i carichi e le\n"
    "reazioni con i loro valori. Senza DISEGNO.svg il disegno prende il nome\n"
    "del file dati con l'estensione .svg; con DISEGNO.svg uguale a - il disegno\n"
    "va sullo standard output.\n"
    "  -h, --help   mostra questo aiuto\n"
    "  --version    mostra la versione\n";
// The project's version comes from the build (the one number in CMake).
constexpr std::string_view kVersionLine = "trussdraw " TRUSS_VERSION "\n";

void Say(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

int Fail(std::string_view message, std::string_view name = {}) {
  std::string line = "trussdraw: ";
  line += message;
  line += name;
  line += "\n";
  Say(stderr, line);
  return kDrawFailed;
}

int RefuseToReplaceData(const std::string& picture) {
  return Fail("il disegno sostituirebbe il file dati: indicare un altro nome per ",
              text::ShellQuoted(picture));
}

// The data file is compared with the picture's final target once more just
// before it is replaced, so a link put there while the data were read
// cannot make the picture overwrite them.
int WritePicture(const std::string& target, const posix::FileIdentity& dataFile,
                 const BatchInput& input, const PictureForces& forces) {
  auto file = std::make_unique<ReplacingFile>();
  if (file->Begin(target, dataFile)) {
    WriteTrussPicture(*file, input, forces);
    if (file->Commit()) return kDrawOk;
  }
  if (file->isProtectedFile()) return RefuseToReplaceData(target);
  std::string message = "impossibile scrivere il disegno ";
  message += text::ShellQuoted(target);
  message += outfile::FailureReason(*file);
  return Fail(message);
}

int Draw(const DrawArguments& arguments, BeforePictureWritten beforePictureWritten) {
  if (posix::NameTheSameFile(arguments.dataFile.c_str(), arguments.picture.c_str())) {
    return RefuseToReplaceData(arguments.picture);
  }
  DataFileSource source;
  if (!source.Open(arguments.dataFile.c_str())) {
    return Fail("il file dati non esiste o non si puo' leggere: ",
                text::ShellQuoted(arguments.dataFile));
  }
  auto input = std::make_unique<BatchInput>();
  auto text = std::make_unique<TextInput>(source, EndOfTextRule::kDataFile);
  const ReadOutcome outcome = ReadDataFile(*text, *input);
  source.Close();
  if (source.failed()) return DrawRunTimeError(posix::Failure::kFileIoError);
  if (outcome == ReadOutcome::kMalformed) {
    WriteDiagnostics(MalformedNumberDiagnostic(arguments.dataFile, *input));
    return DrawRunTimeError(posix::Failure::kInvalidInput);
  }
  if (outcome == ReadOutcome::kNodeLimitExceeded) {
    return Fail("Il numero totale dei nodi deve essere <= 9'999.");
  }
  if (!ValidateDataFile(*input)) {
    WriteDiagnostics(ValidationDiagnostics(arguments.dataFile, *input));
    return Fail("ERRORE - Il file di input dei dati non e' corretto.");
  }
  auto forces = std::make_unique<PictureForces>();
  SolveForPicture(*input, DecodeReportOption(input->OptionText()).option, *forces);
  if (forces->state == ForceState::kUnsolvable) {  // the model is as read: the check finds its cause again
    WriteDiagnostics(UnsolvableDiagnostic(arguments.dataFile, core::FindUnsolvableCause(input->model)));
  }
  if (beforePictureWritten != nullptr) beforePictureWritten();
  return WritePicture(arguments.picture, source.identity(), *input, *forces);
}

}  // namespace

int DrawRunTimeError(posix::Failure failure) {
  posix::WriteRunTimeErrorLine("trussdraw", failure);
  return kDrawRunTimeError;
}

int RunTrussDraw(int argc, const char* const* argv, BeforePictureWritten beforePictureWritten) {
  const DrawArguments arguments = ParseDrawArguments(argc, argv);
  switch (arguments.command) {
    case DrawCommand::kHelp:
      Say(stdout, kUsage);
      Say(stdout, kHelp);
      return std::fflush(stdout) == 0 ? kDrawOk : kDrawFailed;
    case DrawCommand::kVersion:
      Say(stdout, kVersionLine);
      return std::fflush(stdout) == 0 ? kDrawOk : kDrawFailed;
    case DrawCommand::kUsageError:
      Say(stderr, kUsage);
      Say(stderr, "Per l'aiuto: trussdraw --help\n");
      return kDrawFailed;
    case DrawCommand::kDraw: break;
  }
  return Draw(arguments, beforePictureWritten);
}

}  // namespace draw
