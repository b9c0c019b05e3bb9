/*
 * Builds the 80-column Italian text report of the verification into a TextBuilder, section by
 * section: heading, code and material, sections, bar table and reactions, node displacements and
 * verdict. Without load cases (results.combined null), the bar table has no combination column and
 * the reactions are the solved ones. With load cases, one CombinationLabels object is built first
 * and shared by the load-case list, the bar table and the reaction envelope, so each ultimate
 * combination keeps the same C number throughout. Resistances are in N and are divided by the
 * plan's force factor when printed.
 */
#include "verifier/verification_report.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "core/truss_model.h"
#include "steel/steel_grade.h"
#include "text/number_list.h"
#include "text/rounded_text.h"
#include "verification/combination_text.h"

namespace verifier {

namespace {

using verification::CombinationText;
using verification::LeadingText;
using verification::CaseNaming;
using verification::CategoryName;
using text::RoundedText;
using verification::BarResult;
using verification::SectionResult;

// The rule that frames tables, starting with a blank like every other report line.
constexpr std::string_view kRule =
    " ------------------------------------------------------------------------------";

void Line(formats::TextBuilder& out, std::string_view text = {}) {
  out.Append(text);
  out.Append("\n");
}

// Longer text is kept whole, not cut, so a caller cuts it where a column must hold, as the profile
// at 14.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string Right(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// A switch rather than a table, so any value prints a name; a value outside the enumerators prints
// d.
const char* CurveName(steel::BucklingCurve curve) {
  switch (curve) {
    case steel::BucklingCurve::kA0: return "a0";
    case steel::BucklingCurve::kA: return "a";
    case steel::BucklingCurve::kB: return "b";
    case steel::BucklingCurve::kC: return "c";
    case steel::BucklingCurve::kD: return "d";
  }
  return "d";
}

// The first word of a section's label: its profile.
std::string ProfileOf(const verification::SectionUse& use) { return use.label.substr(0, use.label.find(' ')); }

void Heading(formats::TextBuilder& out, const ReportSubject& subject, const verification::VerificationPlan& plan) {
  Line(out);
  Line(out, " trussverify - verifica delle aste in acciaio di una trave reticolare");
  Line(out, kRule);
  Line(out, std::string(" Progetto          : ") + subject.title);
  Line(out, std::string(" File di verifica  : ") + subject.verificationFile);
  Line(out, std::string(" File dati         : ") + plan.dataFile);
  Line(out);
}

// Under NTC 2018 the slenderness limit is checked; under EN 1993-1-1 it is only shown. The design
// actions are either the ultimate envelope of the load cases or the data file's loads.
void CodeAndMaterial(formats::TextBuilder& out, const verification::VerificationPlan& plan) {
  const bool cases = !plan.cases.empty();
  Line(out, " NORMA, MATERIALE E UNITA'");
  Line(out);
  const bool ntc = plan.code == verification::DesignCode::kNtc2018;
  Line(out, std::string(" Norma             : ") + (ntc ? "NTC 2018, par. 4.2" : "EN 1993-1-1 (Eurocodice 3)"));
  Line(out, std::string(" Coefficienti      : gammaM0 = ") + RoundedText(plan.factors.gammaM0, 2) + ", gammaM1 = " +
                RoundedText(plan.factors.gammaM1, 2) + ", gammaM2 = " + RoundedText(plan.factors.gammaM2, 2));
  if (plan.grade) {
    Line(out, std::string(" Acciaio           : ") + std::string(steel::GradeName(*plan.grade)) +
                  " (NTC 2018 Tab. 11.3.IX, fy e fu per spessore)");
  } else {
    Line(out, std::string(" Acciaio           : fy = ") + RoundedText(plan.givenFy, 1) + " MPa, fu = " +
                  RoundedText(plan.givenFu, 1) + " MPa");
  }
  Line(out, std::string(" Modulo elastico   : E = ") + RoundedText(plan.youngModulus, 0) + " MPa");
  Line(out, std::string(" Unita' file dati  : forze in ") + plan.force.name + ", lunghezze in " + plan.length.name);
  if (cases) {
    Line(out, std::string(" Azioni di progetto: inviluppo SLU dei casi di carico (") +
                  (ntc ? "NTC 2018 par. 2.5.3)" : "EN 1990 par. 6.4.3.2)"));
  } else {
    Line(out, " Azioni di progetto: i carichi del file dati (nessun caso di carico)");
  }
  Line(out, std::string(" Snellezza limite  : ") +
                (ntc ? "verificata (NTC 2018 par. 4.2.4.1.3.1)" : "solo indicata (EN 1993-1-1 non la limita)"));
  Line(out);
}

// One block per section, labelled S1, S2... in plan order. A section given by its properties is
// reported as assumed class 1-3. A class 4 section shows its effective area when one was computed;
// otherwise it is marked as not verifiable in compression.
void Sections(formats::TextBuilder& out, const verification::VerificationPlan& plan,
              const verification::GirderVerification& result) {
  Line(out, " SEZIONI (dimensioni in mm, aree in mm2, tensioni in MPa)");
  Line(out);
  for (std::size_t s = 0; s < plan.sections.size(); ++s) {
    const SectionResult& r = result.sections[s];
    const steel::CompressionClass& c = r.compressionClass;
    Line(out, std::string(" S") + std::to_string(s + 1) + "  " + plan.sections[s].label);
    Line(out, std::string("     A = ") + RoundedText(r.properties.area, 1) + "   i piano = " + RoundedText(r.radiusIn, 2) +
                  "   i fuori = " + RoundedText(r.radiusOut, 2) +
                  (r.bucklesAboutMinorAxis ? " (asse v)" : ""));
    std::string classText = c.assumed ? "classe 1-3 (sezione data: non classificata)"
                                      : std::string("classe ") + std::to_string(c.sectionClass);
    if (c.sectionClass == 4 && c.hasEffectiveArea) classText += std::string(", A eff = ") + RoundedText(c.effectiveArea, 1);
    if (c.sectionClass == 4 && !c.hasEffectiveArea) classText += ", non verificabile in compressione";
    Line(out, std::string("     ") + classText);
    Line(out, std::string("     fy = ") + RoundedText(r.strength.fy, 0) + "   fu = " + RoundedText(r.strength.fu, 0) +
                  "   curve di instabilita': " + CurveName(r.curveIn) + " nel piano, " + CurveName(r.curveOut) +
                  " fuori piano");
  }
  Line(out);
}

// The ultimate state's combinations that the report names, numbered C1,
// C2... in the order the bar table and the reactions first name them.
class CombinationLabels {
 public:
  // Needs results.combined. Walks the bars in table order, naming the tension combination of each
  // bar in tension and the compression combination of each compressed bar, then the reactions in
  // the envelope's row order, largest before smallest. The C numbers therefore follow first
  // appearance in the Comb. T/C column, read row by row and left to right.
  explicit CombinationLabels(const DesignResults& results) {
    const verification::CombinedForces& forces = *results.combined;
    const verification::StateEnvelope& ultimate = forces.Ultimate();
    for (const BarResult& bar : results.verification.bars) {
      const std::size_t q = verification::CombinedForces::QuantityOfBar(bar.bar);
      if (bar.tension > 0) Name(ultimate.largest[q].combination);
      if (bar.compression < 0) Name(ultimate.smallest[q].combination);
    }
    for (const auto reaction : {verification::kRollerFy, verification::kPinFx, verification::kPinFy}) {
      Name(ultimate.largest[forces.QuantityOf(reaction)].combination);
      Name(ultimate.smallest[forces.QuantityOf(reaction)].combination);
    }
  }
  // "C3".
  std::string Of(const combination::Combination& combination) const {
    // at() finds every combination BarCombinations and ReactionEnvelope ask for, because they test
    // the same force signs and reactions the constructor names; any other combination would throw
    // std::out_of_range.
    std::string label = "C";
    label += std::to_string(labels_.at(combination));
    return label;
  }
  // The combinations named, in the order of their labels.
  const std::vector<combination::Combination>& Named() const { return named_; }

