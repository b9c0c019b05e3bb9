#include "combination/envelope.h"

namespace combination {

namespace {

uint64_t Bit(int c) { return uint64_t{1} << c; }

// The factors of a present variable action when leading and when not.
struct VariableFactors {
  long double leading, accompanying;
};

VariableFactors VariableFactorsOf(const ActionGroup& group, LimitState state) {
  const long double gamma = VariableFactor(state);
  switch (state) {
    case LimitState::kUltimate:
    case LimitState::kCharacteristic: return {gamma, gamma * group.psi.psi0};
    case LimitState::kFrequent: return {group.psi.psi1, group.psi.psi2};
    case LimitState::kQuasiPermanent: return {group.psi.psi2, group.psi.psi2};
  }
  return {gamma, gamma};
}

}  // namespace

PermanentFactors PermanentFactorsOf(Code code, LimitState state, Category category) {
  if (state != LimitState::kUltimate) return {1, 1};
  if (code == Code::kEc3) return {1.35L, 1.00L};
  return category == Category::kG1 ? PermanentFactors{1.3L, 1.0L} : PermanentFactors{1.5L, 0.8L};
}

long double VariableFactor(LimitState state) { return state == LimitState::kUltimate ? 1.5L : 1; }

long double FactorOf(const Combination& combination, std::span<const ActionGroup> groups, int group, int c,
                     Code code, LimitState state) {
  const ActionGroup& action = groups[static_cast<std::size_t>(group)];
  if (IsPermanent(action.category)) {
    const PermanentFactors factors = PermanentFactorsOf(code, state, action.category);
    return (combination.unfavourable & Bit(c)) != 0 ? factors.unfavourable : factors.favourable;
  }
  if ((combination.present & Bit(c)) == 0) return 0;
  const VariableFactors factors = VariableFactorsOf(action, state);
  return combination.leadingGroup == group ? factors.leading : factors.accompanying;
}

void FactorsOf(const Combination& combination, std::span<const ActionGroup> groups, Code code, LimitState state,
               std::span<long double> factors) {
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (int c = groups[g].firstCase; c < groups[g].firstCase + groups[g].caseCount; ++c) {
      factors[static_cast<std::size_t>(c)] = FactorOf(combination, groups, static_cast<int>(g), c, code, state);
    }
  }
}

long double ValueOf(const Combination& combination, std::span<const long double> effects,
                    std::span<const ActionGroup> groups, Code code, LimitState state) {
  long double value = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (int c = groups[g].firstCase; c < groups[g].firstCase + groups[g].caseCount; ++c) {
      const long double factor = FactorOf(combination, groups, static_cast<int>(g), c, code, state);
      if (factor != 0) value += factor * effects[static_cast<std::size_t>(c)];
    }
  }
  return value;
}

EnvelopeRule::EnvelopeRule(std::span<const ActionGroup> groups, Code code, LimitState state)
    : leads_(state != LimitState::kQuasiPermanent) {
  groups_.reserve(groups.size());
  for (const ActionGroup& group : groups) {
    GroupFactors factors;
    factors.permanent = IsPermanent(group.category);
    factors.firstCase = group.firstCase;
    factors.caseCount = group.caseCount;
    if (factors.permanent) {
      const PermanentFactors permanent = PermanentFactorsOf(code, state, group.category);
      factors.first = permanent.unfavourable;
      factors.second = permanent.favourable;
    } else {
      const VariableFactors variable = VariableFactorsOf(group, state);
      factors.first = variable.leading;
      factors.second = variable.accompanying;
      factors.lift = factors.first - factors.second;
    }
    groups_.push_back(factors);
  }
}

Envelope EnvelopeRule::Of(std::span<const long double> effects) const {
  const long double* cases[kMaxCases];
  for (std::size_t c = 0; c < effects.size(); ++c) cases[c] = &effects[c];
  Envelope envelope;
  Of(std::span(cases, effects.size()), 1, std::span(&envelope.largest, 1), std::span(&envelope.smallest, 1));
  return envelope;
}

