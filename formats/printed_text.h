// The value as the report prints it: rounded by RoundTo3 and written with
// three decimals in a field of the given width (0: no leading blanks). The
// report, the prompt's pages, the pictures and the export's "printed" texts
// all take it from here, so they always agree.
#pragma once

#include "core/solver.h"
#include "text/fixed_field.h"

namespace formats {

template <class Real>
text::FixedField PrintedText(Real value, int width = 0) {
  return text::FixedField(core::RoundTo3(value), width, 3);
}

}  // namespace formats
