// The columns a terminal gives a character: two for a wide one (East Asian
// Wide and Fullwidth: Chinese, Japanese, Korean, many symbols), none for a
// combining mark (it joins the character before it), one for any other,
// from the table generated from Unicode's data (char_width_table.h).
#pragma once

namespace text {

int CharacterWidth(char32_t code);

// A combining mark: no column of its own; the line editor moves and deletes
// it with the character before it.
bool IsCombiningMark(char32_t code);

}  // namespace text
