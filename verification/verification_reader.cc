/*
 * Reads a verification file into the plan of a VerificationReading. SplitLines cuts the text into
 * lines of blank-separated tokens, each with its line and column. Directive then hands each line,
 * by its first word, to one handler, which checks every token and sets or appends parts of the
 * plan. The first fault records a refusal with its place and message and makes the handler return
 * false, which ends the reading. After the last line, Complete demands the dati, unita and acciaio
 * lines, and handlers share the Reader's flags and its running count of case files.
 */
#include "verification/verification_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "datafile/data_file_source.h"
#include "steel/section_properties.h"
#include "text/number_fault.h"
#include "text/real_token.h"
#include "verification/combination_text.h"
#include "verification/profile_names.h"

namespace verification {

namespace {

// A view into the text given to SplitLines, valid only while that text lives. Handlers copy into
// std::string whatever the plan keeps.
struct Token {
  std::string_view text;
  text::TextPlace place;
};

// The file's own line number, counted from 1, including lines that were dropped for holding no
// token.
struct Line {
  uint64_t number = 0;
  std::vector<Token> tokens;
};

// The lines of the text (LF, CR or CR LF) that hold a token, each cut at
// its `#` and split into tokens at blanks; columns count characters, not
// bytes. `lastLine` is the number of the file's last line.
std::vector<Line> SplitLines(std::string_view text, uint64_t& lastLine) {
  std::vector<Line> lines;
  Line line{1, {}};
  bool comment = false;
  std::size_t tokenStart = std::string_view::npos;
  uint64_t column = 1, tokenColumn = 1;
  // Closes an open token at `at`. When no token is open it does nothing, so blanks in a row, or a
  // # right after a blank, add nothing.
  const auto endToken = [&](std::size_t at) {
    if (tokenStart != std::string_view::npos) {
      line.tokens.push_back({text.substr(tokenStart, at - tokenStart), {line.number, tokenColumn}});
    }
    tokenStart = std::string_view::npos;
  };
  // Runs one step past the end and treats it as a line end, so the last line is flushed even
  // without a final newline.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const unsigned char c = end ? '\n' : static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      endToken(i);
      if (!line.tokens.empty()) lines.push_back(line);
      if (end) break;
      // CR LF counts as one line end: the LF is skipped so the line number advances once.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      line = Line{line.number + 1, {}};
      comment = false;
      column = 1;
      continue;
    }
    // From # to the end of the line every character only ends tokens; the flag is cleared at the
    // next line.
    if (c == '#') comment = true;
    // Any byte up to 32, such as a blank, a tab or another control character, separates tokens.
    if (comment || c <= 32) {
      endToken(i);
    } else if (tokenStart == std::string_view::npos) {
      tokenStart = i;
      tokenColumn = column;
    }
    // UTF-8 continuation bytes (0x80 to 0xBF) do not advance the column, so a multibyte character
    // counts as one.
    if (c < 0x80 || c >= 0xc0) ++column;
  }
  const bool endsWithLineEnd = !text.empty() && (text.back() == '\n' || text.back() == '\r');
  // At the end, line.number is one past the last line when the text ends in a line end. Text a LF
  // b LF leaves 3 and gives 2, text a LF b gives 2, and empty text gives 1.
  lastLine = endsWithLineEnd ? line.number - 1 : line.number;
  return lines;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Quoted(std::string_view token) { return std::string("'") + std::string(token) + "'"; }

// The values a number may take: what an engineer can mean, so that every
// quantity computed from them stays a finite number that is not zero.
struct Range {
  long double least, most;
  const char* text;  // "tra 1 e 2"
};
// Areas are in cm2 and radii in cm as written, scaled to mm2 and mm after reading. The gusset is
// in mm, kLength is in mm and rescaled per unit by Length, and strengths and moduli are in MPa.
constexpr Range kPartialFactor{1, 2, "tra 1 e 2"};
constexpr Range kStrength{1, 2000, "tra 1 e 2000 MPa"};
constexpr Range kModulus{1000, 1e6L, "tra 1000 e 1000000 MPa"};
constexpr Range kArea{0.01L, 1e6L, "tra 0.01 e 1000000 cm2"};
constexpr Range kRadius{0.01L, 1e4L, "tra 0.01 e 10000 cm"};
constexpr Range kGusset{0, 1000, "tra 0 e 1000 mm"};
constexpr Range kLengthFactor{0.01L, 100, "tra 0.01 e 100"};
constexpr Range kLength{1, 1e9L, "tra 1 mm e 1000 km"};
constexpr Range kSlendernessLimit{1, 10000, "tra 1 e 10000"};
constexpr Range kPsi{0, 1, "tra 0 e 1"};
constexpr Range kSpanRatio{10, 100000, "tra 10 e 100000"};
constexpr Range kTrainFactor{1, 5, "tra 1 e 5"};

// The reading of one file: the first fault met stops it.
class Reader {
 public:
  // Keeps references, so the path and the reading must outlive the Reader; every handler writes
  // into reading.plan.
  Reader(const std::string& path, VerificationReading& reading) : path_(path), reading_(reading) {}

  bool Directive(const Line& line);
  bool Complete(uint64_t lastLine);

 private:
  VerificationPlan& plan() { return reading_.plan; }
  // Records the refusal and returns false, so a handler can return it directly. The caller stops
  // at the first false, so the first fault is the one kept.
  bool Fail(const text::TextPlace& place, std::string message) {
    reading_.outcome = ReadingOutcome::kRefused;
    reading_.diagnostic = {place, std::move(message)};
    return false;
  }
  bool Extra(const Token& token) { return Fail(token.place, Quoted(token.text) + " e' di troppo su questa riga"); }
  std::optional<long double> Number(const Token& token, std::string_view valueText, const Range& range);
  std::optional<std::string_view> ValueOf(const Token& token, std::string_view key);

