// Pieces of trussreport's redirected console transcript, its worked data
// file and that file's golden report, shared by the tests that run the
// program.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "testsupport/banner_transcript.h"

namespace trussreport_transcript {

inline const std::string kBanner =
    testsupport::kBannerBox + " =============== INSERIMENTO DATI DI INPUT ===============\n\n";

// The three-node worked example up to its support line; the option follows.
inline const std::string kProvaWithoutOption =
    "Prova\n3\n1 0.0 0.0 0.0 0.0\n2 1.0 1.0 0.0 -10.0\n3 2.0 0.0 0.0 0.0\n1 3\n";

// The file-name prompt with the typed name echoed, and the blank line after it.
inline std::string Prompt(const std::string& typed) {
  return " Nome file dati input = " + typed + "\n\n";
}

// A data file with option ALL passed its check.
inline const std::string kValidatedAll =
    "\n OK - Il file di input dei dati e' corretto.\n\n"
    " Opzione ALL attiva: verra' stampato tutto (dati input e risultati).\n\n";

// The closing sequence, with the run time's seconds as given; the second
// credit line tells whether this run wrote the report.
inline std::string Closing(const std::string& seconds, const std::string& secondCreditLine) {
  return " >>> Tempo di esecuzione  : " + seconds + " secondi.\n"
         "\n\n"
         " trussreport - calcolo di travi reticolari piane a maglie triangolari\n" +
         secondCreditLine + "\n" +
         "\n\n"
         " Premi INVIO per chiudere il programma.";
}
inline const std::string kReportWrittenLine = " Relazione di calcolo scritta nel file Relazione.txt";

// A golden report of testsupport/golden, kept with LF line ends, as its lines.
inline std::vector<std::string> GoldenLines(const char* name) {
  std::ifstream in(std::string(TRUSS_SOURCE_DIR) + "/testsupport/golden/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Lines as the report holds them: CR LF between them, none after the last.
inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (i + 1 < lines.size()) text += "\r\n";
  }
  return text;
}

}  // namespace trussreport_transcript
