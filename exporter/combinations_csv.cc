/*
 * Writes the envelope table into a TextBuilder row by row. Each row starts with the limit state's
 * key. It then has either the bar's number and end nodes or a reaction name with two empty
 * columns, and Extremes closes it with the largest and the smallest value, each followed by the
 * name of its combination. Numbers and separators are written into room reserved from the builder
 * and then committed, while combination names are appended as CSV fields. One NumberCache serves
 * every number of the table.
 */
#include "exporter/combinations_csv.h"

#include <memory>
#include <string>

#include "core/truss_model.h"
#include "exporter/bar_ends_text.h"
#include "verification/combination_text.h"

namespace exporter {

namespace {

// Room reserved before each fixed-width write: 64 characters plus two numbers' worth.
constexpr std::size_t kRowRoom = 64 + 2 * kNumberRoom;

void Extremes(TextBuilder& out, const verification::VerificationPlan& plan, const verification::CombinedForces& forces,
              const verification::StateEnvelope& state, std::size_t q, NumberCache& cache) {
  // Each number and its commas go into reserved room, which is committed before the combination's
  // name is appended as a CSV field; fresh room is then reserved for the next part.
  char* p = out.Room(kRowRoom);
  p = PutCsvNumber(p, state.largest[q].value, cache);
  *p++ = ',';
  out.Commit(p);
  AppendCsvField(out, verification::NamedCombination(plan, forces, state.state, state.largest[q].combination));
  p = out.Room(kRowRoom);
  *p++ = ',';
  p = PutCsvNumber(p, state.smallest[q].value, cache);
  *p++ = ',';
  out.Commit(p);
  AppendCsvField(out, verification::NamedCombination(plan, forces, state.state, state.smallest[q].combination));
  out.Append("\n");
}

}  // namespace

void AppendCombinationsCsv(TextBuilder& out, const verification::VerificationPlan& plan,
                           const verification::CombinedForces& forces) {
  const auto cache = std::make_unique<NumberCache>();
  out.Append("state,bar,from,to,max,max_combination,min,min_combination\n");
  for (const verification::StateEnvelope& state : forces.states) {
    const std::string head = std::string(verification::StateKey(state.state)) + ",";
    for (int32_t k = 1; k <= forces.barCount; ++k) {
      out.Append(head);
      out.Commit(PutCsvBarEnds(out.Room(kRowRoom), k));
      Extremes(out, plan, forces, state, verification::CombinedForces::QuantityOfBar(k), *cache);
    }
    // Reaction rows follow the bar rows of each state, in the order pin_fx, pin_fy, roller_fy.
    const std::pair<const char*, verification::ReactionQuantity> reactions[] = {
        {"pin_fx", verification::kPinFx}, {"pin_fy", verification::kPinFy}, {"roller_fy", verification::kRollerFy}};
    for (const auto& [name, quantity] : reactions) {
      out.Append(head);
      out.Append(name);
      // The name stands in the bar column, and ",,," leaves from and to empty and closes the to
      // column, matching the "k,a,b," that PutCsvBarEnds gives a bar row.
      out.Append(",,,");
      Extremes(out, plan, forces, state, forces.QuantityOf(quantity), *cache);
    }
  }
}

}  // namespace exporter
