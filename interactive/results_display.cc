/*
 * Checks the typed truss with FindUnsolvableCause and, when it can be solved, solves it into the
 * caller's PromptSolution and shows two console pages: the support reactions, then each bar's
 * force with the residual. The driver calls ConfirmSolvable first, so ShowResults only runs on a
 * truss that passed that check; both pages read the same solution that SolveTruss filled.
 */
#include "interactive/results_display.h"

#include <string_view>

#include "console/console.h"
#include "datafile/unsolvable_reason.h"
#include "formats/printed_text.h"
#include "text/fixed_field.h"
#include "core/model_pages.h"
#include "core/solvability.h"
#include "core/solver.h"

using namespace text;
using namespace core;

namespace interactive {

namespace {

using namespace console;

// The label and the value share one line. In the transcripts the value takes a nine-character
// field with three decimals, so 5 is written as "    5.000".
void WriteRounded(std::string_view label, double value) {
  Write(label);
  WriteLine(formats::PrintedText(value, 9));
}

void ShowReactionsPage(const SupportReactions<double>& r) {
  WriteLine();
  WriteLine(" ========== RISULTATI DEL CALCOLO ==========");
  WriteLine();
  WriteLine(" REAZIONI VINCOLARI:");
  WriteLine();
  WriteRounded(" Appoggio   Fy = ", r.rollerFy);
  WriteLine();
  WriteRounded(" Cerniera   Fx = ", r.pinFx);
  WriteRounded("            Fy = ", r.pinFy);
  WriteLine();
  WriteLine();
  Write(" Premi INVIO per visualizzare gli sforzi nelle aste.");
  WaitForKey();
}

void ShowBarPage(const PromptSolution& solution) {
  WriteLine(" ASTA Nodo-Nodo     SFORZO NELL'ASTA");
  WriteLine(" -----------------------------------");
  // Bars are numbered 1 to barCount. BarEndNodes derives a bar's two end nodes from its number
  // alone, and barForce is indexed by that same number.
  for (int32_t k = 1; k <= solution.barCount; ++k) {
    const BarEnds ends = BarEndNodes(k);
    WriteLineJoined("      ", IntegerField(ends.a), " - ", IntegerField(ends.b), "                ",
                    formats::PrintedText(solution.barForce[k], 9));
  }
  WriteLine();
  WriteRounded(" Somma forze nei nodi =    ", solution.residual);
  WriteLine();
  WriteLine();
  Write(" Premi INVIO per chiudere il programma.");
  WaitForKey();
}

}  // namespace

bool ConfirmSolvable(const PromptModel& m) {
  const UnsolvableCause cause = FindUnsolvableCause(m);
  if (cause.kind == UnsolvableKind::kNone) return true;
  ClearScreen();
  WriteLine();
  WriteLine(" ERRORE - La struttura non e' calcolabile:");
  WriteLine(datafile::UnsolvableCauseLine(cause, m.nodeCount));
  WriteLine();
  Write(" Premi INVIO per chiudere il programma.");
  WaitForKey();
  return false;
}

void ShowResults(const PromptModel& m, PromptSolution& solution) {
  // The pages are mapped for this run's node count before SolveTruss writes into them.
  MapSolutionPages(solution, m.nodeCount);
  SolveTruss(m, solution);
  ClearScreen();
  ShowReactionsPage(solution.reactions);
  ClearScreen();
  ShowBarPage(solution);
}

}  // namespace interactive