  bool Data(const Line& line);
  bool Units(const Line& line);
  bool Code(const Line& line);
  bool Steel(const Line& line);
  bool Young(const Line& line);
  bool Sections(const Line& line);
  bool BucklingLengths(const Line& line);
  bool Slenderness(const Line& line);
  bool Case(const Line& line);
  bool MobileCase(const Line& line, LoadCaseLine& caseLine);
  bool DeflectionLimits(const Line& line);
  std::optional<long double> SpanRatio(const Token& token);
  std::optional<combination::Psi> PsiOf(const Token& token, std::string_view value);
  std::string PathOf(std::string_view name) const;
  std::optional<text::NumberList> Bars(const Line& line, std::size_t at);
  // A line of `kind` for the bars listed after its keyword.
  std::optional<BarLine> BarLineOf(const Line& line, BarLineKind kind);
  bool SectionOptions(const Line& line, std::size_t at, const Token& profileToken, ProfileName profile,
                      BarLine& barLine);
  bool UserSection(const Line& line, std::size_t at, const Token& word, BarLine& barLine);
  int UseSection(SectionUse use);
  std::optional<BucklingLength> Length(const Token& token, std::string_view value);
  bool Axis(const Token& token, std::string_view value, bool& weakAxisInPlane);

  // The caller's path, used by PathOf to resolve named files against its folder.
  const std::string& path_;
  VerificationReading& reading_;
  const LoadCaseLine* CaseLineNaming(const std::string& path) const;

