// Pieces of trussreport's redirected console transcript and its worked data
// file, shared by the tests that run the program.
#pragma once

#include <string>

namespace trussreport_transcript {

inline const std::string kBanner =
    "\n"
    "             *---------------------*\n"
    "             | BOLVINEMPASQUODIGEX |\n"
    "             *---------------------*\n"
    "\n\n"
    " =============== INSERIMENTO DATI DI INPUT ===============\n"
    "\n";

// The three-node worked example up to its support line; the option follows.
inline const std::string kProvaWithoutOption =
    "Prova\n3\n1 0.0 0.0 0.0 0.0\n2 1.0 1.0 0.0 -10.0\n3 2.0 0.0 0.0 0.0\n1 3\n";

// The file-name prompt with the typed name echoed, and the blank line after it.
inline std::string Prompt(const std::string& typed) {
  return " Nome file dati input = " + typed + "\n\n";
}

}  // namespace trussreport_transcript
