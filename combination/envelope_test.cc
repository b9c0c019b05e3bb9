/*
 * Checks the factor tables, a roof bar worked by hand, and the envelope against brute force.
 * EveryCombination lists every combination a limit state allows, ListedValue sums each one with
 * factors taken from ListedFactor, and ListedExtremeOf picks the largest or smallest of them.
 * Random bars then compare those extremes with EnvelopeOf, value to the bit, and compare the
 * combination wherever it is the only one with that value. The last test checks that
 * EnvelopeRule's many-quantity Of gives the same results as its single-quantity Of.
 */
#include "combination/envelope.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace combination {
namespace {

// The partial factors as NTC 2018 Tab. 2.6.I (A1/STR) and EN 1990
// Tab. A1.2(B) give them, and ψ of NTC 2018 Tab. 2.5.I.
TEST(CombinationFactors, PermanentFactorsOfBothCodes) {
  struct Row {
    Code code;
    LimitState state;
    Category category;
    long double unfavourable, favourable;
  };
  const Row rows[] = {
      {Code::kNtc2018, LimitState::kUltimate, Category::kG1, 1.3L, 1.0L},
      {Code::kNtc2018, LimitState::kUltimate, Category::kG2, 1.5L, 0.8L},
      {Code::kEc3, LimitState::kUltimate, Category::kG1, 1.35L, 1.0L},
      {Code::kEc3, LimitState::kUltimate, Category::kG2, 1.35L, 1.0L},
      {Code::kNtc2018, LimitState::kCharacteristic, Category::kG2, 1, 1},
      {Code::kEc3, LimitState::kFrequent, Category::kG1, 1, 1},
      {Code::kNtc2018, LimitState::kQuasiPermanent, Category::kG1, 1, 1},
  };
  // Each row is compared with exact equality, so PermanentFactorsOf must return these very long
  // double values (1.3L, not a double 1.3 widened to long double).
  for (const Row& row : rows) {
    const PermanentFactors factors = PermanentFactorsOf(row.code, row.state, row.category);
    EXPECT_EQ(factors.unfavourable, row.unfavourable);
    EXPECT_EQ(factors.favourable, row.favourable);
  }
  EXPECT_EQ(VariableFactor(LimitState::kUltimate), 1.5L);
  EXPECT_EQ(VariableFactor(LimitState::kCharacteristic), 1);
}

TEST(CombinationFactors, PsiOfTheVariableCategories) {
  struct Row {
    Category category;
    long double psi0, psi1, psi2;
  };
  const Row rows[] = {
      {Category::kA, 0.7L, 0.5L, 0.3L},     {Category::kB, 0.7L, 0.5L, 0.3L},
      {Category::kC, 0.7L, 0.7L, 0.6L},     {Category::kD, 0.7L, 0.7L, 0.6L},
      {Category::kE, 1.0L, 0.9L, 0.8L},     {Category::kF, 0.7L, 0.7L, 0.6L},
      {Category::kG, 0.7L, 0.5L, 0.3L},     {Category::kH, 0, 0, 0},
      {Category::kWind, 0.6L, 0.2L, 0},     {Category::kSnow, 0.5L, 0.2L, 0},
      {Category::kSnowHigh, 0.7L, 0.5L, 0.2L}, {Category::kTemperature, 0.6L, 0.5L, 0},
  };
  for (const Row& row : rows) {
    const Psi psi = DefaultPsi(row.category);
    EXPECT_EQ(psi.psi0, row.psi0);
    EXPECT_EQ(psi.psi1, row.psi1);
    EXPECT_EQ(psi.psi2, row.psi2);
    // Every category in the table is variable; only G1 and G2 are checked as permanent below.
    EXPECT_FALSE(IsPermanent(row.category));
  }
  EXPECT_TRUE(IsPermanent(Category::kG1));
  EXPECT_TRUE(IsPermanent(Category::kG2));
}

// A roof girder's bar by hand, NTC 2018: G1 -10, G2 -4, snow -20, wind
// from the left +6, from the right -3 (alternatives), category H -1.
// Largest compression: 1.3*(-10) + 1.5*(-4) + 1.5*(-20) + 1.5*0.6*(-3)
// + 1.5*0*(-1) = -13 - 6 - 30 - 2.7 = -51.7, snow leading.
// Largest force: 1.0*(-10) + 0.8*(-4) + 1.5*6 = -4.2, wind leading.
TEST(EnvelopeOf, RoofBarByHand) {
  const std::vector<ActionGroup> groups = {
      {Category::kG1, {}, 0, 1},
      {Category::kG2, {}, 1, 1},
      {Category::kSnow, DefaultPsi(Category::kSnow), 2, 1},
      {Category::kWind, DefaultPsi(Category::kWind), 3, 2},
      {Category::kH, DefaultPsi(Category::kH), 5, 1},
  };
  // The cases in order: G1 is 0, G2 is 1, snow is 2, wind from the left is 3, wind from the right
  // is 4 and H is 5. Wind's two files are alternatives because its group starts at 3 and counts 2.
  const std::vector<long double> effects = {-10, -4, -20, 6, -3, -1};
  const Envelope uls = EnvelopeOf(effects, groups, Code::kNtc2018, LimitState::kUltimate);
  EXPECT_NEAR(static_cast<double>(uls.smallest.value), -51.7, 1e-12);
  EXPECT_EQ(uls.smallest.combination.leadingGroup, 2);
  // Bits 0 and 1: both permanent cases take their unfavourable factor in the compression extreme.
  EXPECT_EQ(uls.smallest.combination.unfavourable, 0b11u);
  // The mask keeps the snow and wind cases 2..4. H (bit 5) has psi0 0, so it adds nothing whether
  // present or not, and it is left out of the check.
  EXPECT_EQ(uls.smallest.combination.present & 0b11100u, 0b10100u);  // snow, wind from the right
  EXPECT_NEAR(static_cast<double>(uls.largest.value), -4.2, 1e-12);
  EXPECT_EQ(uls.largest.combination.leadingGroup, 3);
  // Only bit 3, wind from the left, is present. Snow and H are absent because they would lower the
  // value, and both permanent cases are favourable.
  EXPECT_EQ(uls.largest.combination.present, 0b01000u);
  EXPECT_EQ(uls.largest.combination.unfavourable, 0u);

  // Service, characteristic: -10 - 4 - 20 - 0.6*3 = -35.8; frequent:
  // -14 + 0.2*(-20) + 0 = -18 (snow leading with psi1); quasi-permanent: -14.
  EXPECT_NEAR(static_cast<double>(EnvelopeOf(effects, groups, Code::kNtc2018, LimitState::kCharacteristic).smallest.value),
              -35.8, 1e-12);
  EXPECT_NEAR(static_cast<double>(EnvelopeOf(effects, groups, Code::kNtc2018, LimitState::kFrequent).smallest.value),
              -18.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(EnvelopeOf(effects, groups, Code::kNtc2018, LimitState::kQuasiPermanent).smallest.value),
              -14.0, 1e-12);
  // EN 1990: 1.35*(-14) - 30 - 2.7 = -51.6.
  EXPECT_NEAR(static_cast<double>(EnvelopeOf(effects, groups, Code::kEc3, LimitState::kUltimate).smallest.value), -51.6,
              1e-12);
}

// ---- the brute force: every combination the code allows, listed ----

// The factor of each case in one listed combination, from the rules as
// written: permanent γ_sup or γ_inf; the leading variable γ_Q (ψ1 in the
// frequent state), the others γ_Q ψ0 (ψ2 frequent, ψ2 quasi-permanent).
long double ListedFactor(const ActionGroup& group, int g, int c, const Combination& combination, Code code,
                         LimitState state) {
  // The bit of case c, as tested in the unfavourable and present masks.
  const uint64_t bit = uint64_t{1} << c;
  if (IsPermanent(group.category)) {
    // In the service states every permanent case takes factor 1, whatever its unfavourable bit
    // says.
    if (state != LimitState::kUltimate) return 1;
    const bool worse = (combination.unfavourable & bit) != 0;
    if (code == Code::kEc3) return worse ? 1.35L : 1.0L;
    if (group.category == Category::kG1) return worse ? 1.3L : 1.0L;
    return worse ? 1.5L : 0.8L;
  }
  // A variable case that is not present gets factor 0, so a group's files other than the chosen
  // one drop out.
  if ((combination.present & bit) == 0) return 0;
  const bool leading = combination.leadingGroup == g;
  switch (state) {
    case LimitState::kUltimate: return leading ? 1.5L : 1.5L * group.psi.psi0;
    case LimitState::kCharacteristic: return leading ? 1 : 1 * group.psi.psi0;
    // Frequent: the leading action takes psi1 and the others psi2, with no gamma factor.
    case LimitState::kFrequent: return leading ? group.psi.psi1 : group.psi.psi2;
    // Quasi-permanent: every present variable takes psi2, and leadingGroup plays no part.
    case LimitState::kQuasiPermanent: return group.psi.psi2;
  }
  return 0;
}

long double ListedValue(const std::vector<long double>& effects, const std::vector<ActionGroup>& groups,
                        const Combination& combination, Code code, LimitState state) {
  long double value = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (int c = groups[g].firstCase; c < groups[g].firstCase + groups[g].caseCount; ++c) {
      const long double factor = ListedFactor(groups[g], static_cast<int>(g), c, combination, code, state);
      // A case with factor 0 is left out, not added as 0 times its effect. The rest are added in
      // case order, the order in which the header says the envelope sums, so a combination always
      // gives the same bits.
      if (factor != 0) value += factor * effects[static_cast<std::size_t>(c)];
    }
  }
  return value;
}

