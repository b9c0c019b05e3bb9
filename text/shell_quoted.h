// A file name as a message shows it: as typed when every byte of it prints
// safely, else in the shell's $'...' form, so that a line end cannot split
// the message and no control byte (ESC above all) reaches the terminal.
// Well-formed UTF-8 stays as it is; other bytes of 128 and above are
// written as \xHH.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::string ShellQuoted(std::string_view name);

}  // namespace text
