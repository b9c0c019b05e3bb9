// The text the report prints for a result: rounded by RoundTo3, three
// decimals, no field width. The export carries it beside each exact value.
#pragma once

#include "core/solver.h"
#include "text/fixed_field.h"

namespace exporter {

inline text::FixedField PrintedText(long double value) { return text::FixedField(core::RoundTo3(value), 0, 3); }

}  // namespace exporter