// Every combination: each permanent case favourable or not (in the
// ultimate state; the service states have one factor), each variable
// action absent or one of its files, the leading one any present action
// (none in the quasi-permanent state).
std::vector<Combination> EveryCombination(const std::vector<ActionGroup>& groups, LimitState state) {
  // Starts from one empty combination, and each group multiplies the list. A permanent group
  // doubles it in the ultimate state, and a variable group multiplies it by caseCount+1 (absent or
  // one file). For the roof bar in the ultimate state: 2*2*2*3*2 = 48 before the leaders are
  // added.
  std::vector<Combination> all = {Combination{}};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    std::vector<Combination> next;
    for (const Combination& partial : all) {
      if (IsPermanent(groups[g].category) && state != LimitState::kUltimate) {
        next.push_back(partial);  // one factor, 1, in the service states
        continue;
      }
      if (IsPermanent(groups[g].category)) {
        Combination worse = partial;
        worse.unfavourable |= uint64_t{1} << groups[g].firstCase;
        next.push_back(partial);
        next.push_back(worse);
        continue;
      }
      next.push_back(partial);  // absent
      for (int c = groups[g].firstCase; c < groups[g].firstCase + groups[g].caseCount; ++c) {
        Combination with = partial;
        with.present |= uint64_t{1} << c;
        next.push_back(with);
      }
    }
    all = std::move(next);
  }
  // The quasi-permanent state has no leading action, so the list stands as built, every
  // leadingGroup -1.
  if (state == LimitState::kQuasiPermanent) return all;
  std::vector<Combination> led;
  for (const Combination& combination : all) {
    // A combination with no variable present is kept once, with no leader. One with variables
    // present is kept only as copies, one per present variable group taken as leader.
    if (combination.present == 0) led.push_back(combination);
    for (std::size_t g = 0; g < groups.size(); ++g) {
      // The group's cases as a mask: caseCount ones shifted up to firstCase, e.g. wind with 2
      // cases from 3 gives 0b11000.
      const uint64_t cases = ((uint64_t{1} << groups[g].caseCount) - 1) << groups[g].firstCase;
      if (IsPermanent(groups[g].category) || (combination.present & cases) == 0) continue;
      Combination leading = combination;
      leading.leadingGroup = static_cast<int16_t>(g);
      led.push_back(leading);
    }
  }
  return led;
}

