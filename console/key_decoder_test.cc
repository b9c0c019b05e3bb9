// The key decoder: which bytes make one key and how a lone Esc is told from
// a sequence. Which keys fill two key waits is tested through the key wait
// itself, on a terminal (console_pty_test.cc).
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include "testsupport/scripted_keys.h"

namespace console {
namespace {

// One table row: the byte runs fed to the decoder and the key kinds they must decode to, in order.
// The case names treat the break between two strings of `runs` as a pause longer than the sequence
// wait.
struct DecodeCase {
  const char* name;
  std::vector<std::string> runs;
  std::vector<KeyKind> keys;
};

// Decodes keys until kEndOfInput and returns the kinds before it. The final kEndOfInput is never
// in the list, so an empty list means no key at all.
std::vector<KeyKind> DecodeAll(std::vector<std::string> runs) {
  ScriptedKeyBytes bytes(std::move(runs));
  KeyDecoder decoder(bytes);
  std::vector<KeyKind> kinds;
  for (;;) {
    const Key key = decoder.Next();
    if (key.kind == KeyKind::kEndOfInput) return kinds;
    kinds.push_back(key.kind);
  }
}

TEST(KeyDecoder, DecodesEachKeyOfTheTable) {
  using K = KeyKind;
  // In "overlong sequence", the decoder takes 16 digits after ESC [, then gives up with
  // kOtherSequence. The 4 digits and the '~' that are left come as 5 character keys. In "Esc Esc",
  // the second Esc is kept back and starts the Right sequence.
  const DecodeCase cases[] = {
      {"plain bytes", {"a\r\x7f"}, {K::kCharacter, K::kCharacter, K::kCharacter}},
      {"CSI arrows", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, {K::kUp, K::kDown, K::kRight, K::kLeft}},
      {"SS3 arrows", {"\x1bOA\x1bOD"}, {K::kUp, K::kLeft}},
      {"Home and End letters", {"\x1b[H\x1b[F\x1bOH\x1bOF"}, {K::kHome, K::kEnd, K::kHome, K::kEnd}},
      {"Home and End numbers", {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~"}, {K::kHome, K::kEnd, K::kHome, K::kEnd}},
      {"function keys", {"\x1bOP\x1b[15~\x1b[24~\x1b[[A"}, {K::kFunction, K::kFunction, K::kFunction, K::kFunction}},
      {"modifiers ignored", {"\x1b[1;5C\x1b[1;2H"}, {K::kRight, K::kHome}},
      {"other sequences", {"\x1b[3~\x1b[5~\x1b[Z"}, {K::kOtherSequence, K::kOtherSequence, K::kOtherSequence}},
      {"lone Esc before a pause", {"\x1b", "a"}, {K::kEscape, K::kCharacter}},
      {"lone Esc at the end", {"\x1b"}, {K::kEscape}},
      {"Esc then a plain byte: Alt with a key", {"\x1bx\x1b\x7f"}, {K::kAlt, K::kAlt}},
      {"Alt with a UTF-8 character", {"\x1b\xc3\xa0" "a"}, {K::kAlt, K::kCharacter}},
      {"UTF-8 characters of 2, 3 and 4 bytes", {"\xc3\xa0\xe2\x82\xac\xf0\x9f\x98\x80"},
       {K::kUtf8Character, K::kUtf8Character, K::kUtf8Character}},
      {"malformed bytes stand alone", {"\x80\xc3x\xe0\x80\xed\xa0\xc0\xff"},
       {K::kCharacter, K::kCharacter, K::kCharacter, K::kCharacter, K::kCharacter, K::kCharacter,
        K::kCharacter, K::kCharacter, K::kCharacter}},
      {"character cut by a pause", {"\xc3", "\xa0"}, {K::kCharacter, K::kCharacter}},
      {"Esc Esc", {"\x1b\x1b[C"}, {K::kEscape, K::kRight}},
      {"sequence cut by a pause", {"\x1b[1", "x"}, {K::kOtherSequence, K::kCharacter}},
      {"overlong sequence", {"\x1b[11111111111111111111~"}, {K::kOtherSequence, K::kCharacter, K::kCharacter, K::kCharacter,
                                                            K::kCharacter, K::kCharacter}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeAll(c.runs), c.keys) << c.name;
  }
}

// 0x13 is a control code. 0xe8 is a lead byte with no byte after it, so it stands alone as
// kCharacter with its own code.
TEST(KeyDecoder, KeepsTheByteOfACharacterKey) {
  ScriptedKeyBytes bytes({"\x13\xe8"});
  KeyDecoder decoder(bytes);
  EXPECT_EQ(decoder.Next().code, 0x13);
  EXPECT_EQ(decoder.Next().code, 0xe8);
}

// For Alt with the plain byte 'q', Next fills `bytes` with that byte itself, so text() is "q" and
// not empty.
TEST(KeyDecoder, KeepsTheBytesOfAUtf8CharacterAndOfAnAltKey) {
  ScriptedKeyBytes bytes({"\xe2\x82\xac\x1b\xc3\xa0\x1bq"});
  KeyDecoder decoder(bytes);
  EXPECT_EQ(decoder.Next().text(), "\xe2\x82\xac");
  EXPECT_EQ(decoder.Next().text(), "\xc3\xa0");
  EXPECT_EQ(decoder.Next().text(), "q");
}

}  // namespace
}  // namespace console