// Quantity by quantity, in two passes over the groups. The first chooses
// each group's factor on its own (a permanent group's unfavourable factor
// where the effect has the extreme's sign; a variable group's worst file,
// present only where it worsens the value) and the leading action, the
// group that gains most from leading. The second sums each value in the
// cases' order over the cases with a factor, as ValueOf sums it. The signs
// of the effects follow no pattern a processor could guess, so the choices
// are written as selections rather than branches.
void EnvelopeRule::Of(std::span<const long double* const> cases, std::size_t count, std::span<Extreme> largest,
                      std::span<Extreme> smallest) const {
  const std::size_t groupCount = groups_.size();
  const GroupFactors* const groups = groups_.data();
  int chosenUp[kMaxCases], chosenDown[kMaxCases];  // a variable group's file in each extreme, or -1
  for (std::size_t q = 0; q < count; ++q) {
    Combination up, down;
    long double gainUp = 0, gainDown = 0;
    for (std::size_t g = 0; g < groupCount; ++g) {
      const GroupFactors& group = groups[g];
      const int first = group.firstCase;
      if (group.permanent) {
        const long double e = cases[static_cast<std::size_t>(first)][q];
        const uint64_t worsens = group.first != group.second ? Bit(first) : 0;  // one factor: neither is worse
        up.unfavourable |= e > 0 ? worsens : 0;
        down.unfavourable |= e < 0 ? worsens : 0;
        continue;
      }
      int most = first, least = first;
      long double eMost = cases[static_cast<std::size_t>(first)][q], eLeast = eMost;
      for (int c = first + 1; c < first + group.caseCount; ++c) {
        const long double e = cases[static_cast<std::size_t>(c)][q];
        most = e > eMost ? c : most;
        eMost = e > eMost ? e : eMost;
        least = e < eLeast ? c : least;
        eLeast = e < eLeast ? e : eLeast;
      }
      // Present only where it worsens the value; otherwise absent.
      chosenUp[g] = eMost > 0 ? most : -1;
      chosenDown[g] = eLeast < 0 ? least : -1;
      const long double gainMost = group.lift * eMost, gainLeast = group.lift * -eLeast;
      const bool leadsUp = leads_ && eMost > 0 && (up.leadingGroup < 0 || gainMost > gainUp);
      const bool leadsDown = leads_ && eLeast < 0 && (down.leadingGroup < 0 || gainLeast > gainDown);
      up.leadingGroup = leadsUp ? static_cast<int16_t>(g) : up.leadingGroup;
      gainUp = leadsUp ? gainMost : gainUp;
      down.leadingGroup = leadsDown ? static_cast<int16_t>(g) : down.leadingGroup;
      gainDown = leadsDown ? gainLeast : gainDown;
    }
    long double high = 0, low = 0;
    for (std::size_t g = 0; g < groupCount; ++g) {
      const GroupFactors& group = groups[g];
      if (group.permanent) {
        const long double e = cases[static_cast<std::size_t>(group.firstCase)][q];
        const uint64_t bit = Bit(group.firstCase);
        high += ((up.unfavourable & bit) != 0 ? group.first : group.second) * e;
        low += ((down.unfavourable & bit) != 0 ? group.first : group.second) * e;
        continue;
      }
      // A term only for a present case whose factor is not zero (0 x an
      // infinite effect would not be zero).
      const int caseUp = chosenUp[g], caseDown = chosenDown[g];
      up.present |= caseUp >= 0 ? Bit(caseUp) : 0;
      down.present |= caseDown >= 0 ? Bit(caseDown) : 0;
      const long double factorUp = up.leadingGroup == static_cast<int16_t>(g) ? group.first : group.second;
      const long double factorDown = down.leadingGroup == static_cast<int16_t>(g) ? group.first : group.second;
      const long double eUp = cases[static_cast<std::size_t>(caseUp >= 0 ? caseUp : group.firstCase)][q];
      const long double eDown = cases[static_cast<std::size_t>(caseDown >= 0 ? caseDown : group.firstCase)][q];
      high += caseUp >= 0 && factorUp != 0 ? factorUp * eUp : 0;
      low += caseDown >= 0 && factorDown != 0 ? factorDown * eDown : 0;
    }
    largest[q] = {high, up};
    smallest[q] = {low, down};
  }
}

Envelope EnvelopeOf(std::span<const long double> effects, std::span<const ActionGroup> groups, Code code,
                    LimitState state) {
  return EnvelopeRule(groups, code, state).Of(effects);
}

}  // namespace combination
