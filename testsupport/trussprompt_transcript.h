// Pieces of trussprompt's redirected console transcript, and the whole
// transcript of the three-node worked example, shared by the tests that
// run the program.
#pragma once

#include <string>

#include "testsupport/banner_transcript.h"

namespace trussprompt_transcript {

inline const std::string kBanner =
    testsupport::kBannerBox + " ========== INSERIMENTO DATI DI INPUT ==========\n\n";

// The rules under a node's answers and under a summary row.
inline const std::string kHyphens47 = " -----------------------------------------------\n";
inline const std::string kHyphens45 = " ---------------------------------------------\n";

// The four answers of node i, as the dialogue asks and echoes them.
inline std::string NodeBlock(int i, const char* x, const char* y, const char* px, const char* py) {
  const std::string n = std::to_string(i);
  return " Nodo " + n + " --> X" + n + " = " + x + "\n Nodo " + n + " --> Y" + n + " = " + y +
         "\n\n Nodo " + n + " --> Px" + n + " = " + px + "\n Nodo " + n + " --> Py" + n + " = " +
         py + "\n" + kHyphens47;
}

// A row of the input summary: the node and its two values as written.
inline std::string SummaryRow(int i, const char* first, const char* second) {
  return " Nodo " + std::to_string(i) + " : " + first + "   " + second + "\n" + kHyphens45;
}

// The answers for the worked example (a load of 10 downwards at the top
// node of three), the Enter of each page included.
inline const std::string kThreeNodeAnswers = "3\n0\n0\n0\n0\n1\n1\n0\n-10\n2\n0\n0\n0\n1\n3\n\n\n\n";

// The whole transcript of kThreeNodeAnswers.
inline const std::string kThreeNodeTranscript =
    kBanner + " Numero totale dei nodi = 3\n\n\n Fornire le coordinate di ogni nodo - Ni(Xi;Yi)\n" +
    NodeBlock(1, "0", "0", "0", "0") + NodeBlock(2, "1", "1", "0", "-10") +
    NodeBlock(3, "2", "0", "0", "0") +
    "\n Nodo vincolo CERNIERA = 1\n Nodo vincolo APPOGGIO = 3\n\n"
    "\f\n ========== RIEPILOGO DATI DI INPUT ==========\n\n"
    " Nodo vincolo CERNIERA = 1\n Nodo vincolo APPOGGIO = 3\n\n\n"
    " NODI (i) - COORDINATE (Xi;Yi)\n\n" +
    SummaryRow(1, "    0.000", "    0.000") + SummaryRow(2, "    1.000", "    1.000") +
    SummaryRow(3, "    2.000", "    0.000") + "\n\n NODI (i) - FORZE NODALI (Px;Py)\n\n" +
    SummaryRow(1, "    0.000", "    0.000") + SummaryRow(2, "    0.000", "  -10.000") +
    SummaryRow(3, "    0.000", "    0.000") +
    "\n\n Premi INVIO per visualizzare i risultati di calcolo."
    "\f\n ========== RISULTATI DEL CALCOLO ==========\n\n REAZIONI VINCOLARI:\n\n"
    " Appoggio   Fy =     5.000\n\n Cerniera   Fx =     0.000\n            Fy =     5.000\n\n\n"
    " Premi INVIO per visualizzare gli sforzi nelle aste."
    "\f ASTA Nodo-Nodo     SFORZO NELL'ASTA\n -----------------------------------\n"
    "      1 - 2                   -7.070\n"
    "      1 - 3                    5.000\n"
    "      2 - 3                   -7.070\n"
    "\n Somma forze nei nodi =        0.000\n\n\n Premi INVIO per chiudere il programma.";

}  // namespace trussprompt_transcript
