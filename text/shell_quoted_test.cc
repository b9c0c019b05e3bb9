// A name that prints safely is shown as typed; any control byte or byte
// outside well-formed UTF-8 puts the whole name in the shell's $'...' form,
// which a shell reads back as the same bytes.
#include "text/shell_quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShellQuoted, QuotesOnlyNamesThatWouldNotPrintSafely) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"disegno.svg", "disegno.svg"},
      {"con spazi e l'apostrofo.svg", "con spazi e l'apostrofo.svg"},
      {"citt\xc3\xa0/\xe6\xbc\xa2.svg", "citt\xc3\xa0/\xe6\xbc\xa2.svg"},  // well-formed UTF-8
      {"a\nb.svg", "$'a\\nb.svg'"},
      {"\x1b[31mrosso", "$'\\E[31mrosso'"},
      {"tab\there\r", "$'tab\\there\\r'"},
      {"l'a\x01\\b", "$'l\\'a\\x01\\\\b'"},
      {"lone\xc3.svg", "$'lone\\xc3.svg'"},
      {"del\x7f", "$'del\\x7f'"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(text::ShellQuoted(c.name), c.shown) << c.shown;
}

}  // namespace
