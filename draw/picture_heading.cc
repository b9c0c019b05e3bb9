// Counts and node numbers are written as plain integers, the residual as
// every value of a picture (picture_values.h). The title is the data
// file's whole first line, broken at blanks into lines that fit the
// narrowest page.
#include "draw/picture_values.h"
#include "draw/picture_heading.h"

#include <string>
#include <vector>

#include "formats/printed_text.h"
#include "text/utf8.h"
#include "text/fixed_field.h"
#include "draw/girder_on_page.h"
#include "draw/picture_style.h"

using namespace text;
using namespace core;

namespace draw {

namespace {

constexpr double kTitleBaseline = 34;
constexpr double kFirstLineGap = 28;  // from the title's baseline to the next one
constexpr double kTitleLineGap = 26;  // between the lines of a long title
// The characters of a title line: the narrowest page at the title's font.
constexpr std::size_t kTitleLineCharacters =
    static_cast<std::size_t>((style::kPageWidth - 2 * style::kPageMargin) / (style::kTitleFont * 0.62));

// "Progetto : " and the title, in lines of at most kTitleLineCharacters
// characters, broken at the last blank that fits (or inside a word with
// none); a UTF-8 character is never split.
std::vector<std::string> TitleLines(std::string_view title) {
  std::string rest = "Progetto : " + std::string(title);
  std::vector<std::string> lines;
  while (text::utf8::CharacterCount(rest) > kTitleLineCharacters) {
    std::size_t cut = 0;
    for (std::size_t characters = 0; characters < kTitleLineCharacters && cut < rest.size(); ++characters) {
      do ++cut;
      while (cut < rest.size() && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80);
    }
    const std::size_t blank = rest.rfind(' ', cut);
    const std::size_t end = blank != std::string::npos && blank > 0 ? blank : cut;
    lines.push_back(rest.substr(0, end));
    rest.erase(0, end + (end == blank ? 1 : 0));
  }
  lines.push_back(rest);
  return lines;
}

int ExtraTitleLines(const HeadingFacts& facts) { return static_cast<int>(TitleLines(facts.projectName).size()) - 1; }

int LineCount(const HeadingFacts& facts) {
  return 3 + (facts.note.empty() ? 0 : 1) + (facts.labelsLeftOut ? 1 : 0) + (facts.unplacedNodes > 0 ? 1 : 0);
}

// Line 0 is the title (however many lines it takes), 1.. the rest.
double Baseline(const HeadingFacts& facts, int line) {
  const double title = kTitleBaseline + ExtraTitleLines(facts) * kTitleLineGap;
  return line == 0 ? title : title + kFirstLineGap + (line - 1) * style::kHeadingLine;
}

void OpenLine(SvgStream& out, const HeadingFacts& facts, int line, std::string_view id) {
  out << "<text id=\"" << id << "\" x=\"" << PageNumber{style::kPageMargin} << "\" y=\""
      << PageNumber{Baseline(facts, line)} << "\" font-size=\"" << PageNumber{style::kHeadingFont}
      << "\" fill=\"" << style::kInk << "\" xml:space=\"preserve\">";
}

void WriteResultLine(SvgStream& out, const HeadingFacts& facts, const PictureForces& forces, std::string_view subject) {
  if (!subject.empty() && forces.state == ForceState::kSolved) {
    OpenLine(out, facts, 2, "soggetto");
    out << subject << "</text>\n";
    return;
  }
  OpenLine(out, facts, 2, "esito");
  switch (forces.state) {
    case ForceState::kSolved: {
      out << "Somma forze nei nodi = <tspan class=\"residuo\">" << Printed(forces.residual)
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

double HeadingHeight(const HeadingFacts& facts) { return Baseline(facts, LineCount(facts) - 1) + 10; }

void WriteHeading(SvgStream& out, const HeadingFacts& facts) {
  out << "<g id=\"intestazione\">\n<text id=\"progetto\" x=\"" << PageNumber{style::kPageMargin}
      << "\" y=\"" << PageNumber{kTitleBaseline} << "\" font-size=\""
      << PageNumber{style::kTitleFont} << "\" font-weight=\"bold\" fill=\"" << style::kInk
      << "\" xml:space=\"preserve\">";
  const std::vector<std::string> title = TitleLines(facts.projectName);
  for (std::size_t i = 0; i < title.size(); ++i) {
    if (i == 0) {
      out << XmlEscaped{title[i]};
    } else {
      out << "<tspan x=\"" << PageNumber{style::kPageMargin} << "\" dy=\"" << PageNumber{kTitleLineGap} << "\">"
          << XmlEscaped{title[i]} << "</tspan>";
    }
  }
  out << "</text>\n";
  OpenLine(out, facts, 1, "dati");
  out << "Nodi: " << facts.nodeCount << "    Aste: " << BarCountOf(facts.nodeCount)
      << "    Cerniera: nodo " << facts.pinNode << "    Appoggio: nodo " << facts.rollerNode
      << "</text>\n";
  WriteResultLine(out, facts, *facts.forces, facts.subject);
  int line = 3;
  if (!facts.note.empty()) {
    OpenLine(out, facts, line++, "nota");
    out << XmlEscaped{facts.note} << "</text>\n";
  }
  if (facts.labelsLeftOut) {
    OpenLine(out, facts, line++, "etichette-omesse");
    out << "Oltre " << facts.labelledNodeLimit
        << " nodi i numeri dei nodi e i valori non sono scritti: si leggono nella relazione"
           " di trussreport.</text>\n";
  }
  if (facts.unplacedNodes > 0) {
    OpenLine(out, facts, line, "nodi-non-disegnati");
    out << "Nodi non disegnati (coordinate non finite): " << facts.unplacedNodes << "</text>\n";
  }
  out << "</g>\n";
}

}  // namespace draw
