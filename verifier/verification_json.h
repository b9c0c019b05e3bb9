// The results of trussverify as one JSON document for scripts: the code
// and its partial factors, the steel, the units, the sections, every bar
// with its design forces, resistances, slenderness, chi, utilisation and
// verdict, the design reactions; with load cases, the cases, each bar's
// ultimate combinations, the reactions' ultimate envelope and every
// service state's envelope of bars and reactions. Keys in English as the export's; every
// number the shortest decimal that reads back to the same 80-bit value;
// forces in the data file's force unit, bar and buckling lengths in its
// length unit, section sizes in mm, areas in mm^2, stresses in MPa. A value
// that does not apply is null.
#pragma once

#include <string>

#include "formats/text_builder.h"
#include "verifier/design_results.h"

namespace verifier {

void AppendVerificationJson(formats::TextBuilder& out, const std::string& title, const DesignResults& results);

}  // namespace verifier