 private:
  void Name(const combination::Combination& combination) {
    // try_emplace inserts only a combination not yet seen, with the next number. A combination met
    // again keeps its first label and appears once in named_: combinations X, Y, X get C1, C2, C1.
    if (labels_.try_emplace(combination, static_cast<int32_t>(named_.size()) + 1).second) named_.push_back(combination);
  }

  std::unordered_map<combination::Combination, int32_t, combination::CombinationHash> labels_;
  std::vector<combination::Combination> named_;
};

// `text` cut at blanks into lines of at most 80 columns, the first after
// `head`, the others after as many blanks.
void Wrapped(formats::TextBuilder& out, const std::string& head, const std::string& text) {
  // Cuts the text after each " + " and keeps the separator at the end of its piece.
  std::string line = head;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(" + ", at);
    end = end == std::string::npos ? text.size() : end + 3;
    std::string word = text.substr(at, end - at);
    // A piece moves to a new line only when the line already holds one, so a piece longer than the
    // room still goes out on its own line. Trailing blanks left by the separator are removed. With
    // head " C1    = " of 9 characters, each continuation line starts with 9 blanks.
    if (line.size() > head.size() && line.size() + word.size() > 80) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      Line(out, line);
      line = std::string(head.size(), ' ');
    }
    line += word;
    at = end;
  }
  // The last line always goes out, so an empty text leaves the head alone on its line.
  Line(out, line);
}

