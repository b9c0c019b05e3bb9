// The lines trussverify writes on standard error: its own messages, and a
// fault of the verification file as its diagnostic line and the verdict.
// Each returns the exit status it is given or documents.
#pragma once

#include <string>
#include <string_view>

#include "posix/failure.h"
#include "text/place_scanner.h"

namespace verifier {

// "trussverify: " + message + name.
int Tell(int status, std::string_view message, std::string_view name = {});

// "FILE:LINE:COLUMN: message", then the verdict on the verification file;
// returns kVerifyRefused.
int RefuseVerificationFile(const std::string& name, const text::Diagnostic& diagnostic);

// "trussverify: errore di esecuzione 217: " and the failure's name; returns 217.
int VerifyRunTimeError(posix::Failure failure);

}  // namespace verifier
