// The run of trussdraw: arguments, data file, validation, solving, picture.
// It reads the data file exactly as trussreport does and ends the same way
// on bad input: a malformed number gives "Invalid input" on standard error
// and status 217, and so do a read error of the data file ("File I/O
// error") and memory that cannot be had ("Out of memory"); a file that
// fails validation or has a node count above 9999 gives its reason in one
// Italian line on standard error and status 1, as in every program that
// reads a data file without a dialogue; a file that does not open, a
// picture that would replace the data file or that cannot be written give
// one line and status 2 (a name with a control byte quoted as a shell
// would, the reason errno's own). A girder that cannot be computed is still
// drawn, with its reason. Nothing else is written to the
// terminal, and an existing picture is replaced only by a complete one.
#pragma once

#include "posix/failure.h"

namespace draw {

inline constexpr int kDrawOk = 0;
inline constexpr int kDrawRefused = 1;
inline constexpr int kDrawFailed = 2;
inline constexpr int kDrawRunTimeError = posix::kRunTimeErrorStatus;

// Called once the data file is read and solved, before the picture is
// opened: the moment in which another process could put a link to the data
// file in the picture's place. The tests use it to do so; the program
// passes none.
using BeforePictureWritten = void (*)();

int RunTrussDraw(int argc, const char* const* argv, BeforePictureWritten beforePictureWritten = nullptr);

// The run-time error stop of trussdraw: the error line of every program
// ("trussdraw: errore di esecuzione 217: " and the failure's name) on
// standard error; returns 217.
int DrawRunTimeError(posix::Failure failure);

}  // namespace draw