struct ListedExtreme {
  long double value = 0;
  Combination combination;
  // Counts later combinations whose value equals the best; it restarts at 0 whenever a strictly
  // better one is found.
  int ties = 0;  // other combinations with the same value
};

ListedExtreme ListedExtremeOf(const std::vector<long double>& effects, const std::vector<ActionGroup>& groups,
                              const std::vector<Combination>& combinations, Code code, LimitState state, int sign) {
  ListedExtreme best;
  bool first = true;
  for (const Combination& combination : combinations) {
    const long double value = ListedValue(effects, groups, combination, code, state);
    // The sign turns one comparison into both searches: +1 keeps the largest, -1 the smallest.
    // Among equal values the first listed wins, so when ties is above 0 the envelope may rightly
    // report a different combination.
    if (first || sign * value > sign * best.value) {
      best = {value, combination, 0};
      first = false;
    } else if (value == best.value) {
      ++best.ties;
    }
  }
  return best;
}

// Random girders' bars: 1-2 permanent cases, 1-4 variable actions with 1-3
// alternatives each, effects of either sign; every limit state, both codes.
TEST(EnvelopeOf, SameExtremesAndCombinationsAsEveryCombinationListed) {
  const Category variables[] = {Category::kA, Category::kC, Category::kE, Category::kH, Category::kWind,
                                Category::kSnow, Category::kSnowHigh, Category::kTemperature};
  // A fixed seed, so a failing trial repeats with the same bars.
  std::mt19937_64 random(20261213);
  std::uniform_int_distribution<int> permanentCount(1, 2), variableCount(1, 4), alternatives(1, 3), category(0, 7);
  std::uniform_real_distribution<double> effect(-100, 100);
  int compared = 0, combinationsCompared = 0;
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<ActionGroup> groups;
    int cases = 0;
    const int permanent = permanentCount(random);
    // Cases are numbered consecutively: G1, then G2 when drawn, one case each, then each variable
    // group taking its `files` cases.
    for (int p = 0; p < permanent; ++p) groups.push_back({p == 0 ? Category::kG1 : Category::kG2, {}, cases++, 1});
    const int variable = variableCount(random);
    for (int v = 0; v < variable; ++v) {
      const Category c = variables[category(random)];
      const int files = alternatives(random);
      groups.push_back({c, DefaultPsi(c), cases, files});
      cases += files;
    }
    std::vector<long double> effects;
    // Drawn as doubles and widened, so every effect is exact in long double.
    for (int c = 0; c < cases; ++c) effects.push_back(static_cast<long double>(effect(random)));
    for (const Code code : {Code::kNtc2018, Code::kEc3}) {
      for (const LimitState state : {LimitState::kUltimate, LimitState::kCharacteristic, LimitState::kFrequent,
                                     LimitState::kQuasiPermanent}) {
        const std::vector<Combination> every = EveryCombination(groups, state);
        const Envelope envelope = EnvelopeOf(effects, groups, code, state);
        for (const int sign : {+1, -1}) {
          const ListedExtreme listed = ListedExtremeOf(effects, groups, every, code, state, sign);
          const Extreme& found = sign > 0 ? envelope.largest : envelope.smallest;
          // The value must match exactly, and recomputing the found combination's value by the
          // listed rules must give the same bits, as the header promises.
          ASSERT_EQ(found.value, listed.value) << "trial " << trial << " state " << static_cast<int>(state);
          ASSERT_EQ(ListedValue(effects, groups, found.combination, code, state), found.value);
          ++compared;
          // The combination is compared only for an extreme reached in just one way. A psi of 0
          // (H, or psi2 of wind and snow) makes present and absent give the same value.
          if (listed.ties == 0) {
            EXPECT_EQ(found.combination, listed.combination) << "trial " << trial;
            ++combinationsCompared;
          }
        }
      }
    }
  }
  // Most extremes have one combination only (ties come from psi = 0).
  EXPECT_GT(combinationsCompared, compared / 2);
}

