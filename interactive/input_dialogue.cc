/*
 * Runs trussprompt's input dialogue through console calls. ReadTrussFromConsole shows the banner,
 * asks the node count, calls MapModelPages with that count, takes four values per node and then
 * the pin and roller nodes. ShowInputSummary later prints back what the model stored. Every answer
 * is read by ReadInteger or ReadReal and asked again in a loop until it is in range. The model
 * keeps each real rounded to double, while the optional TypedGirder receives the long double as
 * read.
 */
#include "interactive/input_dialogue.h"

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "core/model_pages.h"
#include "text/fixed_field.h"

using namespace text;

namespace interactive {

namespace {

using namespace console;

// Shared by all three re-ask loops, so every retry prints the same prompt.
constexpr std::string_view kReaskPrompt = " >>> Inserire il nuovo valore = ";

void ShowBanner() {
  WriteLine();
  WriteLine("             *---------------------*");
  WriteLine("             | BOLVINEMPASQUODIGEX |");
  WriteLine("             *---------------------*");
  WriteLine();
  WriteLine();
  WriteLine(" ========== INSERIMENTO DATI DI INPUT ==========");
  WriteLine();
}

// Accepts 2..kMaxPromptNodes: an answer of 1 prints the ">= 2" line, 100001 the "<= 100'000" line,
// and both ask again. Only the first answer is followed by a blank line.
int32_t AskNodeCount() {
  Write(" Numero totale dei nodi = ");
  int32_t count = ReadInteger();
  WriteLine();
  while (count > kMaxPromptNodes || count < 2) {
    WriteLine(count > kMaxPromptNodes ? " Il numero totale dei nodi deve essere <= 100'000."
                                      : " Il numero totale dei nodi deve essere >= 2.");
    Write(kReaskPrompt);
    count = ReadInteger();
  }
  return count;
}

// A typed real goes to the nearest extended value (kept for `typed`), then
// to the nearest double (the model's).
template <std::size_t N>
long double AskNodeValue(const IntegerField& node, const char (&symbol)[N]) {
  // The node field is written twice, once after "Nodo" and again after the symbol, so each prompt
  // names that node's value.
  WriteJoined(" Nodo ", node, " --> ", symbol, node, " = ");
  return ReadReal();
}

// Asks X, Y, a blank line, then Px and Py; `typed` gets the four unrounded values only once all of
// them are in.
void AskNode(PromptModel& m, int32_t i, TypedGirder* typed) {
  const IntegerField node(i);
  const long double x = AskNodeValue(node, "X");
  m.x[i] = static_cast<double>(x);
  const long double y = AskNodeValue(node, "Y");
  m.y[i] = static_cast<double>(y);
  WriteLine();
  const long double px = AskNodeValue(node, "Px");
  m.px[i] = static_cast<double>(px);
  const long double py = AskNodeValue(node, "Py");
  m.py[i] = static_cast<double>(py);
  WriteLine(" -----------------------------------------------");
  if (typed != nullptr) typed->Node(i, x, y, px, py);
}

// Nodes are numbered from 1, matching the tables indexed 1..nodeCount.
bool InsideTruss(int32_t node, int32_t nodeCount) { return node >= 1 && node <= nodeCount; }

void WriteRangeLine(int32_t nodeCount) {
  Write(" Il nodo vincolo deve essere compreso tra 1 e ");
  Write(IntegerField(nodeCount));
  WriteLine(".");
}

// Any node inside the truss is accepted as the pin; only the range is checked.
int32_t AskPinNode(const PromptModel& m) {
  Write(" Nodo vincolo CERNIERA = ");
  int32_t pin = ReadInteger();
  while (!InsideTruss(pin, m.nodeCount)) {
    WriteRangeLine(m.nodeCount);
    Write(kReaskPrompt);
    pin = ReadInteger();
  }
  return pin;
}

// Asked again while outside the truss or on the pin's abscissa, compared as stored doubles; the
// pin node itself is thus always refused, its abscissa matching its own.
int32_t AskRollerNode(const PromptModel& m) {
  Write(" Nodo vincolo APPOGGIO = ");
  int32_t roller = ReadInteger();
  for (;;) {
    if (!InsideTruss(roller, m.nodeCount)) {
      WriteRangeLine(m.nodeCount);
    } else if (m.x[roller] == m.x[m.pinNode]) {
      WriteLine(" I nodi CERNIERA e APPOGGIO devono avere ascisse X diverse.");
    } else {
      return roller;
    }
    Write(kReaskPrompt);
    roller = ReadInteger();
  }
}

// One line per node, each value in a fixed field of width 9 with 3 decimals, followed by a
// separator line that the leading "\n" puts on its own row.
void WriteSummaryTable(std::string_view heading, const PromptModel& m,
                       const PromptModel::Table& first, const PromptModel::Table& second) {
  WriteLine();
  WriteLine();
  WriteLine(heading);
  WriteLine();
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    WriteLineJoined(" Nodo ", IntegerField(i), " : ", FixedField(first[i], 9, 3), "   ",
                    FixedField(second[i], 9, 3), "\n ---------------------------------------------");
  }
}

}  // namespace

// The count is stored and handed to MapModelPages before the node loop writes the tables, and
// pinNode is assigned before the roller is asked.
void ReadTrussFromConsole(PromptModel& m, TypedGirder* typed) {
  ShowBanner();
  m.nodeCount = AskNodeCount();
  if (typed != nullptr) typed->NodeCount(m.nodeCount);
  core::MapModelPages(m, m.nodeCount);
  WriteLine();
  WriteLine(" Fornire le coordinate di ogni nodo - Ni(Xi;Yi)");
  for (int32_t i = 1; i <= m.nodeCount; ++i) AskNode(m, i, typed);
  WriteLine();
  m.pinNode = AskPinNode(m);
  m.rollerNode = AskRollerNode(m);
  if (typed != nullptr) typed->Supports(m.pinNode, m.rollerNode);
  WriteLine();
}

// Shows pin and roller, then coordinates and loads, and waits for a key before the results.
void ShowInputSummary(const PromptModel& m) {
  ClearScreen();
  WriteLine();
  WriteLine(" ========== RIEPILOGO DATI DI INPUT ==========");
  WriteLine();
  Write(" Nodo vincolo CERNIERA = ");
  WriteLine(IntegerField(m.pinNode));
  Write(" Nodo vincolo APPOGGIO = ");
  WriteLine(IntegerField(m.rollerNode));
  WriteSummaryTable(" NODI (i) - COORDINATE (Xi;Yi)", m, m.x, m.y);
  WriteSummaryTable(" NODI (i) - FORZE NODALI (Px;Py)", m, m.px, m.py);
  WriteLine();
  WriteLine();
  Write(" Premi INVIO per visualizzare i risultati di calcolo.");
  WaitForKey();
}

}  // namespace interactive
