// Tests of the XML text of raw bytes: a table of byte strings with their
// exact output, covering markup characters, control codes and every kind of
// broken UTF-8; then random byte strings, whose output must always be
// accepted by an XML parser.
#include "formats/xml_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "testsupport/external_tools.h"
#include "testsupport/scratch_folder.h"

using namespace formats;

namespace {

// The UTF-8 form of U+FFFD, which AppendXmlText writes once per offending byte; a std::string so
// expected outputs can be built with +.
const std::string kFffd = "\xEF\xBF\xBD";

// Starts from an empty string so the result is exactly what AppendXmlText appended.
std::string Xml(std::string_view bytes) {
  std::string out;
  AppendXmlText(out, bytes);
  return out;
}

// Bytes are std::string so an embedded NUL survives; the control-code case splits its literal
// because a hex escape would swallow a following letter, and sets length 5 then appends the NUL.
// Broken sequences give one replacement per byte: in "\xE0\x80\xAF" the lead is refused, then each
// continuation byte alone.
TEST(XmlText, TableOfByteStrings) {
  const struct {
    const char* what;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"plain text and blanks", "  Capriata 1  ", "  Capriata 1  "},
      {"markup characters", "A&B <c> \"d\" 'e'", "A&amp;B &lt;c&gt; &quot;d&quot; &apos;e&apos;"},
      {"entity-like text is escaped again", "&amp;", "&amp;amp;"},
      {"tab, line feed, carriage return kept", "a\tb\nc\rd", "a\tb\nc\rd"},
      {"control codes replaced",
       std::string("a\x01"
                   "b\x1f"
                   "c",
                   5) +
           std::string(1, '\0'),
       "a" + kFffd + "b" + kFffd + "c" + kFffd},
      {"DEL is an XML character", "\x7f", "\x7f"},
      {"two, three and four byte characters", "\xC3\xA8 \xE2\x82\xAC \xF0\x9F\x8F\x97",
       "\xC3\xA8 \xE2\x82\xAC \xF0\x9F\x8F\x97"},
      {"largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"Latin-1 byte alone", "perch\xE8", "perch" + kFffd},
      {"stray continuation bytes", "\x80\xBF", kFffd + kFffd},
      {"overlong two byte forms", "\xC0\xAF\xC1\xBF", kFffd + kFffd + kFffd + kFffd},
      {"overlong three byte form", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
      {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"invalid lead bytes", "\xF5\xFF", kFffd + kFffd},
      {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF",
       kFffd + kFffd + kFffd + kFffd + kFffd + kFffd},
      {"sequence cut at the end", "ab\xE2\x82", "ab" + kFffd + kFffd},
      {"sequence broken by ASCII", "\xE2<", kFffd + "&lt;"},
      {"replacement character itself is kept", kFffd, kFffd},
  };
  // The case name tags a failure, so the message shows which case it came from.
  for (const auto& c : cases) EXPECT_EQ(Xml(c.bytes), c.expected) << c.what;
}

// Existing text is left as it is: the "<t>" already in `out` stays unescaped.
TEST(XmlText, AppendsToWhatIsThere) {
  std::string out = "<t>";
  AppendXmlText(out, "<");
  EXPECT_EQ(out, "<t>&lt;");
}

// Random bytes, biased towards the interesting ones, inside an element and
// inside an attribute value: the parser must accept every document.
TEST(XmlText, RandomBytesAlwaysGiveWellFormedXml) {
  testsupport::ScratchFolder folder("xml");
  // A fixed seed, so a failing document is the same on every run.
  std::mt19937 random(20240611);
  // Markup characters, kept controls, control codes, DEL, and continuation and lead bytes of the
  // table's broken forms.
  const std::string interesting =
      "&<>\"'\t\r\n\x01\x1f\x7f\x80\xBF\xC0\xC3\xE0\xED\xEF\xF0\xF4\xFF";
  std::vector<std::filesystem::path> files;
  for (int document = 0; document < 200; ++document) {
    std::string bytes;
    // Lengths 0..39, so an empty input is among them.
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) {
      // Half the bytes come from `interesting`, half uniformly from all 256 values.
      bytes += random() % 2 ? interesting[random() % interesting.size()]
                            : static_cast<char>(random() % 256);
    }
    // The same bytes go into a double-quoted attribute value and into element content; in the
    // attribute, &quot; is what keeps the value from closing early.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<t a=\"";
    AppendXmlText(xml, bytes);
    xml += "\">";
    AppendXmlText(xml, bytes);
    xml += "</t>\n";
    files.push_back(folder / ("d" + std::to_string(document) + ".xml"));
    folder.Put(files.back().filename().string(), xml);
  }
  // All 200 files are checked in one call; an empty result means no problems were reported.
  EXPECT_EQ(testsupport::XmlProblems(files), "");
}

}  // namespace
