/*
 * Checks which font files are accepted, what is drawn in place of unusable ones, and how long the
 * cache keeps fonts. Damage is made by patching bytes of a shipped font, then either parsed
 * directly or written to the test's folder and drawn through file_. Comparing whole pictures tells
 * which font was really used.
 */
#include <cstddef>
#include <sstream>

#include "platform/fontcache/text_fixture.h"

namespace tidewell {
namespace {

std::string Contents(const std::filesystem::path& file) {
  std::ostringstream contents;
  contents << std::ifstream(file, std::ios::binary).rdbuf();
  return contents.str();
}

bool Parses(const std::string& file) {
  return ParseOpenType({file.begin(), file.end()}) != nullptr;
}

// Of a table's record in the directory: tag, checksum, offset, size.
std::size_t RecordOf(const std::string& file, std::string_view tag) { return file.find(tag); }

// Adds to a 32-bit big-endian number in place, last byte first, with the carry left in amount.
// Adding 16 to 00 00 01 F8 gives 08 and carries 1, so the result is 00 00 02 08.
void AddToNumber(std::string& file, std::size_t at, unsigned amount) {
  for (std::size_t i = at + 4; i-- > at; amount >>= 8) {
    amount += static_cast<unsigned char>(file[i]);
    file[i] = static_cast<char>(amount);
  }
}

using FontFilesTest = TextTest;

TEST_F(FontFilesTest, AnUnusableFileFallsBackToItsShippedNamesakeThenToOpenSans) {
  const TextPicture regular = Draw(L"Delay");
  file_ = "fonts/OpenSans-CondLight.ttf";
  const TextPicture condensed = Draw(L"Delay");
  // If the two fonts drew alike, the comparisons below would prove nothing.
  ASSERT_NE(regular, condensed);
  const std::string whole = Contents(file_);

  file_ = WriteFile("whole.ttf", whole);
  EXPECT_EQ(Draw(L"Delay"), condensed);
  // The folder doesn't exist, but the file name matches a shipped font, which is taken instead.
  file_ = "nowhere/OpenSans-CondLight.ttf";
  EXPECT_EQ(Draw(L"Delay"), condensed);
  // None of these names belongs to a shipped font, so the regular Open Sans has to step in.
  for (const std::filesystem::path& unusable :
       {std::filesystem::path("nowhere/arial.ttf"), std::filesystem::path(),
        std::filesystem::path("fonts"), WriteFile("empty.ttf", ""),
        WriteFile("cut.ttf", whole.substr(0, whole.size() / 2))}) {
    file_ = unusable;
    EXPECT_EQ(Draw(L"Delay"), regular) << unusable;
  }
}

TEST_F(FontFilesTest, RejectsAFontWhoseTablesAreNotAllThere) {
  const std::string whole = Contents(file_);
  ASSERT_TRUE(Parses(whole));
  // Tries each length up to 16, then steps of about a sixteenth to keep the test short. The last
  // four bytes are left out because a cut there may lose only padding.
  for (std::size_t size = 0; size < whole.size() - 4; size += 1 + size / 16) {
    EXPECT_FALSE(Parses(whole.substr(0, size))) << size;
  }
  for (const char* tag : {"head", "hhea", "hmtx", "loca", "glyf", "maxp", "cmap", "kern"}) {
    std::string damaged = whole;
    // Twelve bytes into the record is the table's length; 5 is too short for any of these tables.
    // The string needs its explicit size because it starts with zeros.
    damaged.replace(RecordOf(whole, tag) + 12, 4, std::string("\0\0\0\5", 4));
    EXPECT_FALSE(Parses(damaged)) << tag;
  }
}

TEST_F(FontFilesTest, RejectsAFontWithDamageInsideATable) {
  const std::string whole = Contents(file_);
  for (const char* tag : {"cmap", "loca", "glyf", "GPOS"}) {
    std::size_t table = 0;
    // Reads the table's big-endian offset. The bytes must be unsigned, or those from 0x80 up would
    // spread their sign over the higher bits.
    for (const unsigned char byte : whole.substr(RecordOf(whole, tag) + 8, 4)) {
      table = table << 8 | byte;
    }
    std::string damaged = whole;
    // One flipped bit, with the directory and all lengths intact, must be enough for a refusal.
    damaged[table + 21] ^= 1;
    EXPECT_FALSE(Parses(damaged)) << tag;
  }
}

TEST_F(FontFilesTest, TakesTheFirstFontOfACollection) {
  file_ = "fonts/OpenSans-CondLight.ttf";
  const TextPicture single = Draw(L"Delay");
  // One font, starting at byte 16, right behind this header.
  const std::string header("ttcf\0\1\0\0\0\0\0\1\0\0\0\x10", 16);
  std::string font = Contents(file_);
  // Table offsets count from the start of the file, so each grows by the 16 bytes of the header.
  // The directory begins at 12 and a record's offset lies 8 further, hence 20; font[5] is the low
  // byte of the table count.
  for (int table = 0; table < font[5]; ++table) AddToNumber(font, 20 + 16 * table, 16);
  file_ = WriteFile("collection.ttc", header + font);
  EXPECT_EQ(Draw(L"Delay"), single);
}

TEST_F(FontFilesTest, RejectsAGlyphFontWithAnyFault) {
  const std::string whole =
      "qvfont 1 em 16 # a ring\n glyph 61 16 fill circle 8 -4 4 hole box 7 -5 9 -3 round 0.5\n"
      "glyph 62 8 stroke 1 M 0 0 Q 1 1 2 0 L 3 3 Z use 61 turn 90 move 1 2 end";
  ASSERT_TRUE(ParseQvFont(whole));
  // Even a file that lacks just the last letter of "end" is refused.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(ParseQvFont(whole.substr(0, size))) << size;
  }
  // Among these are numbers that aren't finite, are too large or carry a unit, a reference to a
  // glyph that isn't defined, and a point without its second coordinate.
  const std::pair<std::string, const char*> faults[] = {
      {"qvfont 1", "qvfont 2"}, {"em 16", "em 0"},    {"-4 4", "-4 nan"}, {"-4 4", "-4 1e9"},
      {"-4 4", "-4 4px"},       {"use 61", "use 63"}, {"hole", "dent"},   {"L 3 3", "L 3"}};
  for (const auto& [sound, faulty] : faults) {
    std::string damaged = whole;
    EXPECT_FALSE(ParseQvFont(damaged.replace(whole.find(sound), sound.size(), faulty))) << faulty;
  }
}

TEST_F(FontFilesTest, NoCharacterIsSilentlyBlank) {
  const TextPicture box = Draw(L"\u4E2D");
  EXPECT_NE(box, TextPicture());
  // Two UTF-16 units in a Windows string, which must give one box and not two.
  EXPECT_EQ(Draw(L"\U0001F3B5"), box);
  EXPECT_NE(Draw(L"\u22EF"), box);

  const TRect letter = Draw(L"W", TextFlags::Baseline).Inked();
  file_ = "fonts/QVGlyphsEx.qvfont";
  // The glyph font has no W of its own, so the letter must come out as wide as in the text font.
  EXPECT_EQ(Draw(L"W", TextFlags::Baseline).Inked().Width(), letter.Width());

  // With neither the file nor a folder of shipped fonts, something must still be drawn.
  cache_ = FontCache("nowhere");
  file_ = "arial.ttf";
  EXPECT_NE(Draw(L"Delay"), TextPicture());
}

TEST_F(FontFilesTest, TheMenuFontHoldsEveryMark) {
  const auto face = ParseQvFont(Contents("fonts/QVGlyphsEx.qvfont"));
  ASSERT_TRUE(face);
  for (const char32_t mark : std::u32string_view(U"`abcdefghijkl-\uF037")) {
    // A missing glyph becomes an empty shape of width 0 and fails here too.
    EXPECT_GT(face->Glyph(mark).value_or(GlyphShape{}).Shape.Bounds().Width(), 0) << int(mark);
  }
}

TEST_F(FontFilesTest, SharesFontsAndForgetsOnlyThoseThatNobodyHolds) {
  TCacheFont& held = cache_.Acquire(file_, params_);
  // Letter spacing belongs to the request and not to the font, so both calls share one object. It
  // is now held twice and needs two releases.
  EXPECT_EQ(&cache_.Acquire(file_, {.XSpacing = 2}), &held);
  held.Release();

  file_ = "fonts/OpenSans-CondLight.ttf";
  // Asks for 199 sizes and holds none of them; the cache must drop old ones by itself, before any
  // CleanUp.
  for (params_.Height = 1; params_.Height < 200; ++params_.Height) Metrics();
  EXPECT_LT(cache_.Stats().Fonts, 50);
  const int faces = cache_.Stats().Faces;

  cache_.CleanUp();
  EXPECT_EQ(cache_.Stats().Fonts, 1);
  // The condensed face goes with its last font, while the regular one stays because held still
  // uses it.
  EXPECT_EQ(cache_.Stats().Faces, faces - 1);
  held.Release();
  cache_.CleanUp();
  EXPECT_EQ(cache_.Stats().Faces, 0);
}

}  // namespace
}  // namespace tidewell