  // The three flags are the lines Complete requires. caseCount_ sums case files over all caso
  // lines, and the two line numbers serve the repeat messages, with zero meaning not yet seen.
  bool dataGiven_ = false, unitsGiven_ = false, steelGiven_ = false;
  int caseCount_ = 0;
  uint64_t deflectionLine_ = 0;
  uint64_t dataLine_ = 0;
};

// Parses valueText, which is the text after the key or the whole token, and checks it against
// range. On a fault it has already called Fail, so callers only return false.
std::optional<long double> Reader::Number(const Token& token, std::string_view valueText, const Range& range) {
  text::RealTokenReader reader;
  reader.Take(valueText);
  long double value = 0;
  // An empty text gets its own message naming the token; a malformed or non-finite number gets the
  // shared malformed-number message.
  if (valueText.empty() || !reader.Finish(value) || !std::isfinite(value)) {
    if (valueText.empty()) {
      Fail(token.place, Quoted(token.text) + " non ha un valore");
    } else {
      Fail(token.place, text::MalformedNumberMessage(text::TraitsOf(valueText), false, ""));
    }
    return std::nullopt;
  }
  // Negated, so a NaN would fail too. Both bounds are inclusive: gammaM0=1 and gammaM0=2 are both
  // accepted.
  if (!(value >= range.least && value <= range.most)) {
    Fail(token.place, Quoted(token.text) + ": il valore deve essere " + range.text);
    return std::nullopt;
  }
  return value;
}

// The text after "key=" when the token is that option (key in any case).
std::optional<std::string_view> Reader::ValueOf(const Token& token, std::string_view key) {
  const std::size_t equals = token.text.find('=');
  // Only the text before the first = is the key, compared in lower case. A token with no = never
  // matches, and fy= yields an empty value that Number reports as missing.
  if (equals == std::string_view::npos || Lower(token.text.substr(0, equals)) != Lower(key)) return std::nullopt;
  return token.text.substr(equals + 1);
}

// Keywords match in any letter case, and E is the Young's modulus line. SplitLines never yields a
// line without tokens, so front() is valid.
bool Reader::Directive(const Line& line) {
  const Token& keyword = line.tokens.front();
  const std::string word = Lower(keyword.text);
  if (word == "dati") return Data(line);
  if (word == "unita") return Units(line);
  if (word == "norma") return Code(line);
  if (word == "acciaio") return Steel(line);
  if (word == "e") return Young(line);
  if (word == "aste") return Sections(line);
  if (word == "libera") return BucklingLengths(line);
  if (word == "snellezza") return Slenderness(line);
  if (word == "caso") return Case(line);
  if (word == "freccia") return DeflectionLimits(line);
  return Fail(keyword.place, Quoted(keyword.text) + " non e' una direttiva: dati, unita, norma, acciaio, E, aste, "
                                                    "libera, snellezza, caso o freccia");
}

bool Reader::Data(const Line& line) {
  const Token& keyword = line.tokens.front();
  if (dataGiven_) {
    return Fail(keyword.place, std::string("'dati' compare due volte (la prima alla riga ") + std::to_string(dataLine_) + ")");
  }
  if (line.tokens.size() < 2) return Fail(keyword.place, "manca il nome del file dati dopo 'dati'");
  if (line.tokens.size() > 2) return Extra(line.tokens[2]);
  // Exactly one token follows the keyword: the file name, kept as written and also resolved
  // against the verification file's folder.
  dataGiven_ = true;
  dataLine_ = keyword.place.line;
  plan().dataFile = std::string(line.tokens[1].text);
  plan().dataPlace = line.tokens[1].place;
  plan().dataPath = PathOf(plan().dataFile);
  return true;
}

// A file named in the verification file, relative to its folder.
std::string Reader::PathOf(std::string_view name) const {
  // Joins a relative name to the folder part of path_, up to and including its last slash: path_
  // progetti/trave.txt with name trave.dat gives progetti/trave.dat. A name starting with /, or a
  // path_ with no slash, is returned unchanged; name is never empty, since it is a token.
  const std::size_t slash = path_.rfind('/');
  if (name.front() == '/' || slash == std::string::npos) return std::string(name);
  return path_.substr(0, slash + 1) + std::string(name);
}

bool Reader::Units(const Line& line) {
  // The factors take a force to N and a length to mm. Names match in any letter case, so kn reads
  // as kN.
  static constexpr UnitChoice kForces[] = {{"N", 1}, {"daN", 10}, {"kN", 1000}, {"MN", 1e6L}};
  static constexpr UnitChoice kLengths[] = {{"mm", 1}, {"cm", 10}, {"m", 1000}};
  const Token& keyword = line.tokens.front();
  if (line.tokens.size() < 2) return Fail(keyword.place, "manca l'unita' delle forze dopo 'unita': N, daN, kN o MN");
  if (line.tokens.size() < 3) {
    return Fail(line.tokens[1].place, std::string("manca l'unita' delle lunghezze dopo ") + Quoted(line.tokens[1].text) +
                                          ": mm, cm o m");
  }
  if (line.tokens.size() > 3) return Extra(line.tokens[3]);
  const auto find = [](const auto& table, std::string_view name) -> const UnitChoice* {
    for (const UnitChoice& unit : table) {
      if (Lower(unit.name) == Lower(name)) return &unit;
    }
    return nullptr;
  };
  const UnitChoice* force = find(kForces, line.tokens[1].text);
  if (force == nullptr) {
    return Fail(line.tokens[1].place, Quoted(line.tokens[1].text) + " non e' un'unita' delle forze: N, daN, kN o MN");
  }
  const UnitChoice* length = find(kLengths, line.tokens[2].text);
  if (length == nullptr) {
    return Fail(line.tokens[2].place, Quoted(line.tokens[2].text) + " non e' un'unita' delle lunghezze: mm, cm o m");
  }
  // A later unita line replaces an earlier one; the flag only records that one was given.
  plan().force = *force;
  plan().length = *length;
  unitsGiven_ = true;
  return true;
}

bool Reader::Code(const Line& line) {
  if (line.tokens.size() < 2) return Fail(line.tokens.front().place, "manca la norma dopo 'norma': NTC2018 o EC3");
  const std::string code = Lower(line.tokens[1].text);
  // Naming a code resets all three partial factors to that code's values. So gammaM options must
  // follow it on the same line, and a later norma line discards earlier overrides.
  if (code == "ntc2018") {
    plan().code = DesignCode::kNtc2018;
    plan().factors = {1.05L, 1.05L, 1.25L};
  } else if (code == "ec3") {
    plan().code = DesignCode::kEc3;
    plan().factors = {1.00L, 1.00L, 1.25L};
  } else {
    return Fail(line.tokens[1].place, Quoted(line.tokens[1].text) + " non e' una norma: NTC2018 o EC3");
  }
  // Each remaining token must be gammaM0=, gammaM1= or gammaM2=, each between 1 and 2. A repeated
  // one overwrites the earlier value.
  for (std::size_t i = 2; i < line.tokens.size(); ++i) {
    const Token& token = line.tokens[i];
    long double* factor = nullptr;
    std::optional<std::string_view> value;
    if ((value = ValueOf(token, "gammaM0"))) factor = &plan().factors.gammaM0;
    else if ((value = ValueOf(token, "gammaM1"))) factor = &plan().factors.gammaM1;
    else if ((value = ValueOf(token, "gammaM2"))) factor = &plan().factors.gammaM2;
    if (factor == nullptr) {
      return Fail(token.place, Quoted(token.text) + " non e' un'opzione di norma: gammaM0=, gammaM1= o gammaM2=");
    }
    const std::optional<long double> number = Number(token, *value, kPartialFactor);
    if (!number) return false;
    *factor = *number;
  }
  return true;
}

bool Reader::Steel(const Line& line) {
  const Token& keyword = line.tokens.front();
  constexpr std::string_view kChoices = ": S235, S275, S355, S450 oppure fy=VAL fu=VAL (MPa)";
  if (line.tokens.size() < 2) return Fail(keyword.place, std::string("manca l'acciaio dopo 'acciaio'") + std::string(kChoices));
  // A grade name must stand alone. Otherwise every token, the first included, is read as fy= or
  // fu=, and a repeat overwrites.
  if (const std::optional<steel::SteelGrade> grade = steel::GradeNamed(line.tokens[1].text)) {
    if (line.tokens.size() > 2) return Extra(line.tokens[2]);
    plan().grade = grade;
    steelGiven_ = true;
    return true;
  }
  std::optional<long double> fy, fu;
  for (std::size_t i = 1; i < line.tokens.size(); ++i) {
    const Token& token = line.tokens[i];
    std::optional<std::string_view> value;
    std::optional<long double>* target = nullptr;
    if ((value = ValueOf(token, "fy"))) target = &fy;
    else if ((value = ValueOf(token, "fu"))) target = &fu;
    if (target == nullptr) {
      return Fail(token.place, Quoted(token.text) + " non e' un acciaio" + std::string(kChoices));
    }
    *target = Number(token, *value, kStrength);
    if (!*target) return false;
  }
  // Both strengths are required, and the message names the missing one (fu when fy is present).
  if (!fy || !fu) {
    return Fail(line.tokens[1].place, std::string(fy ? "manca fu=VAL" : "manca fy=VAL") + " (MPa) per l'acciaio");
  }
  // Given strengths replace any grade set by an earlier acciaio line.
  plan().grade.reset();
  plan().givenFy = *fy;
  plan().givenFu = *fu;
  steelGiven_ = true;
  return true;
}

bool Reader::Young(const Line& line) {
  if (line.tokens.size() < 2) return Fail(line.tokens.front().place, "manca il modulo di Young (MPa) dopo 'E'");
  if (line.tokens.size() > 2) return Extra(line.tokens[2]);
  // The modulus is the whole second token, between 1000 and 1000000 MPa.
  const std::optional<long double> value = Number(line.tokens[1], line.tokens[1].text, kModulus);
  if (!value) return false;
  plan().youngModulus = *value;
  return true;
}

// The bar list is the token at `at`. A missing list is reported at the line's keyword.
std::optional<text::NumberList> Reader::Bars(const Line& line, std::size_t at) {
  if (line.tokens.size() <= at) {
    Fail(line.tokens.front().place, std::string("manca l'elenco delle aste dopo ") + Quoted(line.tokens.front().text) +
                                        ": numeri e intervalli (1,3,5-9) o tutte");
    return std::nullopt;
  }
  const Token& token = line.tokens[at];
  const std::string lower = Lower(token.text);
  std::optional<text::NumberList> list;
  // Only tutte names every bar, giving a default-constructed list. The words all, odd and even are
  // turned away without being parsed.
  if (lower == "tutte") {
    list = text::NumberList{};
  } else if (lower != "all" && lower != "odd" && lower != "even") {
    list = text::ParseNumberList(token.text);
  }
  if (!list) {
    Fail(token.place, Quoted(token.text) + " non e' un elenco di aste: numeri e intervalli (1,3,5-9) o tutte");
  }
  return list;
}

std::optional<BarLine> Reader::BarLineOf(const Line& line, BarLineKind kind) {
  const std::optional<text::NumberList> bars = Bars(line, 1);
  if (!bars) return std::nullopt;
  BarLine barLine;
  barLine.kind = kind;
  barLine.bars = *bars;
  // Kept so that a list which does not fit the girder can be reported where it was written.
  barLine.listPlace = line.tokens[1].place;
  return barLine;
}

// Sections are merged by label: a later use with the same label returns the first one's index and
// is dropped, so the place stays where the profile was first named. Anet is on the bar line rather
// than in the label, so lines differing only in Anet share one section.
int Reader::UseSection(SectionUse use) {
  std::vector<SectionUse>& sections = plan().sections;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].label == use.label) return static_cast<int>(i);
  }
  sections.push_back(std::move(use));
  return static_cast<int>(sections.size()) - 1;
}