void LoadCases(formats::TextBuilder& out, const DesignResults& results, const CombinationLabels& labels) {
  const verification::VerificationPlan& plan = results.plan;
  const verification::CombinedForces& forces = *results.combined;
  const bool ntc = plan.code == verification::DesignCode::kNtc2018;
  Line(out, " CASI DI CARICO E COMBINAZIONI");
  Line(out);
  Line(out, " Caso  Categoria     psi0  psi1  psi2  File");
  int c = 0;
  for (const verification::LoadCaseLine& line : plan.cases) {
    const bool permanent = combination::IsPermanent(line.category);
    // f and c advance together, so c numbers every file of every line with the same labels the
    // JSON uses. Files after a line's first are marked (alt.).
    for (std::size_t f = 0; f < line.files.size(); ++f, ++c) {
      std::string category = CategoryName(line.category);
      if (f > 0) category += " (alt.)";
      // Permanent categories show dashes in place of psi factors; the factors of variable actions
      // are printed to two decimals in 5 columns.
      const std::string psi = permanent ? "    -     -     -"
                                        : RoundedText(line.psi.psi0, 2, 5) + " " + RoundedText(line.psi.psi1, 2, 5) +
                                              " " + RoundedText(line.psi.psi2, 2, 5);
      Line(out, std::string(" ") + Padded(verification::CaseLabel(c), 5) + " " + Padded(category, 12) + psi + "  " +
                    line.files[f].name);
    }
  }
  Line(out);
  // The unfavourable/favourable pairs for G1 and G2 at the ultimate state come from the code the
  // combined forces were built for.
  const combination::PermanentFactors g1 =
      combination::PermanentFactorsOf(forces.code, combination::LimitState::kUltimate, combination::Category::kG1);
  const combination::PermanentFactors g2 =
      combination::PermanentFactorsOf(forces.code, combination::LimitState::kUltimate, combination::Category::kG2);
  Line(out, std::string(" Combinazioni (") + (ntc ? "NTC 2018 eq. 2.5.1-2.5.4" : "EN 1990 eq. 6.10, 6.14b-6.16b") + "):");
  Line(out, " SLU                  : " + RoundedText(g1.unfavourable, 2) + "/" + RoundedText(g1.favourable, 2) + " G1 + " +
                RoundedText(g2.unfavourable, 2) + "/" + RoundedText(g2.favourable, 2) +
                " G2 + 1.50 Qk1 + 1.50 psi0i Qki");
  Line(out, " SLE caratteristica   : G1 + G2 + Qk1 + psi0i Qki");
  Line(out, " SLE frequente        : G1 + G2 + psi11 Qk1 + psi2i Qki");
  Line(out, " SLE quasi permanente : G1 + G2 + psi2i Qki");
  Line(out, " Per ogni asta e reazione, separatamente per il massimo e per il minimo: ogni");
  Line(out, " permanente con il coefficiente che la peggiora (sfavorevole/favorevole), ogni");
  Line(out, " variabile solo se la peggiora, a turno come principale (Qk1), dei file");
  Line(out, " alternativi il peggiore: l'estremo esatto su tutte le combinazioni.");
  Line(out);
  Line(out, " COMBINAZIONI SLU DETERMINANTI (principale tra parentesi)");
  Line(out);
  // Goes in label order, so the list reads C1, C2... The leading variable action, when there is
  // one, follows in brackets.
  for (const combination::Combination& chosen : labels.Named()) {
    std::string text = CombinationText(plan, forces, combination::LimitState::kUltimate, chosen, CaseNaming::kLabel);
    const std::string leading = LeadingText(plan, chosen, CaseNaming::kLabel);
    if (!leading.empty()) text += "  (" + leading + ")";
    Wrapped(out, std::string(" ") + Padded(labels.Of(chosen), 6) + "= ", text);
  }
  Line(out);
}

