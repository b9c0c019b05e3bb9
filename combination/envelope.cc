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

// The extreme on the side of `sign` (+1 the largest value, -1 the smallest).
Extreme ExtremeOf(std::span<const long double> effects, std::span<const ActionGroup> groups, Code code,
                  LimitState state, int sign) {
  Combination combination;
  long double bestGain = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const ActionGroup& group = groups[g];
    if (IsPermanent(group.category)) {
      const PermanentFactors factors = PermanentFactorsOf(code, state, group.category);
      const long double e = effects[static_cast<std::size_t>(group.firstCase)];
      if (sign * factors.unfavourable * e > sign * factors.favourable * e) combination.unfavourable |= Bit(group.firstCase);
      continue;
    }
    int worst = group.firstCase;
    for (int c = group.firstCase + 1; c < group.firstCase + group.caseCount; ++c) {
      if (sign * effects[static_cast<std::size_t>(c)] > sign * effects[static_cast<std::size_t>(worst)]) worst = c;
    }
    const long double e = sign * effects[static_cast<std::size_t>(worst)];
    if (!(e > 0)) continue;  // it would only help: absent
    combination.present |= Bit(worst);
    if (state == LimitState::kQuasiPermanent) continue;  // no leading action
    const VariableFactors factors = VariableFactorsOf(group, state);
    const long double gain = (factors.leading - factors.accompanying) * e;
    if (combination.leadingGroup < 0 || gain > bestGain) {
      combination.leadingGroup = static_cast<int16_t>(g);
      bestGain = gain;
    }
  }
  return {ValueOf(combination, effects, groups, code, state), combination};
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

Envelope EnvelopeOf(std::span<const long double> effects, std::span<const ActionGroup> groups, Code code,
                    LimitState state) {
  return {ExtremeOf(effects, groups, code, state, +1), ExtremeOf(effects, groups, code, state, -1)};
}

}  // namespace combination
