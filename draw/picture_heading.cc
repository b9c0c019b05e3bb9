// Every number of the heading is written as the report writes it: counts
// and node numbers as plain integers, the residual through RoundTo3 and
// FixedField(9, 3) with its leading blanks left out.
#include "draw/picture_heading.h"

#include "formats/printed_text.h"
#include "text/fixed_field.h"
#include "draw/girder_on_page.h"
#include "draw/picture_style.h"

using namespace text;
using namespace core;

namespace draw {

namespace {

constexpr double kTitleBaseline = 34;
constexpr double kFirstLineGap = 28;  // from the title's baseline to the next one

int LineCount(const HeadingFacts& facts) {
  return 3 + (facts.note.empty() ? 0 : 1) + (facts.labelsLeftOut ? 1 : 0) + (facts.unplacedNodes > 0 ? 1 : 0);
}

double Baseline(int line) {
  return line == 0 ? kTitleBaseline
                   : kTitleBaseline + kFirstLineGap + (line - 1) * style::kHeadingLine;
}

void OpenLine(SvgStream& out, int line, std::string_view id) {
  out << "<text id=\"" << id << "\" x=\"" << PageNumber{style::kPageMargin} << "\" y=\""
      << PageNumber{Baseline(line)} << "\" font-size=\"" << PageNumber{style::kHeadingFont}
      << "\" fill=\"" << style::kInk << "\" xml:space=\"preserve\">";
}

void WriteResultLine(SvgStream& out, const PictureForces& forces, std::string_view subject) {
  if (!subject.empty() && forces.state == ForceState::kSolved) {
    OpenLine(out, 2, "soggetto");
    out << subject << "</text>\n";
    return;
  }
  OpenLine(out, 2, "esito");
  switch (forces.state) {
    case ForceState::kSolved: {
      const FixedField residual = formats::PrintedText(forces.residual, 9);
      out << "Somma forze nei nodi = <tspan class=\"residuo\">" << TrimLeft(residual)
          << "</tspan>    <tspan font-weight=\"bold\" fill=\""
          << (forces.verified ? style::kVerified : style::kNotVerified) << "\">"
          << (forces.verified ? "VERIFICATO" : "NON VERIFICATO") << "</tspan>";
      break;
    }
    case ForceState::kInputOnly:
      out << "Opzione INP: solo geometria, vincoli e carichi; sforzi non calcolati.";
      break;
    case ForceState::kUnsolvable:
      out << "Struttura non calcolabile, sforzi non disegnati: "
          << XmlEscaped{TrimLeft(forces.CauseLine())};
      break;
  }
  out << "</text>\n";
}

}  // namespace

double HeadingHeight(const HeadingFacts& facts) { return Baseline(LineCount(facts) - 1) + 10; }

void WriteHeading(SvgStream& out, const HeadingFacts& facts) {
  out << "<g id=\"intestazione\">\n<text id=\"progetto\" x=\"" << PageNumber{style::kPageMargin}
      << "\" y=\"" << PageNumber{kTitleBaseline} << "\" font-size=\""
      << PageNumber{style::kTitleFont} << "\" font-weight=\"bold\" fill=\"" << style::kInk
      << "\" xml:space=\"preserve\">Progetto : " << XmlEscaped{facts.projectName} << "</text>\n";
  OpenLine(out, 1, "dati");
  out << "Nodi: " << facts.nodeCount << "    Aste: " << BarCountOf(facts.nodeCount)
      << "    Cerniera: nodo " << facts.pinNode << "    Appoggio: nodo " << facts.rollerNode
      << "</text>\n";
  WriteResultLine(out, *facts.forces, facts.subject);
  int line = 3;
  if (!facts.note.empty()) {
    OpenLine(out, line++, "nota");
    out << XmlEscaped{facts.note} << "</text>\n";
  }
  if (facts.labelsLeftOut) {
    OpenLine(out, line++, "etichette-omesse");
    out << "Oltre " << facts.labelledNodeLimit
        << " nodi i numeri dei nodi e i valori non sono scritti: si leggono nella relazione"
           " di trussreport.</text>\n";
  }
  if (facts.unplacedNodes > 0) {
    OpenLine(out, line, "nodi-non-disegnati");
    out << "Nodi non disegnati (coordinate non finite): " << facts.unplacedNodes << "</text>\n";
  }
  out << "</g>\n";
}

}  // namespace draw