// Italian names for the report; the JSON uses English ones.
const char* GoverningName(steel::GoverningCheck check) {
  switch (check) {
    case steel::GoverningCheck::kNone: return "asta scarica";
    case steel::GoverningCheck::kTension: return "trazione";
    case steel::GoverningCheck::kCompression: return "compressione";
    case steel::GoverningCheck::kBucklingIn: return "instabilita' nel piano";
    case steel::GoverningCheck::kBucklingOut: return "instabilita' fuori piano";
    case steel::GoverningCheck::kSlenderness: return "snellezza";
    case steel::GoverningCheck::kClass4Refused: return "sezione di classe 4";
  }
  return "";
}

// The resistance of the force check with the largest ratio, in N.
std::optional<long double> GoverningResistance(const steel::MemberResistance& r, const BarResult& bar,
                                               bool compressionChecked) {
  std::optional<long double> resistance;
  long double largest = -1;
  // Keeps the candidate with the largest force-to-resistance ratio. Starting from -1 makes the
  // first candidate win, and the strict comparison keeps the earlier one on a tie. For bar 1 of
  // the triangle, 70.711 against 223.810 gives 0.316 and against each equal buckling resistance
  // 0.457, so the in-plane 154.808 is shown. The result is empty for a bar with neither tension
  // nor checked compression.
  const auto take = [&](long double candidate, long double force) {
    if (force / candidate > largest) {
      largest = force / candidate;
      resistance = candidate;
    }
  };
  if (bar.tension > 0) take(r.tension, bar.tension);
  if (compressionChecked) {
    // Compression is negative, so its size is -compression.
    take(r.compression, -bar.compression);
    take(r.in.resistance, -bar.compression);
    take(r.out.resistance, -bar.compression);
  }
  return resistance;
}

// "C2/C5": the combinations of the bar's design tension and compression,
// "-" for a force the bar never has.
std::string BarCombinations(const DesignResults& results, const CombinationLabels& labels, const BarResult& bar) {
  // Needs results.combined. The tension side reads the largest ultimate value and the compression
  // side the smallest, matching what CombinationLabels named.
  const verification::StateEnvelope& ultimate = results.combined->Ultimate();
  const std::size_t q = verification::CombinedForces::QuantityOfBar(bar.bar);
  return (bar.tension > 0 ? labels.Of(ultimate.largest[q].combination) : "-") + "/" +
         (bar.compression < 0 ? labels.Of(ultimate.smallest[q].combination) : "-");
}