// Many quantities at once give what each gives alone, to the bit.
TEST(EnvelopeRule, ManyQuantitiesAtOnceAsEachAlone) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> effect(-50, 50);
  const std::vector<ActionGroup> groups = {{Category::kG1, {}, 0, 1},
                                           {Category::kG2, {}, 1, 1},
                                           {Category::kWind, DefaultPsi(Category::kWind), 2, 3},
                                           {Category::kSnow, DefaultPsi(Category::kSnow), 5, 1}};
  constexpr std::size_t kQuantities = 200, kCases = 6;
  std::vector<std::vector<long double>> byCase(kCases, std::vector<long double>(kQuantities));
  for (auto& row : byCase) {
    // About one effect in ten is exactly 0, so many combinations tie; the test then checks that
    // both calls still report the same combination.
    for (long double& e : row) e = random() % 10 == 0 ? 0 : static_cast<long double>(effect(random));
  }
  // rows[c] points at case c's effects on all quantities, the layout the many-quantity Of reads.
  const long double* rows[kCases];
  for (std::size_t c = 0; c < kCases; ++c) rows[c] = byCase[c].data();
  for (const LimitState state : {LimitState::kUltimate, LimitState::kFrequent, LimitState::kQuasiPermanent}) {
    const EnvelopeRule rule(groups, Code::kNtc2018, state);
    std::vector<Extreme> largest(kQuantities), smallest(kQuantities);
    rule.Of(rows, kQuantities, largest, smallest);
    for (std::size_t q = 0; q < kQuantities; ++q) {
      std::vector<long double> effects;
      for (std::size_t c = 0; c < kCases; ++c) effects.push_back(byCase[c][q]);
      const Envelope alone = rule.Of(effects);
      EXPECT_EQ(largest[q].value, alone.largest.value) << q;
      EXPECT_EQ(largest[q].combination, alone.largest.combination) << q;
      EXPECT_EQ(smallest[q].value, alone.smallest.value) << q;
      EXPECT_EQ(smallest[q].combination, alone.smallest.combination) << q;
    }
  }
}

}  // namespace
}  // namespace combination
