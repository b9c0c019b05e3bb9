// What a verification file says, once read and checked line by line: the
// girder's data file, the units of its numbers, the code with its partial
// factors, the steel, E, the sections and which bars take them, their
// buckling lengths and slenderness limits, the load cases. Bar lists are kept as written,
// with their places: the bar count is known only once the data file is
// read (bar_assignment.h expands them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combination/actions.h"
#include "steel/section.h"
#include "steel/steel_grade.h"
#include "text/number_list.h"
#include "text/place_scanner.h"
#include "text/train_list.h"

namespace verification {

enum class DesignCode { kNtc2018, kEc3 };

struct UnitChoice {
  const char* name;    // "kN", "m"
  long double factor;  // to N, or to mm
};

struct PartialFactors {
  long double gammaM0 = 1.05L, gammaM1 = 1.05L, gammaM2 = 1.25L;
};

// A buckling length: a factor of the bar's length, or a length in mm.
struct BucklingLength {
  bool absolute = false;
  long double value = 1;
};

// One section as used: the profile and the options that change it.
struct SectionUse {
  std::string label;  // "IPE330", "IPE330 asse=debole", "2L60x60x6 s=10", "SHS100x5 formato=caldo"
  steel::SectionDimensions dimensions;
  bool weakAxisInPlane = false;  // asse=debole
  text::TextPlace place;        // of the profile, where its first use names it
};

enum class BarLineKind { kSection, kBucklingLengths, kSlenderness };

// One line that gives a list of bars something.
struct BarLine {
  BarLineKind kind = BarLineKind::kSection;
  text::NumberList bars;
  text::TextPlace listPlace;
  // kSection
  int section = -1;                        // index into sections
  std::optional<long double> netArea;      // mm^2
  // kBucklingLengths (either may be left as it was)
  std::optional<BucklingLength> inPlane, outOfPlane;
  // kSlenderness
  long double slendernessLimit = 200;
};

// One file of a load case, as written and relative to the verification
// file's folder.
struct CaseFile {
  std::string name;
  std::string path;
  text::TextPlace place;
};

// A moving action (caso mobile): a train of loads over a deck of load
// nodes, as written.
struct TrainLine {
  text::TrainList train;
  std::string text;          // "80,80@2.0"
  long double factor = 1;    // fattore=
  text::NumberList deckNodes;  // nodi= (every node by default)
  std::string deckText = "all";
  text::TextPlace place;     // of the train
  std::optional<text::TextPlace> deckPlace;  // of nodi=, when given
};

// A caso line: one action, its files alternatives of each other (one file
// for a permanent action). A moving action has no file: its two cases are
// the train at the positions of each quantity's largest value and at those
// of its smallest, alternatives of each other, named in `files` (with no
// path) so that every case has a name.
struct LoadCaseLine {
  combination::Category category = combination::Category::kG1;
  combination::Psi psi;
  text::TextPlace place;  // of the category
  std::vector<CaseFile> files;
  std::optional<TrainLine> train;  // caso mobile
};

struct VerificationPlan {
  std::string dataFile;        // as written in the file
  std::string dataPath;        // relative to the verification file's folder
  text::TextPlace dataPlace;
  UnitChoice force{"N", 1}, length{"mm", 1};
  DesignCode code = DesignCode::kNtc2018;
  PartialFactors factors;
  std::optional<steel::SteelGrade> grade;  // or fy and fu given
  long double givenFy = 0, givenFu = 0;
  long double youngModulus = 210000;
  std::vector<SectionUse> sections;
  std::vector<BarLine> barLines;
  std::vector<LoadCaseLine> cases;  // none: the data file's loads are the design loads
  // The deflection limits L/VAL of the freccia line: VAL, when given.
  std::optional<long double> deflectionLimitTotal, deflectionLimitVariable;
};

}  // namespace verification