bool Reader::Sections(const Line& line) {
  std::optional<BarLine> listed = BarLineOf(line, BarLineKind::kSection);
  if (!listed) return false;
  BarLine& barLine = *listed;
  // The profile is the third token. The word sezione instead starts a section given by its area,
  // radii and curve.
  if (line.tokens.size() < 3) {
    return Fail(line.tokens[1].place, "manca il profilo dopo l'elenco delle aste (per esempio IPE200, L60x6, "
                                      "2L60x6, CHS88.9x4, SHS100x5, RHS120x80x5 o sezione A=.. i=.. curva=..)");
  }
  Token profileToken = line.tokens[2];
  std::size_t next = 3;
  if (Lower(profileToken.text) == "sezione") return UserSection(line, next, profileToken, barLine);
  std::string joined(profileToken.text);
  // A family written apart, as in IPE 330, is joined with the next token when that token starts
  // with a digit. The view is stretched over both tokens and the blank between them, which is
  // valid because both point into the same text.
  if (IsFamilyWord(profileToken.text) && next < line.tokens.size() &&
      std::isdigit(static_cast<unsigned char>(line.tokens[next].text.front()))) {
    joined += line.tokens[next].text;  // "IPE 330"
    profileToken.text = std::string_view(profileToken.text.data(),
                                         static_cast<std::size_t>(line.tokens[next].text.data() +
                                                                  line.tokens[next].text.size() - profileToken.text.data()));
    ++next;
  }
  const ProfileName profile = ParseProfileName(joined);
  // Impossible hollow sizes are refused here, and so are unknown names, which get up to three
  // nearest table names as a hint.
  if (profile.outcome == ProfileOutcome::kBadSizes) {
    return Fail(profileToken.place, Quoted(joined) + " non e' un profilo possibile: lo spessore e' troppo grande per i lati");
  }
  if (profile.outcome == ProfileOutcome::kUnknown) {
    const std::vector<std::string> nearest = NearestProfileNames(joined, 3);
    std::string hint;
    for (std::size_t i = 0; i < nearest.size(); ++i) {
      // The separators build A, B o C: nothing before the first name, o before the last, commas
      // between. A single name stands alone.
      hint += (i == 0 ? "" : i + 1 == nearest.size() ? " o " : ", ") + nearest[i];
    }
    return Fail(profileToken.place, Quoted(joined) + " non e' un profilo noto: forse " + hint + "?");
  }
  return SectionOptions(line, next, profileToken, profile, barLine);
}

