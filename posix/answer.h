// An answer a program writes on standard output and ends with (its help,
// its version): written in one go. A failed write is said on standard
// error with errno's own reason, except a reader that went away (EPIPE:
// `trussexport --help | head -1`), which a filter leaves unsaid.
#pragma once

#include <string_view>

namespace posix {

// True when the whole text was written.
bool WriteAnswer(std::string_view program, std::string_view text);

}  // namespace posix
