/*
 * Writes one truss report into a ReportFile as a series of line-oriented sections: heading with
 * project name, the input data as read, the solver's reactions, bar forces and equilibrium
 * verdict, a fixed footer, and a date stamp. WriteReport creates the file first and stops there if
 * that fails. It then calls the section writers in a fixed order, choosing sections from the
 * report option: RES leaves out the input, INP leaves out the results, ALL keeps both. Every table
 * reads its arrays from index 1 up to the node or bar count.
 */
#include "batch/write_report.h"

#include <string_view>

#include "formats/printed_text.h"
#include "text/fixed_field.h"
#include "core/solver.h"

using namespace posix;
using namespace text;
using namespace core;
using namespace datafile;

namespace batch {

namespace {

using Model = TrussModel<long double>;
using Solution = TrussSolution<long double>;

// Written under each table heading and again after every row, so each row is framed by rules.
constexpr std::string_view kTableRule = " -------------------------------------";
constexpr std::string_view kFooterRule = " ---------------------------------------------";

// Indexed by the clock's day of week modulo 7, so 0 names Domenica and 6 names Sabato.
constexpr std::string_view kDayNames[7] = {"Domenica", "Lunedi'",  "Martedi'", "Mercoledi'",
                                           "Giovedi'", "Venerdi'", "Sabato"};

void WriteHeading(ReportFile& report, std::string_view projectName) {
  report.WriteLine();
  report.WriteLine("            *---------------------*");
  report.WriteLine("            | BOLVINEMPASQUODIGEX |");
  report.WriteLine("            *---------------------*");
  report.WriteLine();
  report.WriteLine();
  // An empty project name still writes the label, leaving " Progetto : " alone on its line.
  report.Write(" Progetto : ");
  report.WriteLine(projectName);
  report.WriteLine();
}

// One table of node values: a heading, then per node its row and the rule.
void WriteNodeTable(ReportFile& report, std::string_view heading, const Model& m,
                    const Model::Table& first, const Model::Table& second) {
  report.WriteLine(heading);
  report.WriteLine(kTableRule);
  // Node numbers run from 1 to nodeCount, so element 0 of each table is never printed.
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    // One call writes two lines: the row, the CRLF embedded in the joined text, then the rule with
    // the line end WriteLineJoined adds. Values are 9 wide with 3 decimals, so 0 prints as "
    // 0.000" and -0.0004 as "   -0.000". A longer value such as 123456.789 widens its field
    // instead of being cut.
    report.WriteLineJoined(" Nodo : ", IntegerField(i, 4), " | ", FixedField(first[i], 9, 3),
                           " | ", FixedField(second[i], 9, 3), " |\r\n", kTableRule);
  }
}

void WriteInputSection(ReportFile& report, const Model& m) {
  report.WriteLine(" =============== DATI DI INPUT ===============");
  report.WriteLine();
  report.WriteLineJoined(" Numero totale dei nodi = ", IntegerField(m.nodeCount));
  report.WriteLineJoined(" Nodo vincolo CERNIERA  = ", IntegerField(m.pinNode));
  report.WriteLineJoined(" Nodo vincolo APPOGGIO  = ", IntegerField(m.rollerNode));
  report.WriteLine();
  report.WriteLine();
  WriteNodeTable(report, " NODI    (i) |  COORDINATE (Xi;Yi)   |", m, m.x, m.y);
  report.WriteLine();
  report.WriteLine();
  WriteNodeTable(report, " NODI    (i) |  FORZE NODALI (Px;Py) |", m, m.px, m.py);
}

void WriteRounded(ReportFile& report, std::string_view label, long double value) {
  report.Write(label);
  report.WriteLine(formats::PrintedText(value, 9));
}

void WriteReactions(ReportFile& report, const SupportReactions<long double>& r) {
  report.WriteLine();
  report.WriteLine(" =========== RISULTATI DEL CALCOLO ===========");
  report.WriteLine();
  report.WriteLine(" REAZIONI VINCOLARI:");
  report.WriteLine();
  WriteRounded(report, " Appoggio   Fy = ", r.rollerFy);
  report.WriteLine();
  WriteRounded(report, " Cerniera   Fx = ", r.pinFx);
  WriteRounded(report, "            Fy = ", r.pinFy);
  report.WriteLine();
  report.WriteLine();
}

void WriteBarTable(ReportFile& report, const Solution& solution) {
  report.WriteLine(" ASTA Nodo-Nodo |  SFORZO NELL'ASTA  |");
  report.WriteLine(kTableRule);
  for (int32_t k = 1; k <= solution.barCount; ++k) {
    // The end nodes come from the bar number alone, so rows follow bar numbering and stay framed
    // by rules like the node tables.
    const BarEnds ends = BarEndNodes(k);
    report.WriteLineJoined(" ", IntegerField(ends.a, 4), " - ", IntegerField(ends.b, 4), "    | ",
                           formats::PrintedText(solution.barForce[k], 18), " |\r\n", kTableRule);
  }
}

void WriteVerdict(ReportFile& report, long double residual) {
  report.WriteLine();
  report.WriteLine();
  WriteRounded(report, " Somma forze nei nodi =      ", residual);
  report.WriteLine();
  // The verdict depends only on the residual; the NO branch adds a second line asking the user to
  // check the input and run again.
  if (EquilibriumVerified(residual)) {
    report.WriteLine(" >>> OK - VERIFICATO L'EQUILIBRIO NODALE.");
  } else {
    report.WriteLine(" >>> NO - NON E' VERIFICATO L'EQUILIBRIO NODALE.");
    report.WriteLine("     Controllare il file di input e riavviare il calcolo.");
  }
}

void WriteResultsSection(ReportFile& report, const Solution& solution) {
  WriteReactions(report, solution.reactions);
  WriteBarTable(report, solution);
  WriteVerdict(report, solution.residual);
}

void WriteFooter(ReportFile& report) {
  report.WriteLine();
  report.WriteLine();
  report.WriteLine();
  report.WriteLine(kFooterRule);
  report.WriteLine(" trussreport - calcolo di travi reticolari piane");
  report.WriteLine(kFooterRule);
  report.WriteLine(" L'autore non si assume nessuna responsabili-");
  report.WriteLine(" ta' sull'uso del presente software. Solo   ");
  report.WriteLine(" l'utilizzatore e' responsabile dei risulta-");
  report.WriteLine(" ti ottenuti con esso.");
  report.WriteLine(kFooterRule);
  report.WriteLine();
}

}  // namespace

