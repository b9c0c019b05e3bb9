// Tests of the command line: a table of argument lists with the command and
// names they give, and a table of data-file names with their default
// picture names.
#include "draw/draw_arguments.h"

#include <gtest/gtest.h>

#include <vector>

using namespace draw;

namespace {

// ParseDrawArguments skips argv[0], so a program name is put first; words is a copy, so the cases'
// own lists stay unchanged.
DrawArguments Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "trussdraw");
  return ParseDrawArguments(static_cast<int>(words.size()), words.data());
}

// Each row holds the words after the program's name and the command, data file and picture
// expected; usage errors and help leave both names empty.
TEST(DrawArguments, TableOfCommandLines) {
  const struct {
    std::vector<const char*> words;
    DrawCommand command;
    const char* dataFile;
    const char* picture;
  } cases[] = {
      {{"esempio.dat"}, DrawCommand::kDraw, "esempio.dat", "esempio.svg"},
      {{"esempio.dat", "disegno.svg"}, DrawCommand::kDraw, "esempio.dat", "disegno.svg"},
      {{"dati/ponte", "out/ponte.svg"}, DrawCommand::kDraw, "dati/ponte", "out/ponte.svg"},
      {{"-h"}, DrawCommand::kHelp, "", ""},
      {{"--help"}, DrawCommand::kHelp, "", ""},
      {{"esempio.dat", "-h"}, DrawCommand::kHelp, "", ""},
      {{"--version"}, DrawCommand::kVersion, "", ""},
      {{"esempio.dat", "--version"}, DrawCommand::kVersion, "", ""},
      {{"--", "--version"}, DrawCommand::kDraw, "--version", "--version.svg"},
      {{"--", "-strano.dat"}, DrawCommand::kDraw, "-strano.dat", "-strano.svg"},
      {{"--", "--help"}, DrawCommand::kDraw, "--help", "--help.svg"},
      {{"-"}, DrawCommand::kDraw, "-", "-.svg"},
      {{}, DrawCommand::kUsageError, "", ""},
      {{"a.dat", "b.svg", "c"}, DrawCommand::kUsageError, "", ""},
      {{"-x", "a.dat"}, DrawCommand::kUsageError, "", ""},
      {{"--verbose", "a.dat"}, DrawCommand::kUsageError, "", ""},
      {{""}, DrawCommand::kUsageError, "", ""},
      {{"a.dat", ""}, DrawCommand::kUsageError, "", ""},
      {{"--"}, DrawCommand::kUsageError, "", ""},
  };
  // EXPECT_EQ keeps going after a mismatch, so every row is checked even when an earlier one
  // fails.
  for (const auto& c : cases) {
    std::string line;
    // Each word is shown in brackets so an empty word is visible in a failure message.
    for (const char* word : c.words) line += std::string(" [") + word + "]";
    const DrawArguments parsed = Parse(c.words);
    EXPECT_EQ(parsed.command, c.command) << line;
    EXPECT_EQ(parsed.dataFile, c.dataFile) << line;
    EXPECT_EQ(parsed.picture, c.picture) << line;
  }
}

TEST(DrawArguments, PicturesOfAVerificationFile) {
  // A verification option with only the verification file: the picture takes that file's name with
  // .svg.
  const DrawArguments shape = Parse({"--deformata", "tetto.ver"});
  EXPECT_EQ(shape.command, DrawCommand::kDraw);
  EXPECT_EQ(shape.verificationFile, "tetto.ver");
  EXPECT_EQ(shape.verificationPicture, VerificationPicture::kDeflectedShape);
  EXPECT_EQ(shape.picture, "tetto.svg");
  const DrawArguments use = Parse({"--verifica=tetto.ver", "uso.svg"});
  EXPECT_EQ(use.verificationPicture, VerificationPicture::kUtilisation);
  EXPECT_EQ(use.picture, "uso.svg");
  // Two verification options, an empty verification file, and a verification file with --cremona
  // must each give a usage error.
  for (const std::vector<const char*>& words : {std::vector<const char*>{"--deformata=a.ver", "--verifica=a.ver"},
                                                {"--deformata=", "a.svg"},
                                                {"--deformata=a.ver", "--cremona"}}) {
    // Every list here has two words, so words[1] is in range.
    EXPECT_EQ(Parse(words).command, DrawCommand::kUsageError) << words[0] << " " << words[1];
  }
}

// The cases cover an extension kept in its own case, several dots, a trailing dot, hidden names,
// dots in directory names and a name already ending in .svg.
TEST(DrawArguments, DefaultPictureNames) {
  const struct {
    const char* dataFile;
    const char* picture;
  } cases[] = {
      {"esempio.dat", "esempio.svg"},
      {"ESEMPIO.DAT", "ESEMPIO.svg"},
      {"ponte", "ponte.svg"},
      {"ponte.tar.gz", "ponte.tar.svg"},
      {"ponte.", "ponte.svg"},
      {".nascosto", ".nascosto.svg"},
      {"dati.v2/ponte", "dati.v2/ponte.svg"},
      {"dati/.nascosto", "dati/.nascosto.svg"},
      {"../ponte.dat", "../ponte.svg"},
      {"/tmp/x.y/z.dat", "/tmp/x.y/z.svg"},
      {"disegno.svg", "disegno.svg"},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultPictureName(c.dataFile), c.picture) << c.dataFile;
}

}  // namespace