bool Reader::SectionOptions(const Line& line, std::size_t at, const Token& profileToken, ProfileName profile,
                            BarLine& barLine) {
  SectionUse use;
  use.dimensions = profile.dimensions;
  use.place = profileToken.place;
  const steel::SectionFamily family = profile.dimensions.family;
  const bool hollow =
      family == steel::SectionFamily::kCircularHollow || family == steel::SectionFamily::kRectangularHollow;
  std::optional<long double> netArea;
  // Options may come in any order; a repeated one overwrites the earlier value.
  for (std::size_t i = at; i < line.tokens.size(); ++i) {
    const Token& token = line.tokens[i];
    std::optional<std::string_view> value;
    if ((value = ValueOf(token, "asse"))) {
      if (!Axis(token, *value, use.weakAxisInPlane)) return false;
    } else if ((value = ValueOf(token, "anet"))) {
      netArea = Number(token, *value, kArea);
      if (!netArea) return false;
    } else if ((value = ValueOf(token, "s"))) {
      // s= (the gusset, 0 to 1000 mm) applies only to double angles, and formato= only to hollow
      // sections.
      if (family != steel::SectionFamily::kDoubleAngle) {
        return Fail(token.place, Quoted(token.text) + ": 's=' vale solo per due angolari (2L)");
      }
      const std::optional<long double> gusset = Number(token, *value, kGusset);
      if (!gusset) return false;
      use.dimensions.gusset = *gusset;
    } else if ((value = ValueOf(token, "formato"))) {
      const std::string forming = Lower(*value);
      if (!hollow) return Fail(token.place, Quoted(token.text) + ": 'formato=' vale solo per i profili cavi (CHS, SHS, RHS)");
      if (forming != "caldo" && forming != "freddo") {
        return Fail(token.place, Quoted(token.text) + ": formato=caldo o formato=freddo");
      }
      use.dimensions.coldFormed = forming == "freddo";
    } else {
      return Fail(token.place, Quoted(token.text) + " non e' un'opzione di aste: asse=, Anet=, s= o formato=");
    }
  }
  // The label adds every option that changes the section, so UseSection merges only identical
  // sections. A double angle always carries s=, and a hollow section always carries its formato,
  // even when left at the default.
  use.label = profile.canonical;
  if (family == steel::SectionFamily::kDoubleAngle) {
    // std::to_string prints six decimals. Trailing zeros and then a bare point are cut, so
    // 10.000000 becomes 10 and 7.500000 becomes 7.5.
    std::string gusset = std::to_string(static_cast<double>(use.dimensions.gusset));
    gusset.erase(gusset.find_last_not_of('0') + 1);
    if (gusset.back() == '.') gusset.pop_back();
    use.label += std::string(" s=") + gusset;
  }
  if (hollow) use.label += use.dimensions.coldFormed ? " formato=freddo" : " formato=caldo";
  if (use.weakAxisInPlane) use.label += " asse=debole";
  // Anet is read in cm2 and kept in mm2 on the bar line, not on the section: Anet=12 gives 1200.
  // It may equal the gross area of the profile with its options applied, but not exceed it.
  if (netArea) {
    const long double gross = steel::ComputeSectionProperties(use.dimensions).area;
    barLine.netArea = *netArea * 100;
    if (*barLine.netArea > gross) {
      return Fail(line.tokens.front().place, std::string("Anet supera l'area lorda del profilo ") + profile.canonical);
    }
  }
  // Reached only after every check passes, so a refused line adds neither a section nor a bar
  // line.
  barLine.section = UseSection(std::move(use));
  plan().barLines.push_back(barLine);
  return true;
}

