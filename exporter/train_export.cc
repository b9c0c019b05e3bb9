/*
 * Writes a load train's envelope results into a TextBuilder, as a "train" member for the JSON
 * document or as an envelope CSV table. ComputeTrainExport must run first, since it fills the
 * results that both writers read. Each writer asks the builder for room for a row, writes into it
 * through the Put helpers, and hands the end pointer back through Commit. A JSON row gets largest
 * tension and compression, the head's x and a direction sign, or nulls where the extreme never
 * occurs. A CSV row gets the same values, or empty fields where the extreme never occurs.
 */
#include "exporter/train_export.h"

#include <memory>
#include <string_view>

#include "core/workers.h"
#include "exporter/bar_ends_text.h"

namespace exporter {

namespace {

using Extreme = core::TrainExtreme<long double>;
using Envelope = core::TrainEnvelope<long double>;

// The room of a row: its literals and six numbers.
constexpr std::size_t kRowRoom = 320 + 8 * kNumberRoom;

// The reactions in the order the CSV gives them.
constexpr core::ReactionIndex kReactionOrder[] = {core::kPinFx, core::kPinFy, core::kRollerFy};
// Column and key names, matched by position to kReactionOrder.
constexpr std::string_view kReactionNames[] = {"pin_fx", "pin_fy", "roller_fy"};

// Callers reach this only when direction is non-zero, so any negative value prints as "-".
const char* DirectionText(int direction) { return direction > 0 ? "+" : "-"; }

// "NAME": v, "NAME_at_x": x, "NAME_direction": "+", nulls when it never comes.
char* PutJsonExtreme(char* at, std::string_view name, std::string_view side, const Extreme& e, NumberCache& cache) {
  at = Put(at, "\"");
  at = Put(at, name);
  at = Put(at, "\": ");
  // Direction 0 marks an extreme that never occurs, so value, position and direction are all
  // written as null.
  at = e.direction == 0 ? Put(at, "null") : PutJsonNumber(at, e.value, cache);
  at = Put(at, ", \"");
  // The side, not the name, prefixes the position and direction keys: "max_tension" pairs with
  // "tension_at_x" and "tension_direction".
  at = Put(at, side);
  at = Put(at, "_at_x\": ");
  at = e.direction == 0 ? Put(at, "null") : PutJsonNumber(at, e.head, cache);
  at = Put(at, ", \"");
  at = Put(at, side);
  at = Put(at, "_direction\": ");
  if (e.direction == 0) return Put(at, "null");
  at = Put(at, "\"");
  at = Put(at, DirectionText(e.direction));
  return Put(at, "\"");
}

char* PutJsonEnvelope(char* at, const Envelope& e, NumberCache& cache) {
  at = PutJsonExtreme(at, "max_tension", "tension", e.tension, cache);
  at = Put(at, ", ");
  return PutJsonExtreme(at, "max_compression", "compression", e.compression, cache);
}

// Each element reserves 2 + kNumberRoom, enough for the ", " separator that every element but the
// first gets. The trailing ",\n" is needed because more members always follow.
void AppendNumbers(TextBuilder& out, std::string_view name, const std::vector<long double>& values, NumberCache& cache) {
  out.Append("    \"");
  out.Append(name);
  out.Append("\": [");
  for (std::size_t i = 0; i < values.size(); ++i) {
    char* p = out.Room(2 + kNumberRoom);
    if (i > 0) p = Put(p, ", ");
    out.Commit(PutJsonNumber(p, values[i], cache));
  }
  out.Append("],\n");
}

void AppendTrainHead(TextBuilder& out, const TrainExport& t, NumberCache& cache) {
  AppendNumbers(out, "loads", t.train.loads, cache);
  AppendNumbers(out, "spacings", t.spacings, cache);
  char* p = Put(out.Room(32 + kNumberRoom), "    \"factor\": ");
  out.Commit(Put(PutJsonNumber(p, t.train.factor, cache), ",\n"));
  out.Append("    \"load_nodes\": [");
  // Load nodes are written as integers, in the deck's own order.
  for (std::size_t m = 0; m < t.deck.nodes.size(); ++m) {
    char* q = out.Room(2 + kNumberRoom);
    if (m > 0) q = Put(q, ", ");
    out.Commit(PutInteger(q, t.deck.nodes[m]));
  }
  out.Append("],\n");
}

// v,x,d or three empty fields.
char* PutCsvExtreme(char* at, const Extreme& e, NumberCache& cache) {
  // Two commas make three empty fields, for value, position and direction.
  if (e.direction == 0) return Put(at, ",,");
  at = PutCsvNumber(at, e.value, cache);
  *at++ = ',';
  at = PutCsvNumber(at, e.head, cache);
  *at++ = ',';
  return Put(at, DirectionText(e.direction));
}

char* PutCsvEnvelope(char* at, const Envelope& e, NumberCache& cache) {
  at = PutCsvExtreme(at, e.tension, cache);
  *at++ = ',';
  at = PutCsvExtreme(at, e.compression, cache);
  *at++ = '\n';
  return at;
}

}  // namespace

void ComputeTrainExport(const core::TrussModel<long double>& girder, TrainExport& train) {
  train.results = core::ComputeTrainEnvelope(girder, train.deck, train.train, core::Workers());
}

void AppendTrainJson(TextBuilder& out, const TrainExport& t) {
  // One cache is shared by every number written in this call.
  const auto cache = std::make_unique<NumberCache>();
  out.Append(",\n  \"train\": {\n");
  AppendTrainHead(out, t, *cache);
  out.Append("    \"reactions\": {");
  for (std::size_t r = 0; r < 3; ++r) {
    char* p = out.Room(kRowRoom);
    // Only the first reaction omits the leading comma.
    p = Put(p, r == 0 ? "\n      \"" : ",\n      \"");
    p = Put(p, kReactionNames[r]);
    p = Put(p, "\": {");
    p = PutJsonEnvelope(p, t.results.reactions[static_cast<std::size_t>(kReactionOrder[r])], *cache);
    out.Commit(Put(p, "}"));
  }
  out.Append("\n    },\n    \"bars\": [");
  // Bars are numbered from 1, so index 0 of results.bars is never written.
  for (std::size_t k = 1; k < t.results.bars.size(); ++k) {
    char* p = PutJsonBarEnds(Put(out.Room(kRowRoom), k == 1 ? "\n      {" : ",\n      {"), static_cast<int32_t>(k));
    p = Put(p, ", ");
    p = PutJsonEnvelope(p, t.results.bars[k], *cache);
    out.Commit(Put(p, "}"));
  }
  out.Append("\n    ]\n  }");
}

void AppendTrainEnvelopeCsv(TextBuilder& out, const TrainExport& t) {
  const auto cache = std::make_unique<NumberCache>();
  out.Append("bar,from,to,max_tension,tension_at_x,tension_direction,max_compression,compression_at_x,"
             "compression_direction\n");
  for (std::size_t k = 1; k < t.results.bars.size(); ++k) {
    char* p = PutCsvBarEnds(out.Room(kRowRoom), static_cast<int32_t>(k));
    out.Commit(PutCsvEnvelope(p, t.results.bars[k], *cache));
  }
  for (std::size_t r = 0; r < 3; ++r) {
    // The reaction's name fills the bar column, and ",,," leaves the from and to fields empty
    // before the envelope fields.
    char* p = Put(out.Room(kRowRoom), kReactionNames[r]);
    p = Put(p, ",,,");
    out.Commit(PutCsvEnvelope(p, t.results.reactions[static_cast<std::size_t>(kReactionOrder[r])], *cache));
  }
}

}  // namespace exporter