void WriteDateStamp(ReportFile& report, Clock& clock) {
  report.WriteLine(" Elaborazione effettuata il:");
  const DateReading date = clock.ReadDate();
  // The trailing space here and the leading space of the time text give two spaces between year
  // and time. Fields have no width, so a zero hour prints as "0".
  report.WriteJoined("  ", kDayNames[date.dayOfWeek % 7], " ", IntegerField(date.day), "/",
                     IntegerField(date.month), "/", IntegerField(date.year), " ");
  const TimeOfDayReading time = clock.ReadTimeOfDay();
  // No line end follows, so the time is the last bytes of the file.
  report.WriteJoined(" ", IntegerField(time.hours), ":", IntegerField(time.minutes), ":",
                     IntegerField(time.seconds), ".");
}

void WriteReport(ReportFile& report, const char* path, const posix::FileIdentity& dataFile,
                 const BatchInput& input, const Solution* solution, ReportOption option, Clock& clock) {
  // When Create fails nothing is written, and the failure stays in the ReportFile for the caller
  // to inspect.
  if (!report.Create(path, dataFile)) return;
  WriteHeading(report, input.ProjectName());
  if (option != ReportOption::kRes) WriteInputSection(report, input.model);
  // The two blank lines separate input from results, so they appear only when both sections are
  // written.
  if (option == ReportOption::kAll) {
    report.WriteLine();
    report.WriteLine();
  }
  // Results need the option and a non-null solution; under INP they are skipped even when a
  // solution is passed.
  if (option != ReportOption::kInp && solution != nullptr) WriteResultsSection(report, *solution);
  WriteFooter(report);
  WriteDateStamp(report, clock);
}

}  // namespace batch