void BarRows(formats::TextBuilder& out, const DesignResults& results, const CombinationLabels* labels,
             const BarResult& bar) {
  const verification::VerificationPlan& plan = results.plan;
  const verification::GirderVerification& result = results.verification;
  const steel::ForceCheck& check = bar.check;
  const verification::MemberSetting& setting = result.SettingOf(bar);
  const steel::MemberResistance& r = setting.resistance;
  const bool refused = result.CompressionRefused(bar);
  const bool compressionChecked = bar.compression < 0 && !refused;
  const core::BarEnds ends = core::BarEndNodes(bar.bar);
  const std::string nodes = std::to_string(ends.a) + "-" + std::to_string(ends.b);
  const std::string profile = ProfileOf(plan.sections[static_cast<std::size_t>(setting.section)]);
  // The first line shows the label's first word cut to 14 characters, so "sezione A=10 i=2
  // curva=c" appears as sezione. It then gives the design forces, the utilisation and OK/NO.
  Line(out, Right(std::to_string(bar.bar), 6) + " " + Padded(nodes, 11) + " " +
                Padded(profile.substr(0, 14), 14) + RoundedText(bar.tension, 3, 13) + " " +
                RoundedText(bar.compression, 3, 13) + " " + RoundedText(result.Utilisation(bar), 3, 7) + "  " +
                (check.verified ? "OK" : "NO"));
  const std::optional<long double> resistance = GoverningResistance(r, bar, compressionChecked);
  const long double slenderness = std::max(r.slendernessIn, r.slendernessOut);
  // The smaller reduction factor of the two planes is shown, or dashes when compression is not
  // checked.
  const std::string chi = compressionChecked ? RoundedText(std::min(r.in.reduction, r.out.reduction), 3, 5) : "    -";
  Line(out, std::string("       ") + Padded(GoverningName(check.governing), 26) +
                (resistance ? RoundedText(*resistance / plan.force.factor, 3, 13) : Right("-", 13)) + " " +
                RoundedText(slenderness, 1, 7) + " " + RoundedText(setting.slendernessLimit, 0, 5) + " " + chi +
                (labels == nullptr ? "" : Right(BarCombinations(results, *labels, bar), 14)));
  // A refused class 4 section takes the third line before any slenderness note. Under EN 1993-1-1
  // an exceeded limit is marked as only shown.
  if (refused) {
    Line(out, "       sezione di classe 4: scegliere un profilo più spesso");
  } else if (check.slendernessChecked && !check.slendernessHolds) {
    Line(out, std::string("       snellezza ") + RoundedText(slenderness, 1) + " oltre il limite " +
                  RoundedText(setting.slendernessLimit, 0) +
                  (plan.code == verification::DesignCode::kEc3 ? " (solo indicata)" : ""));
  }
}

void BarTable(formats::TextBuilder& out, const DesignResults& results, const CombinationLabels* labels) {
  const verification::VerificationPlan& plan = results.plan;
  const verification::GirderVerification& result = results.verification;
  Line(out, std::string(" VERIFICA DELLE ASTE (forze in ") + plan.force.name +
                (labels == nullptr ? ")" : ", inviluppo SLU)"));
  Line(out);
  // The header widths 6, 11, 14, 13, 13, 7 and 26, 13, 7, 5, 5, 14 match those of BarRows, so a
  // change to one must be made in both.
  Line(out, Right("Asta", 6) + " " + Padded("Nodi", 11) + " " + Padded("Profilo", 14) + Right("N Ed trazione", 13) +
                " " + Right("N Ed compr.", 13) + " " + Right("Uso", 7) + "  Esito");
  Line(out, std::string("       ") + Padded("Verifica determinante", 26) + Right("N Rd", 13) + " " + Right("lambda", 7) + " " +
                Right("lim.", 5) + " " + Right("chi", 5) + (labels == nullptr ? "" : Right("Comb. T/C", 14)));
  Line(out, kRule);
  for (const BarResult& bar : result.bars) BarRows(out, results, labels, bar);
  Line(out, kRule);
  Line(out);
}