bool Reader::UserSection(const Line& line, std::size_t at, const Token& word, BarLine& barLine) {
  std::optional<long double> area, iy, iz, netArea;
  std::optional<steel::BucklingCurve> curve;
  bool weak = false;
  // Options come in any order. A and Anet are in cm2, and iy, iz and i in cm; a repeat overwrites.
  for (std::size_t i = at; i < line.tokens.size(); ++i) {
    const Token& token = line.tokens[i];
    std::optional<std::string_view> value;
    std::optional<long double>* target = nullptr;
    const Range* range = &kArea;
    if ((value = ValueOf(token, "A"))) target = &area;
    else if ((value = ValueOf(token, "iy"))) target = &iy, range = &kRadius;
    else if ((value = ValueOf(token, "iz"))) target = &iz, range = &kRadius;
    else if ((value = ValueOf(token, "anet"))) target = &netArea;
    if (target != nullptr) {
      *target = Number(token, *value, *range);
      if (!*target) return false;
    } else if ((value = ValueOf(token, "i"))) {
      // Tested after iy= and iz=, whose keys differ from i; i= sets both radii at once.
      iy = iz = Number(token, *value, kRadius);
      if (!iy) return false;
    } else if ((value = ValueOf(token, "curva"))) {
      const std::string name = Lower(*value);
      const char* names[] = {"a0", "a", "b", "c", "d"};
      // The position in names is cast to BucklingCurve, so this list and curveNames below must
      // keep the enum's order.
      for (int c = 0; c < 5; ++c) {
        if (name == names[c]) curve = static_cast<steel::BucklingCurve>(c);
      }
      if (!curve) return Fail(token.place, Quoted(token.text) + ": la curva e' a0, a, b, c o d");
    } else if ((value = ValueOf(token, "asse"))) {
      if (!Axis(token, *value, weak)) return false;
    } else {
      return Fail(token.place, Quoted(token.text) + " non e' un dato della sezione: A=, iy=, iz=, i=, curva=, asse=, Anet=");
    }
  }
  // A, both radii and the curve are required, and their faults are placed at the word sezione.
  if (!area) return Fail(word.place, "manca A= (l'area in cm2) della sezione");
  if (!iy || !iz) return Fail(word.place, "mancano iy= e iz= (o i=), i raggi d'inerzia in cm, della sezione");
  if (!curve) return Fail(word.place, "manca curva= (a0, a, b, c o d) della sezione");
  SectionUse use;
  use.place = word.place;
  use.weakAxisInPlane = weak;
  steel::SectionDimensions& d = use.dimensions;
  d.family = steel::SectionFamily::kUserDefined;
  // Converted to mm: A=12.5 cm2 becomes 1250 mm2, and i=2.1 cm becomes 21 mm.
  d.userArea = *area * 100;
  d.userRadiusY = *iy * 10;
  d.userRadiusZ = *iz * 10;
  d.userCurve = *curve;
  const auto number = [](long double v) {
    std::string text = std::to_string(static_cast<double>(v));
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  const char* curveNames[] = {"a0", "a", "b", "c", "d"};
  // The label repeats the values as written in cm, trimmed of trailing zeros, so two sezione lines
  // with equal data share one section.
  use.label = std::string("sezione A=") + number(*area) + " iy=" + number(*iy) + " iz=" + number(*iz) + " curva=" +
              curveNames[static_cast<int>(*curve)];
  if (weak) use.label += " asse=debole";
  if (netArea) {
    // Checked against A itself, both in mm2; equal is allowed.
    barLine.netArea = *netArea * 100;
    if (*barLine.netArea > d.userArea) return Fail(line.tokens.front().place, "Anet supera l'area A della sezione");
  }
  barLine.section = UseSection(std::move(use));
  plan().barLines.push_back(barLine);
  return true;
}

// asse=forte (the web, or the longer side, in the girder's plane) or asse=debole.
bool Reader::Axis(const Token& token, std::string_view value, bool& weakAxisInPlane) {
  const std::string axis = Lower(value);
  if (axis != "forte" && axis != "debole") return Fail(token.place, Quoted(token.text) + ": asse=forte o asse=debole");
  weakAxisInPlane = axis == "debole";
  return true;
}

// A factor of the bar's length ("0.9"), or a length with its unit ("4.5m").
std::optional<BucklingLength> Reader::Length(const Token& token, std::string_view value) {
  struct Unit {
    std::string_view suffix;
    long double millimetres;
  };
  // mm and cm are tried before m, since both also end in m. Trying m first would leave 4500m as
  // the number of 4500mm.
  constexpr Unit kUnits[] = {{"mm", 1}, {"cm", 10}, {"m", 1000}};
  for (const Unit& unit : kUnits) {
    // The number must be non-empty, so a bare m is no match and falls through to the factor
    // reading.
    if (value.size() > unit.suffix.size() && Lower(value.substr(value.size() - unit.suffix.size())) == unit.suffix) {
      const std::string_view number = value.substr(0, value.size() - unit.suffix.size());
      // The mm limits are rescaled to the written unit: 4.5m is checked against 0.001 to 1000000 m
      // and kept as 4500 mm.
      const Range inUnit{kLength.least / unit.millimetres, kLength.most / unit.millimetres, kLength.text};
      const std::optional<long double> length = Number(token, number, inUnit);
      if (!length) return std::nullopt;
      return BucklingLength{true, *length * unit.millimetres};
    }
  }
  // With no unit suffix the value is a factor of the bar's length, between 0.01 and 100.
  const std::optional<long double> factor = Number(token, value, kLengthFactor);
  if (!factor) return std::nullopt;
  return BucklingLength{false, *factor};
}

bool Reader::BucklingLengths(const Line& line) {
  std::optional<BarLine> listed = BarLineOf(line, BarLineKind::kBucklingLengths);
  if (!listed) return false;
  BarLine& barLine = *listed;
  if (line.tokens.size() < 3) {
    return Fail(line.tokens[1].place, "mancano piano= e fuori= (un fattore della lunghezza, come 0.9, "
                                      "o una lunghezza, come 4.5m)");
  }
  // At least one of piano= and fuori= must be given. One left out stays unset on this line, and a
  // repeat overwrites.
  for (std::size_t i = 2; i < line.tokens.size(); ++i) {
    const Token& token = line.tokens[i];
    std::optional<std::string_view> value;
    std::optional<BucklingLength>* target = nullptr;
    if ((value = ValueOf(token, "piano"))) target = &barLine.inPlane;
    else if ((value = ValueOf(token, "fuori"))) target = &barLine.outOfPlane;
    if (target == nullptr) return Fail(token.place, Quoted(token.text) + " non e' un'opzione di libera: piano= o fuori=");
    *target = Length(token, *value);
    if (!*target) return false;
  }
  plan().barLines.push_back(barLine);
  return true;
}

bool Reader::Slenderness(const Line& line) {
  std::optional<BarLine> barLine = BarLineOf(line, BarLineKind::kSlenderness);
  if (!barLine) return false;
  // Exactly one limit follows the list, between 1 and 10000.
  if (line.tokens.size() < 3) return Fail(line.tokens[1].place, "manca il limite di snellezza (per esempio 200)");
  if (line.tokens.size() > 3) return Extra(line.tokens[3]);
  const std::optional<long double> limit = Number(line.tokens[2], line.tokens[2].text, kSlendernessLimit);
  if (!limit) return false;
  barLine->slendernessLimit = *limit;
  plan().barLines.push_back(*barLine);
  return true;
}

constexpr std::string_view kCategoryChoices =
    ": G1, G2, A, B, C, D, E, F, G, H, vento, neve, neve-alta, temperatura o mobile";

// psi=PSI0,PSI1,PSI2: each between 0 and 1, psi2 not above psi1 (the
// frequent value of an action is never below its quasi-permanent one).
std::optional<combination::Psi> Reader::PsiOf(const Token& token, std::string_view value) {
  long double psi[3] = {};
  for (int i = 0; i < 3; ++i) {
    // The first two values must end at a comma, and the third takes all the rest, so an extra
    // comma lands in it and fails as a number. For example, 0.6,0.2,0 gives 0.6, 0.2 and 0.
    const std::size_t comma = i < 2 ? value.find(',') : value.size();
    if (comma == std::string_view::npos) {
      Fail(token.place, Quoted(token.text) + ": servono tre valori, psi=PSI0,PSI1,PSI2 (per esempio psi=0.6,0.2,0)");
      return std::nullopt;
    }
    const std::optional<long double> number = Number(token, value.substr(0, comma), kPsi);
    if (!number) return std::nullopt;
    psi[i] = *number;
    // min keeps the last step from cutting past the end, where comma equals value.size().
    value.remove_prefix(std::min(comma + 1, value.size()));
  }
  if (psi[2] > psi[1]) {
    Fail(token.place, Quoted(token.text) + ": psi2 (quasi permanente) non puo' superare psi1 (frequente)");
    return std::nullopt;
  }
  return combination::Psi{psi[0], psi[1], psi[2]};
}

bool Reader::Case(const Line& line) {
  const Token& keyword = line.tokens.front();
  if (line.tokens.size() < 2) {
    return Fail(keyword.place, std::string("manca la categoria dopo 'caso'") + std::string(kCategoryChoices));
  }
  const Token& categoryToken = line.tokens[1];
  const std::optional<combination::Category> category = CategoryNamed(categoryToken.text);
  if (!category) {
    return Fail(categoryToken.place, Quoted(categoryToken.text) + " non e' una categoria di azioni" +
                                         std::string(kCategoryChoices));
  }
  LoadCaseLine caseLine;
  caseLine.category = *category;
  // Psi start from the category's defaults, and a psi= option replaces all three.
  caseLine.psi = combination::DefaultPsi(*category);
  caseLine.place = categoryToken.place;
  // A moving action reads the rest of the line on its own terms.
  if (*category == combination::Category::kMobile) return MobileCase(line, caseLine);
  const bool permanent = combination::IsPermanent(*category);
  // psi= may come anywhere on the line. Every other token is a file of this action, and the files
  // are alternatives of each other.
  for (std::size_t i = 2; i < line.tokens.size(); ++i) {
    const Token& token = line.tokens[i];
    if (const std::optional<std::string_view> value = ValueOf(token, "psi")) {
      if (permanent) return Fail(token.place, std::string("'psi=' vale solo per le azioni variabili, non per ") + CategoryName(*category));
      const std::optional<combination::Psi> psi = PsiOf(token, *value);
      if (!psi) return false;
      caseLine.psi = *psi;
      continue;
    }
    if (permanent && !caseLine.files.empty()) {
      return Fail(token.place, std::string("un'azione permanente ha un solo file: una riga 'caso ") + CategoryName(*category) +
                                   "' per ciascuno");
    }
    // Files are compared by resolved path. The same path twice on one line is refused, and so is a
    // path already named by an earlier caso line.
    const std::string path = PathOf(token.text);
    for (const CaseFile& file : caseLine.files) {
      if (file.path == path) return Fail(token.place, Quoted(token.text) + " e' gia' su questa riga");
    }
    if (const LoadCaseLine* before = CaseLineNaming(path)) {
      return Fail(token.place, Quoted(token.text) + " e' gia' un caso della riga " + std::to_string(before->place.line) +
                                   ": un file e' un'azione sola, di una categoria sola");
    }
    caseLine.files.push_back({std::string(token.text), PathOf(token.text), token.place});
    // Counted over all caso lines; the limit is checked once the whole line is read, and reported
    // at its last file.
    ++caseCount_;
  }
  // A line with only psi=, or with nothing after the category, has no file and is refused.
  if (caseLine.files.empty()) {
    return Fail(categoryToken.place, std::string("manca il file del caso dopo ") + Quoted(categoryToken.text));
  }
  if (caseCount_ > combination::kMaxCases) {
    return Fail(caseLine.files.back().place, std::string("troppi casi: al massimo ") +
                                                 std::to_string(combination::kMaxCases) + " file in tutto");
  }
  plan().cases.push_back(std::move(caseLine));
  return true;
}

// caso mobile TRAIN psi=PSI0,PSI1,PSI2 [fattore=F] [nodi=LIST]: a train of
// loads (the data files' force unit) moving over the load nodes; its psi
// must be given, there being no category to take them from.
bool Reader::MobileCase(const Line& line, LoadCaseLine& caseLine) {
  TrainLine train;
  std::string factorText;
  bool psiGiven = false, trainGiven = false;
  // psi=, fattore= (1 to 5) and nodi= may come in any order. The first other token is the train,
  // and any further one is extra.
  for (std::size_t i = 2; i < line.tokens.size(); ++i) {
    const Token& token = line.tokens[i];
    if (const std::optional<std::string_view> value = ValueOf(token, "psi")) {
      const std::optional<combination::Psi> psi = PsiOf(token, *value);
      if (!psi) return false;
      caseLine.psi = *psi;
      psiGiven = true;
    } else if (const std::optional<std::string_view> factor = ValueOf(token, "fattore")) {
      const std::optional<long double> number = Number(token, *factor, kTrainFactor);
      if (!number) return false;
      train.factor = *number;
      factorText = std::string(*factor);
    } else if (const std::optional<std::string_view> nodes = ValueOf(token, "nodi")) {
      std::string fault;
      // The nodes' text and place are kept so that a refusal from laying the train can quote them.
      std::optional<text::NumberList> list = text::ParseNumberList(*nodes, &fault);
      if (!list) return Fail(token.place, Quoted(token.text) + ": " + fault);
      train.deckNodes = std::move(*list);
      train.deckText = std::string(*nodes);
      train.deckPlace = token.place;
    } else if (!trainGiven) {
      std::string fault;
      std::optional<text::TrainList> list = text::ParseTrainList(token.text, &fault);
      if (!list) return Fail(token.place, Quoted(token.text) + " non e' un treno di carichi: " + fault);
      train.train = std::move(*list);
      train.text = std::string(token.text);
      train.place = token.place;
      trainGiven = true;
    } else {
      return Extra(token);
    }
  }
  if (!trainGiven) {
    return Fail(line.tokens[1].place, "manca il treno dopo 'mobile': i carichi e, dopo @, i passi (per esempio 80,80@2.0)");
  }
  if (!psiGiven) {
    return Fail(train.place, "un'azione mobile vuole i suoi coefficienti: psi=PSI0,PSI1,PSI2 (per esempio psi=1,0.9,0.8)");
  }
  // A moving action counts as two cases against the same limit that files count against.
  caseCount_ += 2;
  if (caseCount_ > combination::kMaxCases) {
    return Fail(train.place, std::string("troppi casi: al massimo ") + std::to_string(combination::kMaxCases) +
                                 " file in tutto (un'azione mobile ne conta due)");
  }
  std::string name = "treno " + train.text;
  if (!factorText.empty()) name += " fattore " + factorText;
  if (train.deckNodes.kind != text::NumberList::Kind::kAll) name += " nodi " + train.deckText;
  for (const char* side : {" (posizioni dei massimi)", " (posizioni dei minimi)"}) {
    caseLine.files.push_back({name + side, std::string(), train.place});
  }
  caseLine.train = std::move(train);
  plan().cases.push_back(std::move(caseLine));
  return true;
}

// The earlier caso line that names a file with that path, if one does.
const LoadCaseLine* Reader::CaseLineNaming(const std::string& path) const {
  for (const LoadCaseLine& caseLine : reading_.plan.cases) {
    for (const CaseFile& file : caseLine.files) {
      // Lines of moving actions are skipped, since their cases have no path.
      if (!caseLine.train && file.path == path) return &caseLine;
    }
  }
  return nullptr;
}

// "L/250": the 250.
std::optional<long double> Reader::SpanRatio(const Token& token) {
  // The prefix L/ matches in any letter case. L/250 yields 250, checked against 10 to 100000, and
  // a bare L/ is reported as having no value.
  if (token.text.size() < 2 || Lower(token.text.substr(0, 2)) != "l/") {
    Fail(token.place, Quoted(token.text) + ": il limite si scrive L/VAL (per esempio L/250)");
    return std::nullopt;
  }
  return Number(token, token.text.substr(2), kSpanRatio);
}

// freccia totale L/VAL [variabile L/VAL]
bool Reader::DeflectionLimits(const Line& line) {
  const Token& keyword = line.tokens.front();
  // Zero until a freccia line has been read, since line numbers start at 1.
  if (deflectionLine_ != 0) {
    return Fail(keyword.place, std::string("'freccia' compare due volte (la prima alla riga ") +
                                   std::to_string(deflectionLine_) + ")");
  }
  constexpr std::string_view kForm = ": freccia totale L/VAL [variabile L/VAL] (per esempio: freccia totale L/200 variabile L/250)";
  if (line.tokens.size() < 3) return Fail(keyword.place, std::string("mancano i limiti") + std::string(kForm));
  // Tokens come in pairs, a name then its L/VAL: freccia totale L/200 variabile L/250 sets 200 and
  // 250. Either name may come first, and a name with no ratio after it is refused.
  for (std::size_t i = 1; i < line.tokens.size(); i += 2) {
    const Token& which = line.tokens[i];
    const std::string name = Lower(which.text);
    std::optional<long double>* limit = name == "totale"      ? &plan().deflectionLimitTotal
                                        : name == "variabile" ? &plan().deflectionLimitVariable
                                                              : nullptr;
    if (limit == nullptr) return Fail(which.place, Quoted(which.text) + " non e' un limite di freccia: totale o variabile");
    // The plan's limits are empty until this line, so a value here can only come from an earlier
    // pair on the same line.
    if (limit->has_value()) return Fail(which.place, Quoted(which.text) + " compare due volte su questa riga");
    if (i + 1 >= line.tokens.size()) return Fail(which.place, std::string("manca L/VAL dopo ") + Quoted(which.text));
    *limit = SpanRatio(line.tokens[i + 1]);
    if (!*limit) return false;
  }
  deflectionLine_ = keyword.place.line;
  return true;
}

bool Reader::Complete(uint64_t lastLine) {
  // Faults for missing lines point at column 1 of the file's last line and are checked in the
  // order dati, unita, acciaio. norma and E may be left out; the plan's defaults stay.
  const text::TextPlace end{lastLine, 1};
  if (!dataGiven_) return Fail(end, "manca la riga 'dati FILE', il file dati della trave");
  if (!unitsGiven_) return Fail(end, "manca la riga 'unita FORZA LUNGHEZZA' (per esempio: unita kN m)");
  if (!steelGiven_) return Fail(end, "manca la riga 'acciaio' (per esempio: acciaio S355)");
  return true;
}

}  // namespace

