// XML character data from raw bytes. The project title is bytes from the
// data file in no known encoding; written into the picture it must neither
// break the markup nor make the file ill-formed. Valid UTF-8 sequences of
// XML characters are kept, markup characters are escaped, and every other
// byte becomes U+FFFD, so any input gives well-formed XML.
#pragma once

#include <string>
#include <string_view>

namespace formats {

// Appends `bytes` to `out`: & < > " ' as entity references; tab, line feed,
// carriage return and every valid UTF-8 sequence of an XML character as they
// are; a control code, a stray or overlong byte, a surrogate, U+FFFE or
// U+FFFF as U+FFFD, one per offending byte.
void AppendXmlText(std::string& out, std::string_view bytes);

}  // namespace formats