void ReactionEnvelope(formats::TextBuilder& out, const DesignResults& results, const CombinationLabels& labels) {
  const verification::CombinedForces& forces = *results.combined;
  Line(out, std::string(" REAZIONI VINCOLARI DI PROGETTO: INVILUPPO SLU (") + results.plan.force.name + ")");
  Line(out);
  // The 17 blanks match the width of each row's head text.
  Line(out, Padded("", 17) + Right("massimo", 14) + Right("comb.", 7) + Right("minimo", 16) + Right("comb.", 7));
  const auto row = [&](const char* head, verification::ReactionQuantity reaction) {
    const combination::Extreme& largest = forces.Ultimate().largest[forces.QuantityOf(reaction)];
    const combination::Extreme& smallest = forces.Ultimate().smallest[forces.QuantityOf(reaction)];
    Line(out, head + RoundedText(largest.value, 3, 14) + Right(labels.Of(largest.combination), 7) +
                  RoundedText(smallest.value, 3, 16) + Right(labels.Of(smallest.combination), 7));
  };
  // Rows come in the same reaction order CombinationLabels uses, so each label lookup finds its
  // combination.
  row(" Appoggio   Fy = ", verification::kRollerFy);
  row(" Cerniera   Fx = ", verification::kPinFx);
  row("            Fy = ", verification::kPinFy);
  Line(out);
}

void Reactions(formats::TextBuilder& out, const verification::VerificationPlan& plan,
               const core::SupportReactions<long double>& r) {
  Line(out, std::string(" REAZIONI VINCOLARI DI PROGETTO (") + plan.force.name + ")");
  Line(out);
  Line(out, std::string(" Appoggio   Fy = ") + RoundedText(r.rollerFy, 3, 14));
  Line(out, std::string(" Cerniera   Fx = ") + RoundedText(r.pinFx, 3, 14));
  Line(out, std::string("            Fy = ") + RoundedText(r.pinFy, 3, 14));
  Line(out);
}

// "L/972", or "-" for no deflection.
std::string SpanOver(long double spanMm, long double deflection) {
  // Rounded to a whole number: 2000 mm over 0.911530 mm prints L/2194.
  return deflection > 0 ? "L/" + RoundedText(spanMm / deflection, 0) : "-";
}

// One limit's line: "totale L/200 = 60.000 mm: OK".
std::string LimitText(const char* which, long double ratio, long double spanMm, bool holds) {
  // The allowed deflection is the span over the ratio. L/2194 on 2000 mm allows 0.912 mm, just
  // above the triangle's 0.911530, so that limit holds; L/2195 allows 0.911 and does not.
  return std::string(which) + " L/" + RoundedText(ratio, 0) + " = " + RoundedText(spanMm / ratio, 3) + " mm: " +
         (holds ? "OK" : "NON VERIFICATA");
}