VerificationReading ReadVerificationText(const std::string& path, std::string_view text) {
  VerificationReading reading;
  // Removed before splitting: its bytes are above 32, so they would otherwise join the first token
  // and hide its keyword.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
  uint64_t lastLine = 1;
  const std::vector<Line> lines = SplitLines(text, lastLine);
  Reader reader(path, reading);
  for (const Line& line : lines) {
    // The first refused line ends the reading. Complete runs only when every line passed, and its
    // outcome is already written into reading.
    if (!reader.Directive(line)) return reading;
  }
  reader.Complete(lastLine);
  return reading;
}

VerificationReading ReadVerificationFile(const std::string& path) {
  VerificationReading reading;
  datafile::DataFileSource source;
  // An unopened file and a failed read are told apart by outcome alone, with no diagnostic.
  if (!source.Open(path.c_str())) {
    reading.outcome = ReadingOutcome::kNotOpened;
    return reading;
  }
  std::string text;
  char block[65536];
  // Reads 64 KiB blocks until Read returns 0; the failure flag is checked only after Close.
  for (std::size_t got; (got = source.Read(block, sizeof block)) > 0;) text.append(block, got);
  source.Close();
  if (source.failed()) {
    reading.outcome = ReadingOutcome::kReadFailure;
    return reading;
  }
  // The parsed reading replaces the local one entirely, so the file's identity is set afterwards.
  reading = ReadVerificationText(path, text);
  reading.identity = source.identity();
  return reading;
}

}  // namespace verification
