// The envelope of one quantity (a bar's force, a reaction) over every
// combination of the load cases that a limit state allows (NTC 2018
// eq. 2.5.1-2.5.4, EN 1990 6.10 and 6.14b-6.16b), found exactly without
// listing them: each permanent case with the factor that worsens the
// quantity, each variable action present only where it worsens it (the
// worst file of its alternatives), the leading one the action that gains
// most from leading. Each extreme comes with its combination, and its value
// is summed case by case in the cases' order from that combination's
// factors, so the same combination always gives the same bits.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "combination/actions.h"

namespace combination {

enum class Code { kNtc2018, kEc3 };
enum class LimitState { kUltimate, kCharacteristic, kFrequent, kQuasiPermanent };

// A caso line: one action, its cases (files) alternatives of each other.
// Permanent actions have one case each. Cases are numbered 0.. in the
// order of the lines, at most kMaxCases in all (one bit each).
struct ActionGroup {
  Category category = Category::kG1;
  Psi psi;
  int firstCase = 0;
  int caseCount = 1;
};

// Which factors a combination gives its cases: the leading action (a group,
// -1 for none), the permanent cases taken as unfavourable, the variable
// cases present (one of each group at most).
struct Combination {
  int16_t leadingGroup = -1;
  uint64_t unfavourable = 0;
  uint64_t present = 0;

  bool operator==(const Combination&) const = default;
};

struct CombinationHash {
  std::size_t operator()(const Combination& c) const {
    std::size_t hash = static_cast<std::size_t>(c.unfavourable * 0x9E3779B97F4A7C15ull);
    hash ^= static_cast<std::size_t>(c.present + 0x632BE59BD9B4E019ull + (hash << 6) + (hash >> 2));
    return hash * 31u + static_cast<std::size_t>(c.leadingGroup + 1);
  }
};

struct Extreme {
  long double value = 0;
  Combination combination;
};

struct Envelope {
  Extreme largest;   // the largest value (the largest tension of a bar)
  Extreme smallest;  // the smallest (the largest compression)
};

// Partial factors on permanent actions, unfavourable and favourable: NTC
// 2018 Tab. 2.6.I (G1 1.3/1.0, G2 1.5/0.8) or EN 1990 Tab. A1.2(B) (1.35/1.00);
// 1 and 1 in the service states. Variable actions: 1.5 (0 favourable) in
// the ultimate state, 1 in the service states.
struct PermanentFactors {
  long double unfavourable = 1, favourable = 1;
};
PermanentFactors PermanentFactorsOf(Code code, LimitState state, Category category);
long double VariableFactor(LimitState state);

// The factor of case `c` (of group `group`) in `combination`.
long double FactorOf(const Combination& combination, std::span<const ActionGroup> groups, int group, int c,
                     Code code, LimitState state);

// The factor of every case in `combination`, in the cases' order, into
// `factors` (as many as the groups have cases).
void FactorsOf(const Combination& combination, std::span<const ActionGroup> groups, Code code, LimitState state,
               std::span<long double> factors);

// The value of `effects` (one a case) under `combination`.
long double ValueOf(const Combination& combination, std::span<const long double> effects,
                    std::span<const ActionGroup> groups, Code code, LimitState state);

// The rule of one limit state for given groups, its factors worked out
// once: the envelope of many quantities then costs a few operations a case.
class EnvelopeRule {
 public:
  EnvelopeRule(std::span<const ActionGroup> groups, Code code, LimitState state);

  Envelope Of(std::span<const long double> effects) const;

  // The envelopes of `count` quantities at once, the same as Of gives each:
  // `cases[c]` points at the effects of case c on quantities 0..count-1.
  void Of(std::span<const long double* const> cases, std::size_t count, std::span<Extreme> largest,
          std::span<Extreme> smallest) const;

 private:
  // A permanent group's unfavourable and favourable factors, or a variable
  // group's leading and accompanying ones.
  struct GroupFactors {
    bool permanent = false;
    long double first = 1, second = 1;
    long double lift = 0;  // first - second: what a variable action gains from leading, a unit of effect
    int firstCase = 0, caseCount = 1;
  };


  std::vector<GroupFactors> groups_;
  bool leads_ = true;  // a leading action (none in the quasi-permanent combination)
};

Envelope EnvelopeOf(std::span<const long double> effects, std::span<const ActionGroup> groups, Code code,
                    LimitState state);

}  // namespace combination