void Displacements(formats::TextBuilder& out, const DesignResults& results) {
  const verification::VerificationPlan& plan = results.plan;
  const verification::DisplacementCheck& d = results.displacements;
  Line(out, " SPOSTAMENTI DEI NODI (mm; N L / E A con le sezioni lorde)");
  Line(out);
  // With load cases, the report names the characteristic combination of the largest deflection;
  // otherwise it states that the data file's loads were used.
  if (d.fromCases) {
    Line(out, " Combinazione SLE caratteristica della freccia massima:");
    Wrapped(out, "   ", CombinationText(plan, *results.combined, combination::LimitState::kCharacteristic,
                                          *d.combination, CaseNaming::kLabel));
  } else {
    Line(out, " Carichi del file dati (nessun caso di carico).");
  }
  Line(out);
  Line(out, Right("Nodo", 6) + Right("u", 16) + Right("v", 16));
  Line(out, kRule);
  const core::TrussModel<long double>& girder = results.girder;
  for (int32_t i = 1; i <= girder.nodeCount; ++i) {
    long double u = 0, v = 0;
    core::DisplacementOf(girder, d.shape, i, u, v);
    Line(out, Right(std::to_string(i), 6) + RoundedText(u, 3, 16) + RoundedText(v, 3, 16));
  }
  Line(out, kRule);
  Line(out);
  // The span is printed in the data file's length unit, while the ratios use SpanMm, the span in
  // mm.
  const long double spanMm = d.SpanMm(plan.length.factor);
  Line(out, std::string(" Luce L tra cerniera e appoggio : ") + RoundedText(d.span, 3) + " " + plan.length.name);
  Line(out, " Spostamento verticale massimo  : v = " + RoundedText(d.maxV, 3) + " mm al nodo " +
                std::to_string(d.maxVNode));
  Line(out, " Freccia massima tra gli appoggi: " + RoundedText(d.deflection, 3) + " mm al nodo " +
                std::to_string(d.deflectionNode) + ", " + SpanOver(spanMm, d.deflection));
  if (d.deflectionVariable) {
    Line(out, " Freccia delle azioni variabili : " + RoundedText(*d.deflectionVariable, 3) + " mm al nodo " +
                  std::to_string(d.deflectionVariableNode) + ", " + SpanOver(spanMm, *d.deflectionVariable));
  }
  // A limit line appears only when its check ran, that is, when its optional holds a value; the
  // ratio is then read from the plan's limit. Without load cases, the variable limit is marked as
  // applying to the total deflection.
  if (d.totalHolds) Line(out, " Limite " + LimitText("totale", *plan.deflectionLimitTotal, spanMm, *d.totalHolds));
  if (d.variableHolds) {
    Line(out, " Limite " + LimitText("variabile", *plan.deflectionLimitVariable, spanMm, *d.variableHolds) +
                  (d.fromCases ? "" : " (freccia totale)"));
  }
  // Printed when displacements exceed L/100, as the 911.5 mm apex of the 1 mm2 triangle against 20
  // mm.
  if (d.beyondSmallDisplacements) {
    Line(out, " ATTENZIONE: spostamenti oltre L/100: la teoria dei piccoli spostamenti non");
    Line(out, " vale piu' e questi valori non sono affidabili.");
  }
  Line(out);
}

void Verdict(formats::TextBuilder& out, const DesignResults& results) {
  const verification::GirderVerification& result = results.verification;
  if (result.allVerified) {
    Line(out, " >>> OK - TUTTE LE ASTE VERIFICATE.");
  } else {
    // Failing bars are listed in table order, as 1,3.
    std::vector<int32_t> failed;
    for (const BarResult& bar : result.bars) {
      if (!bar.check.verified) failed.push_back(bar.bar);
    }
    Line(out, std::string(" >>> ATTENZIONE - ASTE NON VERIFICATE: ") + text::ListText(failed));
  }
  const verification::DisplacementCheck& d = results.displacements;
  // The deflection verdict follows only when at least one deflection limit was checked.
  if (!d.totalHolds && !d.variableHolds) return;
  Line(out, d.verified ? " >>> OK - FRECCIA VERIFICATA." : " >>> ATTENZIONE - FRECCIA NON VERIFICATA.");
}

}  // namespace

void AppendVerificationReport(formats::TextBuilder& out, const ReportSubject& subject, const DesignResults& results) {
  const verification::VerificationPlan& plan = results.plan;
  Heading(out, subject, plan);
  CodeAndMaterial(out, plan);
  Sections(out, plan, results.verification);
  // The branch without load cases reads results.solution, so that path needs a solution.
  if (results.combined == nullptr) {
    BarTable(out, results, nullptr);
    Reactions(out, plan, results.solution->reactions);
  } else {
    // Built before LoadCases, which lists its named combinations, and passed on so that the C
    // numbers agree across tables.
    const CombinationLabels labels(results);
    LoadCases(out, results, labels);
    BarTable(out, results, &labels);
    ReactionEnvelope(out, results, labels);
  }
  Displacements(out, results);
  Verdict(out, results);
}

}  // namespace verifier
